// One frame like the title screen at 1920 x 1080: a full-screen picture, 40
// translucent rectangles and 300 glyph-sized quads, built and submitted
// through the engine's operations, beside the same frame drawn with bare
// SDL_Renderer calls on the same renderer (software, no GL), in one run.
//
//   bench_frame [--benchmark_...]   (SDL_VIDEODRIVER=offscreen without a display)
//
// "Animated" frames move every glyph a little, so every frame is drawn;
// "static" frames repeat the last one, which the engine does not draw again.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "../startup/bench_pictures.h"
#include "engine_testing.h"
#include "zgl_exports.h"

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRects = 40;
constexpr int kGlyphs = 300;

// The pictures both sides draw, written once as PNG files.
std::string g_picture;
std::string g_glyphs;

void WritePictures()
{
    if (!g_picture.empty())
        return;
    std::string dir = "/tmp/bench-frame-" + std::to_string(getpid());
    g_picture = dir + "-title.png";
    g_glyphs = dir + "-glyphs.png";
    bench_pictures::Write(g_picture, g_glyphs);
}

void RemovePictures()
{
    if (!g_picture.empty())
    {
        std::remove(g_picture.c_str());
        std::remove(g_glyphs.c_str());
    }
}

// Where glyph i is drawn in frame `frame` (logical 800 x 600, a text-like grid
// with a drift that moves it every animated frame).
void GlyphPosition(int i, int frame, float* x, float* y)
{
    *x = 40 + (i % 50) * 14 + std::sin(frame * 0.05f + i) * 3;
    *y = 120 + (i / 50) * 60 + std::cos(frame * 0.07f + i) * 3;
}

void EngineFrame(zglPTexture picture, zglPTexture glyphs, int frame)
{
    batch2d_Begin();
    ssprite2d_Draw(picture, 0, 0, 800, 600, 0, 255, FX_BLEND);
    for (int i = 0; i < kRects; ++i)
        pr2d_Rect(float(20 + (i % 8) * 95), float(80 + (i / 8) * 100), 90, 60, 0x202020, 216,
                  PR2D_FILL);
    for (int i = 0; i < kGlyphs; ++i)
    {
        float x, y;
        GlyphPosition(i, frame, &x, &y);
        ssprite2d_Draw(glyphs, x, y, 12, 16, 0, 255, FX_BLEND);
    }
    batch2d_End();
}

void Engine(benchmark::State& state, bool animated)
{
    WritePictures();
    scr_CorrectResolution(800, 600);
    zgl_Enable(CORRECT_RESOLUTION);
    if (!zgl_testing_OpenWindow(kWidth, kHeight))
    {
        state.SkipWithError("no window");
        return;
    }
    zglPTexture picture =
        tex_LoadFromFile(g_picture.c_str(), uint32_t(TEX_NO_COLORKEY), TEX_DEFAULT_2D);
    zglPTexture glyphs =
        tex_LoadFromFile(g_glyphs.c_str(), uint32_t(TEX_NO_COLORKEY), TEX_DEFAULT_2D);
    int frame = 0;
    for (auto _ : state)
    {
        EngineFrame(picture, glyphs, animated ? frame++ : 0);
        zgl_testing_Present();
    }
    zgl_testing_Close();
}

// The baseline: the same drawing with SDL_Renderer calls, scaled the same way.
void Bare(benchmark::State& state)
{
    WritePictures();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_BORDERLESS);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    // Textures in the window's own format, as a careful SDL program would.
    auto load = [renderer](const std::string& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* native = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, native);
        SDL_FreeSurface(native);
        SDL_FreeSurface(loaded);
        return texture;
    };
    SDL_Texture* picture = load(g_picture);
    SDL_Texture* glyphs = load(g_glyphs);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(glyphs, SDL_ScaleModeLinear);
    const float scale = 1.8f, offsetX = 240; // 800 x 600 in 1920 x 1080
    int frame = 0;
    for (auto _ : state)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_FRect whole{offsetX, 0, 800 * scale, 600 * scale};
        SDL_RenderCopyF(renderer, picture, nullptr, &whole);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0x20, 0x20, 0x20, 216);
        for (int i = 0; i < kRects; ++i)
        {
            SDL_FRect r{offsetX + (20 + (i % 8) * 95) * scale, (80 + (i / 8) * 100) * scale,
                        90 * scale, 60 * scale};
            SDL_RenderFillRectF(renderer, &r);
        }
        for (int i = 0; i < kGlyphs; ++i)
        {
            float x, y;
            GlyphPosition(i, frame, &x, &y);
            SDL_FRect r{offsetX + x * scale, y * scale, 12 * scale, 16 * scale};
            SDL_RenderCopyF(renderer, glyphs, nullptr, &r);
        }
        SDL_RenderPresent(renderer);
        ++frame;
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(glyphs);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void BM_BareSdlFrame(benchmark::State& state)
{
    Bare(state);
}
void BM_EngineFrameAnimated(benchmark::State& state)
{
    Engine(state, true);
}
void BM_EngineFrameStatic(benchmark::State& state)
{
    Engine(state, false);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameAnimated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameStatic)->Unit(benchmark::kMicrosecond);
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
    RemovePictures();
    return 0;
}
