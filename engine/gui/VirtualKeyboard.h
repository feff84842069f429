// VirtualKeyboard: the on-screen keyboard read from a keyboard file, one layer shown at a time.
#pragma once

#include <vector>

#include "engine/core/Stream.h"
#include "engine/gui/Container.h"
#include "engine/gui/VKbdLayer.h"

constexpr int kKeyboardTop = 0;
constexpr int kKeyboardBottom = 1;

class VirtualKeyboard : public Container {
public:
    VirtualKeyboard() = default;

    // A grey panel with a white outline under the shown layer and the "Close" button.
    void draw() override;
    // "Button" from "Close" removes the keyboard; "ChangeVKbdMode" sets the shown layer's mode;
    // "SwitchLayer" is taken and does nothing.
    bool handleMessage(GuiMessage& message) override;

    // Reads the keyboard file (UTF-16 LE with its byte-order signature), lays out every layer,
    // shows the first and adds the "Close" button; children from before are removed.
    void load(const CountedRef<Stream>& stream);
    // Sizes and places the keyboard for its shown layer at the top or the bottom of the screen.
    void place(int where);
    // Shows layer i instead of the shown one, in the base mode.
    void showLayer(int i);

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    const CountedRef<VKbdLayer>& layer(int i) const { return m_layers[static_cast<size_t>(i)]; }
    // -1 while none is shown.
    int currentLayerIndex() const { return m_current; }
    CountedRef<VKbdLayer> currentLayer() const;

private:
    void readLines(const std::vector<WideString>& lines);
    void readKeyLine(const WideString& line);
    void addCloseButton();
    // The bounds without the outline and one pixel inside it.
    Rect innerRect() const;

    std::vector<CountedRef<VKbdLayer>> m_layers;
    int m_current = -1;
};
