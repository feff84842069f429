// RleSprite: one S16 picture, kept run-length encoded and interpreted at every draw.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefObject.h"
#include "engine/core/Stream.h"
#include "engine/core/Strings.h"
#include "engine/graphics/ISurface.h"
#include "engine/graphics/RleSpans.h"
#include "platform/Types.h"

// What build encodes: opaque pixels only, opaque and translucent ones, or screen-blended ones.
constexpr int kSpritePlain = 0;
constexpr int kSpriteAlpha = 1;
constexpr int kSpriteScreen = 2;

// Draw modes, in the sprite's own (device) grid.
constexpr int kDrawNormal = 0;
constexpr int kDrawMirrorColumns = 1; // columns reversed about the full width
constexpr int kDrawMirrorRows = 2;    // rows reversed within the bounding box

// The op codes of the stream; the op word holds the code in bits 0-3 and count - 1 in bits 4-15.
namespace rle {
constexpr int kEnd = 0;
constexpr int kSkip = 1;
constexpr int kLiteral565 = 2;
constexpr int kLiteral4444 = 3;
constexpr int kRun565 = 4;
constexpr int kRun4444 = 5;
constexpr int kLiteralScreen = 6;
constexpr int kRunScreen = 7;
constexpr WORD kEndOfRow = 0x0000;
constexpr WORD kEndOfSprite = 0x0010;
// Header words before the first op: width, height, box x, box y, box width, box height, kind.
constexpr std::size_t kHeaderWords = 7;
constexpr int kMaxCount = 4096;

constexpr WORD opWord(int op, int count) {
    return static_cast<WORD>(((count - 1) << 4) | op);
}
} // namespace rle

class RleSprite : public RefObject {
public:
    // Encodes a surface (24-bit for plain, 32-bit for alpha, either for screen), replacing the words.
    virtual void build(ISurface& source, int kind);
    // {width, height} of the whole image; {0, 0} without a header.
    virtual Size getSize() const;
    // Draws with the header's top-left corner at `p` (device coordinates) on the current renderer's
    // screen surface.
    virtual void draw(Point p, int mode);
    // {x, y, w, h} of the bounding box; all zero without a header.
    virtual Rect getBounds() const;
    // Reads a whole S16 file (see loadBytes); the load mode is not used by this format.
    virtual void load(const CountedRef<Stream>& stream, int mode = 1);
    // Writes the magic and every word.
    virtual void save(const CountedRef<Stream>& stream);

    // Takes the bytes of a whole S16 file. The op stream is checked against the header, so a sprite
    // that loads is always safe to draw; a damaged file ends in "Invalid RLE sprite format in <name>".
    void loadBytes(const BYTE* data, std::size_t size, const NarrowString& name);
    // The file's bytes: the magic and every word.
    std::vector<BYTE> fileBytes() const;

    // The words after the magic: header and op stream.
    const std::vector<WORD>& words() const { return m_words; }
    // The kind word of the header (0 plain or alpha, 2 screen); the drawing code does not read it.
    int kindWord() const { return m_words.size() >= rle::kHeaderWords ? m_words[6] : 0; }

protected:
    std::vector<WORD> m_words;

private:
    // Decoded at the first draw on a 16-bit surface, dropped whenever the words change.
    void forgetSpans();
    std::unique_ptr<RleSpans> m_spans;
    bool m_spansDecoded = false;
};

// The draw mode of mirrored sprites (the hero facing left, the enemy side in battle).
int mirrorDrawMode();
void setMirrorDrawMode(int mode);
