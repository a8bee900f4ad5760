// The baseline of the start-up measurement: a bare SDL2 program drawing the
// title-like frame with SDL_Renderer calls on the software renderer, in a
// borderless window covering the desktop, every 16 ms until SDL_QUIT.
//
//   bench_startup_bare static|animated DIR   draws DIR/title.png, DIR/glyphs.png
//   bench_startup_bare --write-pictures DIR  writes the two pictures
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "bench_pictures.h"
#include "title_frame.h"

namespace
{
int WritePictures(const std::string& dir)
{
    return bench_pictures::Write(dir + "/title.png", dir + "/glyphs.png") ? 0 : 1;
}

// Decodes the file, converts it to ARGB8888 and makes a texture from it, which the caller must
// destroy; both surfaces can go once the texture holds its own copy. Gives null when the file
// cannot be read as a picture.
SDL_Texture* Load(SDL_Renderer* renderer, const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return nullptr;
    SDL_Surface* native = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, native);
    SDL_FreeSurface(native);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s static|animated|--write-pictures DIR\n", argv[0]);
        return 2;
    }
    std::string dir = argv[2];
    if (std::strcmp(argv[1], "--write-pictures") == 0)
        return WritePictures(dir);
    // Anything but the exact word animated, misspellings included, gives the static frame.
    bool animated = std::strcmp(argv[1], "animated") == 0;

    // Must come before the window and renderer are made; it keeps SDL from putting the software
    // renderer's window surface on an accelerated one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Rect desktop{0, 0, 800, 600};
    SDL_GetDisplayBounds(0, &desktop);
    SDL_Window* window = SDL_CreateWindow("bare", desktop.x, desktop.y, desktop.w, desktop.h,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return 1;
    SDL_Texture* picture = Load(renderer, dir + "/title.png");
    SDL_Texture* glyphs = Load(renderer, dir + "/glyphs.png");

    // 800 x 600 scaled uniformly and centred.
    float scale = std::min(desktop.w / 800.0f, desktop.h / 600.0f);
    // On a 1920 x 1080 desktop the scale is min(2.4, 1.8) = 1.8, so 1440 pixels of width are used
    // and offsetX is 240, offsetY 0.
    float offsetX = (desktop.w - 800 * scale) / 2, offsetY = (desktop.h - 600 * scale) / 2;
    auto place = [&](title_frame::Box b) {
        return SDL_FRect{offsetX + b.X * scale, offsetY + b.Y * scale, b.W * scale, b.H * scale};
    };

    bool running = true;
    int frame = 0;
    Uint64 next = SDL_GetTicks64();
    while (running)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_FRect whole = place({0, 0, 800, 600});
        SDL_RenderCopyF(renderer, picture, nullptr, &whole);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Set in each frame because the clear above changes the draw colour to opaque black; the
        // blend mode makes the alpha of 216 count.
        SDL_SetRenderDrawColor(renderer, 0x20, 0x20, 0x20, 216);
        for (int i = 0; i < title_frame::kRects; ++i)
        {
            SDL_FRect r = place(title_frame::Rect(i));
            SDL_RenderFillRectF(renderer, &r);
        }
        for (int i = 0; i < title_frame::kGlyphs; ++i)
        {
            SDL_FRect r = place(title_frame::Glyph(i, animated ? frame : 0));
            SDL_RenderCopyF(renderer, glyphs, nullptr, &r);
        }
        SDL_RenderPresent(renderer);
        // Comes after the present and only once, so the time reported includes drawing and
        // presenting the first frame.
        if (frame == 0)
            title_frame::ReportFirstFrame();
        ++frame;
        // The deadline moves on from the last deadline, not from now, so drawing time comes off
        // the wait: 5 ms of drawing leaves 11 ms of delay. A late frame makes now the new
        // deadline, so lost frames are not made up in a burst.
        next += title_frame::kFrameMs;
        Uint64 now = SDL_GetTicks64();
        if (next > now)
            SDL_Delay(Uint32(next - now));
        else
            next = now;
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(glyphs);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
