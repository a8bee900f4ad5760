// Engine library: textures loaded from PNG and JPEG files (SDL2_image).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine_internal.h"
#include "render_frame.h"
#include "zgl_exports.h"

struct zglTTexture
{
    render::Texture* Texture;
};

namespace
{
std::vector<zglTTexture*> g_loaded;  // every live handle, for Shutdown
}

namespace textures
{
render::Texture* Get(zglPTexture texture)
{
    return texture ? texture->Texture : nullptr;
}

void Shutdown()
{
    for (zglTTexture* texture : g_loaded)
    {
        render::DestroyTexture(texture->Texture);
        delete texture;
    }
    g_loaded.clear();
}
}  // namespace textures

zglPTexture tex_LoadFromFile(const char* fileName, uint32_t transparentColor, uint32_t flags)
{
    (void)flags;  // the 2D default: smooth filtering, no mipmaps
    if (!fileName || !core::WindowReady())
        return nullptr;
    SDL_Surface* loaded = IMG_Load(fileName);
    if (!loaded)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return nullptr;
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch,
                    size_t(rgba->w) * 4, pixels.data() + size_t(row) * rgba->w * 4);
    int width = rgba->w, height = rgba->h;
    SDL_FreeSurface(rgba);
    if (transparentColor != uint32_t(TEX_NO_COLORKEY))
    {
        uint8_t r = uint8_t(transparentColor >> 16), g = uint8_t(transparentColor >> 8),
                b = uint8_t(transparentColor);
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] == r && pixels[i + 1] == g && pixels[i + 2] == b)
                pixels[i + 3] = 0;
    }
    render::Texture* texture = render::CreateTexture(width, height, pixels.data(), true);
    if (!texture)
        return nullptr;
    auto* handle = new zglTTexture{texture};
    g_loaded.push_back(handle);
    return handle;
}

void tex_Del(zglPTexture* texture)
{
    if (!texture || !*texture)
        return;
    auto it = std::find(g_loaded.begin(), g_loaded.end(), *texture);
    if (it != g_loaded.end())
    {
        render::DestroyTexture((*texture)->Texture);
        delete *texture;
        g_loaded.erase(it);
    }
    *texture = nullptr;
}
