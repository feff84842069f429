// Decoded opaque spans: drawn pixel for pixel as the op stream interpreter draws, and decoded only when fit.
#include <gtest/gtest.h>

#include <vector>

#include "SurfaceTestSupport.h"
#include "engine/graphics/RleBlitter.h"
#include "engine/graphics/RleSpans.h"
#include "engine/graphics/RleSprite.h"

namespace {

struct Rng {
    DWORD state;
    int below(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<DWORD>(n));
    }
};

// One row of opaque ops: skips (also the high codes, which advance like skips), literals and runs, often
// side by side so spans merge, sometimes stopping short of the box's right edge.
void appendRow(Rng& rng, int boxW, std::vector<WORD>& w) {
    int x = 0;
    while (x < boxW && rng.below(8) != 0) {
        int count = 1 + rng.below(rng.below(3) == 0 ? boxW - x : std::min(6, boxW - x));
        int kind = rng.below(5);
        if (kind == 0) {
            w.push_back(rle::opWord(rng.below(2) ? rle::kSkip : 8 + rng.below(8), count));
        } else if (kind <= 2) {
            w.push_back(rle::opWord(rle::kLiteral565, count));
            for (int k = 0; k < count; ++k)
                w.push_back(static_cast<WORD>(rng.below(0x10000)));
        } else {
            w.push_back(rle::opWord(rle::kRun565, count));
            w.push_back(static_cast<WORD>(rng.below(0x10000)));
        }
        x += count;
    }
}

// A checked opaque sprite: some rows missing at the bottom, or extra empty rows, or an end mid-row.
CountedRef<RleSprite> randomOpaqueSprite(Rng& rng) {
    int boxW = 1 + rng.below(70), boxH = 1 + rng.below(20);
    int boxX = rng.below(6), boxY = rng.below(6);
    std::vector<WORD> w = {WORD(boxX + boxW + rng.below(4)),
                           WORD(boxY + boxH + rng.below(4)),
                           WORD(boxX),
                           WORD(boxY),
                           WORD(boxW),
                           WORD(boxH),
                           0};
    int rows = rng.below(4) == 0 ? rng.below(boxH + 1) : boxH;
    for (int r = 0; r < rows; ++r) {
        appendRow(rng, boxW, w);
        if (r + 1 < rows || rng.below(3) != 0)
            w.push_back(rle::kEndOfRow);
    }
    for (int extra = rng.below(3) == 0 ? 2 : 0; extra > 0; --extra)
        w.push_back(rle::kEndOfRow);
    w.push_back(rle::kEndOfSprite);
    std::vector<BYTE> bytes = {'S', '1', '6', 0};
    for (WORD word : w) {
        bytes.push_back(static_cast<BYTE>(word));
        bytes.push_back(static_cast<BYTE>(word >> 8));
    }
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->loadBytes(bytes.data(), bytes.size(), "random.s16");
    return sprite;
}

std::vector<BYTE> drawn(const RleSprite& sprite, const RleSpans* spans, Point p, int mode) {
    auto surface = makeSoftSurface(64, 48, 16);
    SurfaceDescriptor d = surface->describe();
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            setPixelAt(*surface, x, y, static_cast<DWORD>(x * 0x9E37 + y * 0x7F4A) & 0xFFFF);
    const std::vector<WORD>& w = sprite.words();
    blitRleSprite(d, 16, w.data(), w.size(), p, mode, spans);
    std::vector<BYTE> bytes;
    for (int y = 0; y < d.height; ++y)
        bytes.insert(bytes.end(), d.pixel(0, y), d.pixel(0, y) + d.width * 2);
    return bytes;
}

std::vector<WORD> opaqueHeader(int w, int h) {
    return {WORD(w), WORD(h), 0, 0, WORD(w), WORD(h), 0};
}

} // namespace

// Seeded random opaque sprites at places inside, across every edge and outside the surface, in every
// draw mode: the spans leave exactly the pixels the op stream leaves.
TEST(RleSpans, DrawLikeTheOpStreamAtEveryClipAndMode) {
    Rng rng{2024};
    int decoded = 0;
    for (int i = 0; i < 300; ++i) {
        CountedRef<RleSprite> sprite = randomOpaqueSprite(rng);
        std::unique_ptr<RleSpans> spans = decodeRleSpans(sprite->words());
        if (!spans)
            continue;
        ++decoded;
        for (int place = 0; place < 12; ++place) {
            Point p = place == 0 ? Point{0, 0} : Point{rng.below(150) - 80, rng.below(90) - 40};
            for (int mode : {kDrawNormal, kDrawMirrorColumns, kDrawMirrorRows}) {
                ASSERT_EQ(drawn(*sprite, spans.get(), p, mode), drawn(*sprite, nullptr, p, mode))
                    << "sprite " << i << " at " << p.x << "," << p.y << " mode " << mode;
            }
        }
    }
    EXPECT_GT(decoded, 250);
}

// Blended pixels keep the op stream; so does a picture of long runs, whose decoded pixels would take
// more than four times the memory of its words.
TEST(RleSpans, DecodeOnlyOpaqueSpritesThatStaySmall) {
    struct Case {
        const char* what;
        std::vector<WORD> ops;
        bool decoded;
    };
    const Case cases[] = {
        {"literal and run", {rle::opWord(rle::kLiteral565, 2), 1, 2, rle::opWord(rle::kRun565, 4), 3}, true},
        {"translucent literal", {rle::opWord(rle::kLiteral4444, 1), 0x8FFF}, false},
        {"translucent run", {rle::opWord(rle::kRun4444, 4), 0x8FFF}, false},
        {"screen literal", {rle::opWord(rle::kLiteralScreen, 1), 0x1234}, false},
        {"screen run", {rle::opWord(rle::kRunScreen, 4), 0x1234}, false},
        {"long run", {rle::opWord(rle::kRun565, 60), 7}, false},
    };
    for (const Case& c : cases) {
        std::vector<WORD> w = opaqueHeader(60, 1);
        w.insert(w.end(), c.ops.begin(), c.ops.end());
        w.push_back(rle::kEndOfRow);
        w.push_back(rle::kEndOfSprite);
        EXPECT_EQ(decodeRleSpans(w) != nullptr, c.decoded) << c.what;
    }
}

// Adjacent literals and runs of a row become one span; a skip opens the next.
TEST(RleSpans, AdjacentPixelsMergeIntoOneSpan) {
    std::vector<WORD> w = opaqueHeader(12, 2);
    for (WORD word : {rle::opWord(rle::kLiteral565, 2), WORD(1), WORD(2), rle::opWord(rle::kRun565, 4),
                      WORD(3), rle::opWord(rle::kSkip, 2), rle::opWord(rle::kLiteral565, 1), WORD(4),
                      rle::kEndOfRow, rle::opWord(rle::kLiteral565, 1), WORD(5), rle::kEndOfSprite})
        w.push_back(word);
    std::unique_ptr<RleSpans> s = decodeRleSpans(w);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->rowFirst, (std::vector<std::uint32_t>{0, 2, 3}));
    EXPECT_EQ(s->spans[0].x, 0);
    EXPECT_EQ(s->spans[0].count, 6);
    EXPECT_EQ(s->spans[1].x, 8);
    EXPECT_EQ(s->spans[2].count, 1);
    EXPECT_EQ(s->pixels, (std::vector<WORD>{1, 2, 3, 3, 3, 3, 4, 5}));
}
