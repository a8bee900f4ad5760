// Frames of text like the learn pages, 38 letters with their names (76
// Burmese texts, each measured for its ink as the fitting does) against the
// same frame of 76 Latin texts (the transliterations and the IPA), on an
// 800 x 600 window with the software renderer.
//
//   bench_text [--benchmark_...]   (SDL_VIDEODRIVER=offscreen without a display)
//
// The Latin frame is the baseline: the Burmese frame's cost is read as a
// ratio to it, so that runs on a busy machine or against another build of
// the engine library compare.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine_testing.h"
#include "res1.h"
#include "zgl_exports.h"

namespace
{
zglPFont Load(const char* name)
{
    return font_LoadFromFile((std::string(KAVELUNE_DATA_DIR) + "/gfx/" + name).c_str());
}

// One frame; `moved` shifts every text by a pixel so the frame is drawn anew.
void Frame(zglPFont font, bool burmese, bool moved)
{
    for (size_t i = 0; i < LetterCount; ++i)
    {
        const float x = float(20 + (i % 5) * 150 + moved), y = float(100 + (i / 5) * 60);
        const TLetterRec& letter = Letters[i];
        const char* big = burmese ? letter.Burmese : letter.English;
        const char* small = burmese ? letter.Name : letter.IPA;
        const float bigScale = burmese ? 0.4f : 1.5f, smallScale = burmese ? 0.2f : 1;
        zglTRect ink = text_GetInkRect(font, big, bigScale, 0, TEXT_HALIGN_CENTER);
        benchmark::DoNotOptimize(ink);
        text_DrawEx(font, x + 70, y, bigScale, 0, big, 255, 0xFFFFFF, TEXT_HALIGN_CENTER);
        text_DrawEx(font, x + 70, y + 40, smallScale, 0, small, 255, 0xFFFFFF, TEXT_HALIGN_CENTER);
    }
    zgl_testing_Present();
}

void Run(benchmark::State& state, const char* fontFile, bool burmese, bool animated)
{
    if (!zgl_testing_OpenWindow(800, 600))
    {
        state.SkipWithError("no window");
        return;
    }
    zglPFont font = Load(fontFile);
    if (!font)
    {
        state.SkipWithError("no font");
        zgl_testing_Close();
        return;
    }
    bool moved = false;
    for (int warm = 0; warm < 3; ++warm)
        Frame(font, burmese, moved = !moved);
    for (auto _ : state)
        Frame(font, burmese, animated && (moved = !moved));
    zgl_testing_Close();
}

void BM_LatinStatic(benchmark::State& state)
{
    Run(state, "Dejavu-20pt.zfi", false, false);
}
void BM_BurmeseStatic(benchmark::State& state)
{
    Run(state, "Burma-128pt.zfi", true, false);
}
void BM_LatinAnimated(benchmark::State& state)
{
    Run(state, "Dejavu-20pt.zfi", false, true);
}
void BM_BurmeseAnimated(benchmark::State& state)
{
    Run(state, "Burma-128pt.zfi", true, true);
}
BENCHMARK(BM_LatinStatic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BurmeseStatic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LatinAnimated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BurmeseAnimated)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!getenv("DISPLAY") && !getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
