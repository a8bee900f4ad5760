// The two pictures every title-like bench frame draws: an opaque 800 x 600
// "title" and a 256 x 256 atlas of soft-edged "glyphs", written as PNG.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

namespace bench_pictures
{
// False when either file could not be written.
inline bool Write(const std::string& titlePath, const std::string& glyphsPath)
{
    SDL_Surface* title = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<uint8_t*>(title->pixels);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x, p += 4)
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x ^ y), p[3] = 255;
    bool ok = IMG_SavePNG(title, titlePath.c_str()) == 0;
    SDL_FreeSurface(title);
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    p = static_cast<uint8_t*>(atlas->pixels);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x, p += 4)
            p[0] = p[1] = p[2] = 255, p[3] = uint8_t(((x % 16) * (y % 20) * 7) & 0xFF);
    ok = IMG_SavePNG(atlas, glyphsPath.c_str()) == 0 && ok;
    SDL_FreeSurface(atlas);
    return ok;
}
} // namespace bench_pictures
