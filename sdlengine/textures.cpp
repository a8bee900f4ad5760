// Engine library: textures loaded from PNG and JPEG files (SDL2_image).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>

#include "engine_internal.h"
#include "handles.h"
#include "render_frame.h"
#include "zgl_exports.h"

struct zglTTexture
{
    render::Texture* Texture;
};

namespace
{
HandleRegistry<zglTTexture> g_textures;
}

namespace textures
{
render::Texture* Get(zglPTexture texture)
{
    const zglTTexture* live = g_textures.Find(texture);
    return live ? live->Texture : nullptr;
}

void Shutdown()
{
    g_textures.ForEach([](zglTTexture& texture) { render::DestroyTexture(texture.Texture); });
    g_textures.Clear();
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
    return g_textures.Add(std::make_unique<zglTTexture>(zglTTexture{texture}));
}

void tex_Del(zglPTexture* texture)
{
    if (!texture)
        return;
    if (const zglTTexture* live = g_textures.Find(*texture))
    {
        render::DestroyTexture(live->Texture);
        g_textures.Remove(live);
    }
    *texture = nullptr;
}
