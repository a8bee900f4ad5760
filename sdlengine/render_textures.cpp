// Engine library: the renderer's textures. Pixels are kept in the window's
// native format so that the software renderer blends them without
// converting them at every draw.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine_internal.h"
#include "render_frame.h"
#include "render_state.h"

namespace render
{
namespace
{
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

std::vector<Texture*> g_textures;
int64_t g_textureBytes = 0;
uint64_t g_lastVersion = 0;
std::vector<uint8_t> g_convert; // scratch for pixel conversion, kept warm

bool AllOpaque(const uint8_t* rgba, int width, int height)
{
    size_t count = size_t(width) * height;
    for (size_t i = 0; i < count; ++i)
        if (rgba[i * 4 + 3] != 255)
            return false;
    return true;
}

bool Upload(Texture* texture, const SDL_Rect* area, const uint8_t* rgba)
{
    size_t bytes = size_t(area->w) * area->h * 4;
    if (g_convert.size() < bytes)
        g_convert.resize(bytes);
    if (SDL_ConvertPixels(area->w, area->h, SDL_PIXELFORMAT_RGBA32, rgba, area->w * 4,
                          kTextureFormat, g_convert.data(), area->w * 4) != 0)
        return false;
    bool ok = SDL_UpdateTexture(texture->Handle, area, g_convert.data(), area->w * 4) == 0;
    // A big picture's scratch would only add to the peak memory; glyph-sized
    // updates keep theirs warm.
    if (g_convert.size() > (256 << 10))
        g_convert = std::vector<uint8_t>();
    return ok;
}
} // namespace

uint64_t NextVersion()
{
    return ++g_lastVersion;
}

void AddTextureBytes(int64_t bytes)
{
    g_textureBytes += bytes;
}

int64_t TextureBytes()
{
    return g_textureBytes;
}

namespace
{
Texture* NewTexture(int width, int height, bool linear, bool opaque)
{
    SDL_Renderer* renderer = Renderer();
    if (!renderer || width <= 0 || height <= 0)
        return nullptr;
    SDL_Texture* handle =
        SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!handle)
        return nullptr;
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto* texture = new Texture{handle, width, height, opaque, linear, NextVersion()};
    g_textures.push_back(texture);
    g_textureBytes += int64_t(width) * height * 4;
    return texture;
}
} // namespace

Texture* CreateTexture(int width, int height, const uint8_t* rgba, bool linear)
{
    Texture* texture = NewTexture(width, height, linear, rgba && AllOpaque(rgba, width, height));
    if (texture && rgba)
    {
        SDL_Rect all{0, 0, width, height};
        Upload(texture, &all, rgba);
    }
    return texture;
}

Texture* CreateTextureArgb(int width, int height, const void* pixels, int pitch, bool linear)
{
    if (!pixels)
        return nullptr;
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                            size_t(y) * pitch);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF)
            {
                opaque = false;
                break;
            }
    }
    Texture* texture = NewTexture(width, height, linear, opaque);
    if (texture)
        SDL_UpdateTexture(texture->Handle, nullptr, pixels, pitch);
    return texture;
}

void UpdateTexture(Texture* texture, int x, int y, int width, int height, const uint8_t* rgba)
{
    if (!texture || !rgba || width <= 0 || height <= 0)
        return;
    SDL_Rect area{x, y, width, height};
    SDL_Rect all{0, 0, texture->Width, texture->Height};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&area, &all, &inside) || inside.w != width || inside.h != height)
        return; // partial updates outside the texture are a caller's mistake
    if (texture->Opaque && !AllOpaque(rgba, width, height))
        texture->Opaque = false;
    prescale::Drop(texture);
    Upload(texture, &area, rgba);
    texture->Version = NextVersion();
}

void DestroyTexture(Texture* texture)
{
    if (!texture)
        return;
    auto it = std::find(g_textures.begin(), g_textures.end(), texture);
    if (it != g_textures.end())
        g_textures.erase(it);
    g_textureBytes -= int64_t(texture->Width) * texture->Height * 4;
    ForgetInFrame(texture); // this frame's list may still name it
    prescale::Drop(texture);
    SDL_DestroyTexture(texture->Handle);
    delete texture;
}

int TextureWidth(const Texture* texture)
{
    return texture ? texture->Width : 0;
}

int TextureHeight(const Texture* texture)
{
    return texture ? texture->Height : 0;
}

void ShutdownTextures()
{
    for (Texture* texture : g_textures)
    {
        prescale::Drop(texture);
        SDL_DestroyTexture(texture->Handle);
        delete texture;
    }
    g_textures.clear();
    g_textureBytes = 0;
    g_convert = std::vector<uint8_t>();
}
} // namespace render
