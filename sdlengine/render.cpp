// Engine library: the renderer. Each frame is built as a list of quads in
// window pixels, grouped into runs that share a texture and a blend mode,
// and rasterized at the end of the frame with one SDL_RenderGeometry call
// per run. The lists keep their capacity, so a warm frame allocates nothing.
// A frame whose list equals the last one is not drawn again.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "engine_internal.h"
#include "render_frame.h"

namespace render
{
struct Texture
{
    SDL_Texture* Handle = nullptr;
    int Width = 0;
    int Height = 0;
    bool Opaque = false; // every texel has alpha 255: drawn without blending
    bool Linear = false;
    // The software renderer's copy of an opaque picture at the size it is
    // drawn at (a full-screen background), so that each frame copies pixels
    // instead of filtering them again. Made at the first such draw, dropped
    // when the picture changes or goes.
    SDL_Texture* Scaled = nullptr;
    int ScaledWidth = 0;
    int ScaledHeight = 0;
    int64_t ScaledFrame = 0; // the frame it was made in
};

namespace
{
// One draw call: a texture (or none), a blend mode and a slice of the lists.
struct Run
{
    Texture* Tex;
    bool Blend;
    int FirstVertex;
    int VertexCount;
    int FirstIndex;
    int IndexCount;

    bool operator==(const Run&) const = default;
};

struct FrameList
{
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;
    std::vector<Run> Runs;

