// Engine library: textures loaded from PNG and JPEG files (SDL2_image).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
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
std::vector<zglTTexture*> g_loaded; // every live handle, for Shutdown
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
} // namespace textures

zglPTexture tex_LoadFromFile(const char* fileName, uint32_t transparentColor, uint32_t flags)
{
    (void)flags; // the 2D default: smooth filtering, no mipmaps
    if (!fileName || !core::WindowReady())
        return nullptr;
    SDL_Surface* loaded = IMG_Load(fileName);
    if (!loaded)
        return nullptr;
    // Straight into the textures' own format: one copy of the picture.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return nullptr;
    if (transparentColor != uint32_t(TEX_NO_COLORKEY))
    {
        uint32_t key = transparentColor & 0xFFFFFF;
        for (int y = 0; y < argb->h; ++y)
        {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) +
                                                    size_t(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                if ((row[x] & 0xFFFFFF) == key)
                    row[x] &= 0xFFFFFF;
        }
    }
    render::Texture* texture =
        render::CreateTextureArgb(argb->w, argb->h, argb->pixels, argb->pitch, true);
    SDL_FreeSurface(argb);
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
