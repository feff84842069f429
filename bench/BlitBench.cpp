// Sprite blit speed: full-screen plain and alpha sprites and a small sprite drawn 100 times, each beside
// a memcpy of the same number of screen bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RleSprite.h"

namespace {

constexpr int kDeviceW = 240;
constexpr int kDeviceH = 320;

// A picture with smooth stretches, noise and flat areas, as the game's backgrounds have; with
// `translucent`, a third of the pixels are translucent and some are transparent.
CountedRef<RleSprite> makeSprite(int w, int h, bool alpha, bool translucent) {
    CountedRef<ISurfaceSoft> source(new ISurfaceSoft);
    source->setFormat({w, h}, alpha ? 32 : 24);
    SurfaceDescriptor d = source->describe();
    unsigned state = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The generator starts from a fixed seed, so each run blits the same picture. Unsigned
            // arithmetic lets the product wrap, and the top four bits give noise of 0 to 15.
            state = state * 1103515245u + 12345u;
            BYTE* p = d.pixel(x, y);
            // Blocks of 16 x 16 pixels are flat where block column plus block row divides by 3:
            // pixel (20, 35) lies in block (1, 2), and 1 + 2 = 3, so it is flat.
            bool flat = (x / 16 + y / 16) % 3 == 0;
            p[0] = static_cast<BYTE>(flat ? 40 : x + (state >> 28));
            p[1] = static_cast<BYTE>(flat ? 120 : y * 2);
            p[2] = static_cast<BYTE>(flat ? 200 : (x ^ y));
            if (alpha) {
                int band = (x + y) % 12;
                // Of every 12 diagonal steps, bands 0 to 3 get alpha 128, band 4 gets 0 and the
                // other seven get 255. With `translucent` off, the alpha channel is present but
                // fully opaque.
                p[3] = translucent ? static_cast<BYTE>(band < 4 ? 128 : band < 5 ? 0 : 255) : 255;
            }
        }
    }
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->build(*source, alpha ? kSpriteAlpha : kSpritePlain);
    return sprite;
}

// A smooth backdrop (gradients, as rasterised drawings give): long literals, few ops.
CountedRef<RleSprite> makeGradientSprite(int w, int h) {
    CountedRef<ISurfaceSoft> source(new ISurfaceSoft);
    source->setFormat({w, h}, 24);
    SurfaceDescriptor d = source->describe();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            BYTE* p = d.pixel(x, y);
            p[0] = static_cast<BYTE>(x * 255 / w);
            p[1] = static_cast<BYTE>(y * 255 / h);
            // The cast wraps this channel every 64 steps of x + y, so it is a sawtooth, while the
            // other two channels rise once across the picture.
            p[2] = static_cast<BYTE>((x + y) * 4);
        }
    }
    CountedRef<RleSprite> sprite(new RleSprite);
    sprite->build(*source, kSpritePlain);
    return sprite;
}

// Draws the sprite `times` times per iteration. `bytesPerIteration` only feeds the throughput
// column and has to equal what the matching memcpy copies, or the two rows can't be compared.
void drawRepeated(benchmark::State& state, RleSprite& sprite, int times, std::size_t bytesPerIteration) {
    // The draws below name no target. The renderer is made before the timed loop, so its set-up is
    // not measured, and it lives until the loop ends.
    OffscreenRenderer renderer({kDeviceW, kDeviceH}, 16);
    for (auto _ : state) {
        // The steps scatter a 48-pixel sprite while keeping it on the screen: i = 6 gives x = 222
        // % 192 = 30 and y = 318 % 272 = 46. A full-screen sprite must use `times` = 1, as only i
        // = 0 puts it at (0, 0).
        for (int i = 0; i < times; ++i)
            sprite.draw({(i * 37) % (kDeviceW - 48), (i * 53) % (kDeviceH - 48)}, kDrawNormal);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations() * bytesPerIteration));
}

// Both buffers are filled before the loop, so first-touch page faults stay out of the timing.
void copyBytes(benchmark::State& state, std::size_t bytes) {
    std::vector<BYTE> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        // Exposing the pointer makes the buffer visible to the clobber below; without the pair the
        // compiler could drop the copy as unused.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations() * bytes));
}

// Two bytes a pixel, matching the renderer's 16-bit depth: 240 * 320 * 2 = 153600.
constexpr std::size_t kScreenBytes = kDeviceW * kDeviceH * 2;
// 100 sprites of 4608 bytes make 460800, three full screens. The baseline copies them as one
// contiguous block.
constexpr std::size_t kSmallBytes = 48 * 48 * 2 * 100;

void BM_FullScreenPlainSprite(benchmark::State& state) {
    CountedRef<RleSprite> sprite = makeSprite(kDeviceW, kDeviceH, false, false);
    drawRepeated(state, *sprite, 1, kScreenBytes);
}

void BM_FullScreenPlainGradient(benchmark::State& state) {
    CountedRef<RleSprite> sprite = makeGradientSprite(kDeviceW, kDeviceH);
    drawRepeated(state, *sprite, 1, kScreenBytes);
}

void BM_FullScreenAlphaSprite(benchmark::State& state) {
    CountedRef<RleSprite> sprite = makeSprite(kDeviceW, kDeviceH, true, true);
    drawRepeated(state, *sprite, 1, kScreenBytes);
}

void BM_SmallAlphaSpriteTimes100(benchmark::State& state) {
    CountedRef<RleSprite> sprite = makeSprite(48, 48, true, true);
    drawRepeated(state, *sprite, 100, kSmallBytes);
}

void BM_MemcpyFullScreen(benchmark::State& state) {
    copyBytes(state, kScreenBytes);
}

void BM_MemcpySmallTimes100(benchmark::State& state) {
    copyBytes(state, kSmallBytes);
}

} // namespace

// The reporter keys its times by these function names, so renaming one means changing the strings
// in main too.
BENCHMARK(BM_FullScreenPlainSprite);
BENCHMARK(BM_FullScreenPlainGradient);
BENCHMARK(BM_MemcpyFullScreen);
BENCHMARK(BM_FullScreenAlphaSprite);
BENCHMARK(BM_SmallAlphaSpriteTimes100);
BENCHMARK(BM_MemcpySmallTimes100);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* baseline = "memcpy of the display memory";
    // The last argument is the goal: a ratio up to 2 prints "met". The rows with 0 have no goal. A
    // benchmark left out by a command-line filter gives ratio 0, printed as "not measured".
    bench::printFigure("blit a busy full-screen picture",
                       reporter.ratio("BM_FullScreenPlainSprite", "BM_MemcpyFullScreen"), "x", baseline, 2);
    bench::printFigure("blit a smooth full-screen picture",
                       reporter.ratio("BM_FullScreenPlainGradient", "BM_MemcpyFullScreen"), "x", baseline, 2);
    bench::printFigure("blit a translucent full-screen picture",
                       reporter.ratio("BM_FullScreenAlphaSprite", "BM_MemcpyFullScreen"), "x", baseline, 0);
    bench::printFigure("blit a small translucent sprite 100 times",
                       reporter.ratio("BM_SmallAlphaSpriteTimes100", "BM_MemcpySmallTimes100"), "x",
                       "memcpy of the same bytes", 0);
    benchmark::Shutdown();
    return 0;
}
