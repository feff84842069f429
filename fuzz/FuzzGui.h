// Fuzz support for the GUI readers: an offscreen screen, and resources served from memory (the text
// under test, and a 1 x 1 picture for every picture name).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MemoryStream.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RotatedSprite.h"

class FuzzResources : public ResourceSource {
public:
    FuzzResources(std::string name, std::string text) : m_name(std::move(name)), m_text(std::move(text)) {}

    CountedRef<Stream> open(const NarrowString& name) override {
        static const char kPixel[] =
            "S16\x00\x01\x00\x01\x00\x00\x00\x00\x00\x01\x00\x01\x00\x00\x00\x02\x00\x1f\xf8"
            "\x00\x00\x10\x00";
        if (name == m_name)
            return memory(m_text);
        if (name.ends_with(".s16"))
            return memory(std::string(kPixel, sizeof kPixel - 1));
        return nullptr;
    }

private:
    static CountedRef<Stream> memory(const std::string& bytes) {
        CountedRef<MemoryStream> stream = MemoryStream::create("fuzz");
        stream->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        stream->seek(0);
        return stream;
    }

    std::string m_name;
    std::string m_text;
};

// The screen and the resources for one input; everything is put back when it ends.
class FuzzGuiSetup {
public:
    FuzzGuiSetup(const std::string& name, const std::uint8_t* data, size_t size) {
        resetRotatedSpriteOrigin();
        m_renderer = std::make_unique<OffscreenRenderer>(Size{240, 320}, 16);
        setDefaultImageExtension(".s16");
        clearImageCache();
        resetResourceRegistry();
        resourceRegistry().commonChain->add(
            makeRef<FuzzResources>(name, std::string(reinterpret_cast<const char*>(data), size)));
    }
    ~FuzzGuiSetup() {
        clearImageCache();
        resetResourceRegistry();
        m_renderer.reset();
        resetRotatedSpriteOrigin();
    }
    FuzzGuiSetup(const FuzzGuiSetup&) = delete;
    FuzzGuiSetup& operator=(const FuzzGuiSetup&) = delete;

private:
    std::unique_ptr<OffscreenRenderer> m_renderer;
};