    void Clear()
    {
        Vertices.clear();
        Indices.clear();
        Runs.clear();
    }
    bool operator==(const FrameList& other) const
    {
        return Runs == other.Runs && Vertices.size() == other.Vertices.size() &&
               (Vertices.empty() || std::memcmp(Vertices.data(), other.Vertices.data(),
                                                Vertices.size() * sizeof(SDL_Vertex)) == 0);
    }
};

SDL_Renderer* g_renderer = nullptr;
SDL_Window* g_window = nullptr;
FrameList g_frame;
FrameList g_lastFrame;
// Set whenever the screen may differ from the last frame drawn although the
// command lists are equal: textures changed, window resized or exposed.
bool g_dirty = true;

std::vector<Texture*> g_textures;
int64_t g_textureBytes = 0;

// Logical screen and its mapping to the window.
int g_logicalWidth = 0;
int g_logicalHeight = 0;
bool g_correct = false;
int g_windowWidth = 0;
int g_windowHeight = 0;
float g_scale = 1;
float g_offsetX = 0;
float g_offsetY = 0;
SDL_Rect g_viewport{0, 0, 0, 0};

const zglTCamera2D* g_camera = nullptr;
bool g_blend = true;
bool g_software = false;   // SDL's software renderer: filtering costs every frame
bool g_prescale = true;    // tests switch the scaled copies off to compare
int64_t g_frameNumber = 0; // frames drawn
constexpr int64_t kSettleFrames = 30;

// Textures are kept in the window's native format so that the software
// renderer blends them without converting pixels on every draw.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

void UpdateMapping()
{
    if (g_renderer)
        SDL_GetRendererOutputSize(g_renderer, &g_windowWidth, &g_windowHeight);
    int lw = g_logicalWidth > 0 ? g_logicalWidth : g_windowWidth;
    int lh = g_logicalHeight > 0 ? g_logicalHeight : g_windowHeight;
    if (g_correct && lw > 0 && lh > 0 && g_windowWidth > 0 && g_windowHeight > 0)
    {
        g_scale = std::min(float(g_windowWidth) / lw, float(g_windowHeight) / lh);
        float w = lw * g_scale;
        float h = lh * g_scale;
        g_offsetX = std::floor((g_windowWidth - w) / 2);
        g_offsetY = std::floor((g_windowHeight - h) / 2);
        g_viewport = {int(g_offsetX), int(g_offsetY), int(std::lround(w)), int(std::lround(h))};
    }
    else
    {
        g_scale = 1;
        g_offsetX = g_offsetY = 0;
        g_viewport = {0, 0, g_windowWidth, g_windowHeight};
    }
    g_dirty = true;
}

float LogicalWidth()
{
    return float(g_correct && g_logicalWidth > 0 ? g_logicalWidth : g_windowWidth);
}
float LogicalHeight()
{
    return float(g_correct && g_logicalHeight > 0 ? g_logicalHeight : g_windowHeight);
}

// The renderer: SDL's software renderer drawing straight into the window
// surface is the cheapest path without a GPU (no GL context, no llvmpipe
// threads); with a GPU render node the accelerated renderer is used.
// SDL_RENDER_DRIVER still overrides both.
} // namespace

bool WantsGpu()
{
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (forced && *forced)
        return std::strcmp(forced, "software") != 0;
    struct stat info;
    return stat("/dev/dri/renderD128", &info) == 0;
}

namespace
{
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

bool Open(SDL_Window* window)
{
    g_window = window;
    if (WantsGpu())
        g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!g_renderer)
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!g_renderer)
        return false;
    SDL_RendererInfo info;
    g_software =
        SDL_GetRendererInfo(g_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    UpdateMapping();
    return true;
}

void WindowChanged()
{
    UpdateMapping();
}

void SetLogicalScreen(int width, int height, bool correct)
{
    g_logicalWidth = width;
    g_logicalHeight = height;
    g_correct = correct;
    UpdateMapping();
}

void SetCamera(const zglTCamera2D* camera)
{
    g_camera = camera;
}

void SetBlend(bool blend)
{
    g_blend = blend;
}

float PixelScale()
{
    float zoom = 1;
    if (g_camera)
    {
        zoom = std::max(std::fabs(g_camera->ZoomX), std::fabs(g_camera->ZoomY));
        if (zoom == 0)
            zoom = 1; // nothing is visible anyway
    }
    return g_scale * zoom;
}

void PushQuad(Texture* texture, const Vertex corners[4], uint32_t color, uint8_t alpha)
{
    if (!g_renderer || alpha == 0)
        return;
    float x[4], y[4];
    float cx = LogicalWidth() / 2, cy = LogicalHeight() / 2;
    for (int i = 0; i < 4; ++i)
    {
        float px = corners[i].X, py = corners[i].Y;
        if (g_camera)
        {
            // A camera at (X, Y) looks at that point: the world moves by
            // (-X, -Y), then turns and zooms about the screen's centre.
            float dx = (px - g_camera->X - cx) * g_camera->ZoomX;
            float dy = (py - g_camera->Y - cy) * g_camera->ZoomY;
            if (g_camera->Angle != 0)
            {
                float a = g_camera->Angle * float(M_PI / 180);
                float c = std::cos(a), s = std::sin(a);
                float rx = dx * c - dy * s;
                dy = dx * s + dy * c;
                dx = rx;
            }
            px = cx + dx;
            py = cy + dy;
        }
        x[i] = g_offsetX + px * g_scale;
        y[i] = g_offsetY + py * g_scale;
    }
    // Nothing to draw: zero area (e.g. a zoom of 0) or wholly off the screen.
    float area = (x[2] - x[0]) * (y[3] - y[1]) - (x[3] - x[1]) * (y[2] - y[0]);
    if (std::fabs(area) < 1e-4f)
        return;
    float minX = std::min({x[0], x[1], x[2], x[3]}), maxX = std::max({x[0], x[1], x[2], x[3]});
    float minY = std::min({y[0], y[1], y[2], y[3]}), maxY = std::max({y[0], y[1], y[2], y[3]});
    if (maxX <= g_viewport.x || maxY <= g_viewport.y || minX >= g_viewport.x + g_viewport.w ||
        minY >= g_viewport.y + g_viewport.h)
        return;

    // Blending costs a read of every pixel below; skip it where it changes nothing.
    bool blend = g_blend && (alpha != 255 || (texture && !texture->Opaque));
    // A run emptied by DestroyTexture no longer ends at the lists' end: never
    // extend it.
    const Run* last = g_frame.Runs.empty() ? nullptr : &g_frame.Runs.back();
    if (!last || last->Tex != texture || last->Blend != blend ||
        last->FirstVertex + last->VertexCount != int(g_frame.Vertices.size()))
        g_frame.Runs.push_back(
            {texture, blend, int(g_frame.Vertices.size()), 0, int(g_frame.Indices.size()), 0});
    Run& run = g_frame.Runs.back();
    SDL_Color c{Uint8(color >> 16), Uint8(color >> 8), Uint8(color), alpha};
    int base = run.VertexCount;
    for (int i = 0; i < 4; ++i)
        g_frame.Vertices.push_back({{x[i], y[i]}, c, {corners[i].U, corners[i].V}});
    for (int i : {0, 1, 2, 0, 2, 3})
        g_frame.Indices.push_back(base + i);
    run.VertexCount += 4;
    run.IndexCount += 6;
}

namespace
{
void DropScaled(Texture* texture)
{
    if (!texture->Scaled)
        return;
    SDL_DestroyTexture(texture->Scaled);
    texture->Scaled = nullptr;
    g_textureBytes -= int64_t(texture->ScaledWidth) * texture->ScaledHeight * 4;
    texture->ScaledWidth = texture->ScaledHeight = 0;
}

// The whole picture, untinted and opaque, on an upright rectangle: the run's
// only quad as the sprite code lays it out. Corners are rounded to whole
// pixels, as the rasterizer would.
bool PlainRect(const Run& run, SDL_Rect* rect)
{
    if (run.VertexCount != 4 || run.IndexCount != 6)
        return false;
    const SDL_Vertex* v = &g_frame.Vertices[run.FirstVertex];
    const float u[4] = {0, 1, 1, 0}, w[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
    {
        const SDL_Color& c = v[i].color;
        if (v[i].tex_coord.x != u[i] || v[i].tex_coord.y != w[i] || c.r != 255 || c.g != 255 ||
            c.b != 255 || c.a != 255)
            return false;
    }
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
        return false;
    const int left = int(std::lround(v[0].position.x)), top = int(std::lround(v[0].position.y));
    *rect = {left, top, int(std::lround(v[1].position.x)) - left,
             int(std::lround(v[3].position.y)) - top};
    return rect->w > 0 && rect->h > 0;
}

// Draws an opaque, smoothly filtered picture from its copy at the drawn
// size; false when the run is drawn the ordinary way.
bool DrawPrescaled(const Run& run)
{
    Texture* texture = run.Tex;
    SDL_Rect rect;
    if (!g_software || !g_prescale || !texture || run.Blend || !texture->Opaque ||
        !texture->Linear || !PlainRect(run, &rect))
        return false;
    if (rect.w == texture->Width && rect.h == texture->Height)
        return false; // drawn 1:1 already
    if (!texture->Scaled || texture->ScaledWidth != rect.w || texture->ScaledHeight != rect.h)
    {
        // A picture zooming in or out changes size every frame: a copy would
        // cost more than it saves until it stands still for a while.
        if (texture->Scaled && g_frameNumber - texture->ScaledFrame < kSettleFrames)
            return false;
        DropScaled(texture);
        SDL_Texture* scaled =
            SDL_CreateTexture(g_renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, rect.w, rect.h);
        if (!scaled)
            return false;
        // Tinted draws may have left a colour on the texture.
        SDL_SetTextureBlendMode(texture->Handle, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture->Handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->Handle, 255);
        if (SDL_SetRenderTarget(g_renderer, scaled) != 0 ||
            SDL_RenderCopy(g_renderer, texture->Handle, nullptr, nullptr) != 0)
        {
            SDL_SetRenderTarget(g_renderer, nullptr);
            SDL_DestroyTexture(scaled);
            SDL_RenderSetClipRect(g_renderer, &g_viewport);
            return false;
        }
        SDL_SetRenderTarget(g_renderer, nullptr);
        SDL_RenderSetClipRect(g_renderer, &g_viewport);
        SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
        texture->Scaled = scaled;
        texture->ScaledWidth = rect.w;
        texture->ScaledHeight = rect.h;
        texture->ScaledFrame = g_frameNumber;
        g_textureBytes += int64_t(rect.w) * rect.h * 4;
    }
    return SDL_RenderCopy(g_renderer, texture->Scaled, nullptr, &rect) == 0;
}
} // namespace

void SetPrescale(bool on)
{
    g_prescale = on;
    g_dirty = true;
}

bool EndFrame()
{
    if (!g_renderer)
        return false;
    bool presented = false;
    if (g_dirty || !(g_frame == g_lastFrame))
    {
        SDL_RenderSetClipRect(g_renderer, nullptr);
        SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
        SDL_RenderClear(g_renderer);
        SDL_RenderSetClipRect(g_renderer, &g_viewport);
        for (const Run& run : g_frame.Runs)
        {
            if (run.IndexCount == 0)
                continue; // emptied by DestroyTexture
            if (DrawPrescaled(run))
                continue;
            SDL_BlendMode mode = run.Blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
            SDL_Texture* handle = run.Tex ? run.Tex->Handle : nullptr;
            if (handle)
                SDL_SetTextureBlendMode(handle, mode);
            else
                SDL_SetRenderDrawBlendMode(g_renderer, mode);
            SDL_RenderGeometry(g_renderer, handle, &g_frame.Vertices[run.FirstVertex],
                               run.VertexCount, &g_frame.Indices[run.FirstIndex], run.IndexCount);
        }
        SDL_RenderPresent(g_renderer);
        ++g_frameNumber;
        presented = true;
        g_dirty = false;
    }
    std::swap(g_frame, g_lastFrame);
    g_frame.Clear();
    return presented;
}

void WindowToLogical(int windowX, int windowY, int* logicalX, int* logicalY)
{
    *logicalX = int(std::floor((windowX - g_offsetX) / g_scale));
    *logicalY = int(std::floor((windowY - g_offsetY) / g_scale));
}

int64_t TextureBytes()
{
    return g_textureBytes;
}

bool ReadPixels(int x, int y, int width, int height, uint8_t* rgba)
{
    if (!g_renderer || !rgba || width <= 0 || height <= 0)
        return false;
    SDL_RenderSetClipRect(g_renderer, nullptr);
    SDL_Rect area{x, y, width, height};
    return SDL_RenderReadPixels(g_renderer, &area, SDL_PIXELFORMAT_RGBA32, rgba, width * 4) == 0;
}

namespace
{
Texture* NewTexture(int width, int height, bool linear, bool opaque)
{
    if (!g_renderer || width <= 0 || height <= 0)
        return nullptr;
    SDL_Texture* handle =
        SDL_CreateTexture(g_renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!handle)
        return nullptr;
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto* texture = new Texture{handle, width, height, opaque, linear};
    g_textures.push_back(texture);
    g_textureBytes += int64_t(width) * height * 4;
    g_dirty = true;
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
    DropScaled(texture);
    Upload(texture, &area, rgba);
    g_dirty = true;
}

void DestroyTexture(Texture* texture)
{
    if (!texture)
        return;
    auto it = std::find(g_textures.begin(), g_textures.end(), texture);
    if (it != g_textures.end())
        g_textures.erase(it);
    g_textureBytes -= int64_t(texture->Width) * texture->Height * 4;
    // A destroyed texture may still be named by the lists; drop them.
    for (FrameList* list : {&g_frame, &g_lastFrame})
        for (Run& run : list->Runs)
            if (run.Tex == texture)
                run.Tex = nullptr, run.VertexCount = run.IndexCount = 0;
    DropScaled(texture);
    SDL_DestroyTexture(texture->Handle);
    delete texture;
    g_dirty = true;
}

int TextureWidth(const Texture* texture)
{
    return texture ? texture->Width : 0;
}

int TextureHeight(const Texture* texture)
{
    return texture ? texture->Height : 0;
}

void Shutdown()
{
    for (Texture* texture : g_textures)
    {
        DropScaled(texture);
        SDL_DestroyTexture(texture->Handle);
        delete texture;
    }
    g_textures.clear();
    g_textureBytes = 0;
    g_frame = FrameList();
    g_lastFrame = FrameList();
    g_convert = std::vector<uint8_t>();
    if (g_renderer)
        SDL_DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    g_window = nullptr;
    g_camera = nullptr;
    g_blend = true;
    g_software = false;
    g_prescale = true;
    g_dirty = true;
    g_logicalWidth = g_logicalHeight = 0;
    g_correct = false;
    g_scale = 1;
    g_offsetX = g_offsetY = 0;
}
} // namespace render
