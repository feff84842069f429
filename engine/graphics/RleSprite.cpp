// RleSprite: the header, checked loading of S16 bytes, the file's bytes, and drawing.
#include "engine/graphics/RleSprite.h"

#include <cstring>

#include "engine/core/FatalError.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/RleBlitter.h"

namespace {

// Keeps a sprite as the 16-bit words that follow the file's magic: a header, then the op stream.
// load reads a stream into bytes and hands them to loadBytes, which walks the whole op stream
// before the new words replace the old; save writes back what fileBytes rebuilds. draw decodes
// spans for 16-bit surfaces once and reuses them, so code that replaces the words must also call
// forgetSpans, or the old picture would still be drawn.
constexpr char kMagic[4] = {'S', '1', '6', '\0'};

int s_mirrorDrawMode = kDrawNormal;

// Walks the op stream as drawing does: every op's pixels inside its row of the bounding box, every
// op's words inside the array, and an end-of-sprite op before the words run out.
bool isValidStream(const std::vector<WORD>& w) {
    // A header alone is refused too: even an empty picture needs an end-of-sprite op, so eight
    // words is the least.
    if (w.size() <= rle::kHeaderWords)
        return false;
    // Widened to int so that the sums below cannot wrap: 65535 + 1 gives 65536, not 0.
    int width = w[0], height = w[1], boxX = w[2], boxY = w[3], boxW = w[4], boxH = w[5];
    if (boxX + boxW > width || boxY + boxH > height)
        return false;
    std::size_t pos = rle::kHeaderWords;
    int row = 0;
    int x = 0;
    while (pos < w.size()) {
        WORD op = w[pos++];
        int code = op & 15;
        // Op word 0x0032 is code 2 with count 3 + 1 = 4.
        int count = (op >> 4) + 1;
        if (code == rle::kEnd) {
            // 0x0000 has count 1 and closes a row; 0x0010 has count 2 and closes the sprite, even
            // before boxH rows are reached.
            if (count != 1)
                return true;
            ++row;
            x = 0;
            continue;
        }
        if (row >= boxH || x + count > boxW)
            return false;
        // A literal carries one word per pixel, a run one word for all its pixels, a skip none.
        std::size_t data = 0;
        if (code == rle::kLiteral565 || code == rle::kLiteral4444 || code == rle::kLiteralScreen)
            data = count;
        else if (code == rle::kRun565 || code == rle::kRun4444 || code == rle::kRunScreen)
            data = 1;
        // pos is at most w.size() here, so the subtraction cannot wrap.
        if (w.size() - pos < data)
            return false;
        pos += data;
        x += count;
    }
    return false;
}

} // namespace

Size RleSprite::getSize() const {
    if (m_words.size() < rle::kHeaderWords)
        return {};
    return {m_words[0], m_words[1]};
}

Rect RleSprite::getBounds() const {
    if (m_words.size() < rle::kHeaderWords)
        return {};
    return {m_words[2], m_words[3], m_words[4], m_words[5]};
}

void RleSprite::loadBytes(const BYTE* data, std::size_t size, const NarrowString& name) {
    if (size < sizeof kMagic || size % 2 != 0 || std::memcmp(data, kMagic, sizeof kMagic) != 0)
        fatalError("Invalid RLE sprite format in %s", name.c_str());
    std::vector<WORD> words((size - sizeof kMagic) / 2);
    const BYTE* p = data + sizeof kMagic;
    // Low byte first on any host: bytes 0x34, 0x12 become 0x1234.
    for (std::size_t i = 0; i < words.size(); ++i, p += 2)
        words[i] = static_cast<WORD>(p[0] | p[1] << 8);
    if (!isValidStream(words))
        fatalError("Invalid RLE sprite format in %s", name.c_str());
    m_words = std::move(words);
    forgetSpans();
}

void RleSprite::load(const CountedRef<Stream>& stream, int) {
    StreamGuard guard(stream);
    std::uint32_t size = stream->size();
    stream->seek(0);
    // Checked before the buffer is allocated and read; loadBytes repeats it for callers that bring
    // their own bytes.
    if (size < sizeof kMagic || size % 2 != 0)
        fatalError("Invalid RLE sprite format in %s", stream->name().c_str());
    std::vector<BYTE> bytes(size);
    stream->read(bytes.data(), size);
    loadBytes(bytes.data(), bytes.size(), stream->name());
}

void RleSprite::save(const CountedRef<Stream>& stream) {
    StreamGuard guard(stream);
    std::vector<BYTE> bytes = fileBytes();
    stream->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

std::vector<BYTE> RleSprite::fileBytes() const {
    std::vector<BYTE> bytes(kMagic, kMagic + sizeof kMagic);
    bytes.reserve(sizeof kMagic + m_words.size() * 2);
    for (WORD w : m_words) {
        bytes.push_back(static_cast<BYTE>(w));
        bytes.push_back(static_cast<BYTE>(w >> 8));
    }
    return bytes;
}

void RleSprite::draw(Point p, int mode) {
    Renderer* renderer = currentRenderer();
    if (!renderer)
        return;
    CountedRef<ISurface> surface = renderer->getScreenSurface();
    if (!surface)
        return;
    int bitsPerPixel = surface->getBitsPerPixel();
    // The flag is separate from the pointer because null is a valid result: a sprite that cannot
    // become spans is not tried again at every draw.
    if (bitsPerPixel == 16 && !m_spansDecoded) {
        m_spans = decodeRleSpans(m_words);
        m_spansDecoded = true;
    }
    blitRleSprite(surface->describe(), bitsPerPixel, m_words.data(), m_words.size(), p, mode, m_spans.get());
}

void RleSprite::forgetSpans() {
    m_spans.reset();
    m_spansDecoded = false;
}

int mirrorDrawMode() {
    return s_mirrorDrawMode;
}

void setMirrorDrawMode(int mode) {
    s_mirrorDrawMode = mode;
}
