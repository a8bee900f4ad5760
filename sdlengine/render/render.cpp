// Engine library: the renderer, building the frame. Each frame is built as
// a list of quads in window pixels, grouped into runs that share a texture
// and a blend mode; present.cpp rasterizes it at the end of the frame. The
// lists keep their capacity, so a warm frame allocates nothing.
// [SECTION] The renderer and the logical screen  [SECTION] Placing quads
// [SECTION] What the other files ask
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <malloc.h>
#include <sys/stat.h>
#include <vector>

#include "render/render.h"
#include "render/render_frame.h"
#include "render/software/render_blit.h"
#include "render_local.h"

namespace render
{
Screen g_screen;

namespace
{
// The logical screen, its mapping to the window, the camera and blending
// of what is pushed; reset at Shutdown.
struct Mapping
{
    int LogicalWidth = 0;
    int LogicalHeight = 0;
    bool Correct = false;
    float Scale = 1;
    float OffsetX = 0;
    float OffsetY = 0;
    const zglTCamera2D* Camera = nullptr;
    bool Blend = true;
};
Mapping g_mapping;

void UpdateMapping()
{
    if (g_screen.Renderer)
        SDL_GetRendererOutputSize(g_screen.Renderer, &g_screen.WindowWidth, &g_screen.WindowHeight);
    int lw = g_mapping.LogicalWidth > 0 ? g_mapping.LogicalWidth : g_screen.WindowWidth;
    int lh = g_mapping.LogicalHeight > 0 ? g_mapping.LogicalHeight : g_screen.WindowHeight;
    if (g_mapping.Correct && lw > 0 && lh > 0 && g_screen.WindowWidth > 0 &&
        g_screen.WindowHeight > 0)
    {
        g_mapping.Scale =
            std::min(float(g_screen.WindowWidth) / lw, float(g_screen.WindowHeight) / lh);
        float w = lw * g_mapping.Scale;
        float h = lh * g_mapping.Scale;
        g_mapping.OffsetX = std::floor((g_screen.WindowWidth - w) / 2);
        g_mapping.OffsetY = std::floor((g_screen.WindowHeight - h) / 2);
        g_screen.Viewport = {int(g_mapping.OffsetX), int(g_mapping.OffsetY), int(std::lround(w)),
                             int(std::lround(h))};
    }
    else
    {
        g_mapping.Scale = 1;
        g_mapping.OffsetX = g_mapping.OffsetY = 0;
        g_screen.Viewport = {0, 0, g_screen.WindowWidth, g_screen.WindowHeight};
    }
    g_screen.Dirty = true;
}

float LogicalWidth()
{
    return float(g_mapping.Correct && g_mapping.LogicalWidth > 0 ? g_mapping.LogicalWidth
                                                                 : g_screen.WindowWidth);
}
float LogicalHeight()
{
    return float(g_mapping.Correct && g_mapping.LogicalHeight > 0 ? g_mapping.LogicalHeight
                                                                  : g_screen.WindowHeight);
}

} // namespace

// [SECTION] The renderer and the logical screen
// The renderer: SDL's software renderer drawing straight into the window
// surface is the cheapest path without a GPU (no GL context, no llvmpipe
// threads); with a GPU render node the accelerated renderer is used.
// SDL_RENDER_DRIVER still overrides both.
bool WantsGpu()
{
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (forced && *forced)
        return std::strcmp(forced, "software") != 0;
    struct stat info;
    return stat("/dev/dri/renderD128", &info) == 0;
}

bool Open(SDL_Window* window)
{
    // Pictures, their copies and the decoded files come and go in blocks
    // of megabytes: each is mapped on its own and goes back to the system
    // when freed. (By default the C library raises this threshold after
    // the first such free and keeps the next ones in its heap for good.)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    g_screen.Window = window;
    if (WantsGpu())
        g_screen.Renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!g_screen.Renderer)
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        g_screen.Renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!g_screen.Renderer)
        return false;
    SDL_RendererInfo info;
    g_screen.Software =
        SDL_GetRendererInfo(g_screen.Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    UpdateMapping();
    return true;
}

void WindowChanged()
{
    UpdateMapping();
}

void SetLogicalScreen(int width, int height, bool correct)
{
    g_mapping.LogicalWidth = width;
    g_mapping.LogicalHeight = height;
    g_mapping.Correct = correct;
    UpdateMapping();
}

void SetCamera(const zglTCamera2D* camera)
{
    g_mapping.Camera = camera;
}

void SetBlend(bool blend)
{
    g_mapping.Blend = blend;
}

float PixelScale()
{
    float zoom = 1;
    if (g_mapping.Camera)
    {
        zoom = std::max(std::fabs(g_mapping.Camera->ZoomX), std::fabs(g_mapping.Camera->ZoomY));
        if (zoom == 0)
            zoom = 1; // nothing is visible anyway
    }
    return g_mapping.Scale * zoom;
}

namespace
{
// [SECTION] Placing quads
// Corners meant to fall on whole window pixels (a text's pen, a glyph drawn
// 1:1) come out of the mapping a rounding error off them. SDL truncates a
// copied rectangle's corners, so such an error would move it by a pixel or
// make it stretch a picture by one; a corner this close is the whole pixel.
float Snap(float v)
{
    const float whole = std::round(v);
    return std::fabs(v - whole) < 1.0f / 256 ? whole : v;
}
} // namespace

namespace
{
// The quad's corners in window pixels, through the camera and the mapping.
void Project(const Vertex corners[4], float x[4], float y[4])
{
    float cx = LogicalWidth() / 2, cy = LogicalHeight() / 2;
    for (int i = 0; i < 4; ++i)
    {
        float px = corners[i].X, py = corners[i].Y;
        if (g_mapping.Camera)
        {
            // A camera at (X, Y) looks at that point: the world moves by
            // (-X, -Y), then turns and zooms about the screen's centre.
            float dx = (px - g_mapping.Camera->X - cx) * g_mapping.Camera->ZoomX;
            float dy = (py - g_mapping.Camera->Y - cy) * g_mapping.Camera->ZoomY;
            if (g_mapping.Camera->Angle != 0)
            {
                float a = g_mapping.Camera->Angle * float(M_PI / 180);
                float c = std::cos(a), s = std::sin(a);
                float rx = dx * c - dy * s;
                dy = dx * s + dy * c;
                dx = rx;
            }
            px = cx + dx;
            py = cy + dy;
        }
        x[i] = Snap(g_mapping.OffsetX + px * g_mapping.Scale);
        y[i] = Snap(g_mapping.OffsetY + py * g_mapping.Scale);
    }
}

// Nothing to draw: zero area (e.g. a zoom of 0) or wholly off the screen.
bool Shows(const float x[4], const float y[4])
{
    float area = (x[2] - x[0]) * (y[3] - y[1]) - (x[3] - x[1]) * (y[2] - y[0]);
    if (std::fabs(area) < 1e-4f)
        return false;
    float minX = std::min({x[0], x[1], x[2], x[3]}), maxX = std::max({x[0], x[1], x[2], x[3]});
    float minY = std::min({y[0], y[1], y[2], y[3]}), maxY = std::max({y[0], y[1], y[2], y[3]});
    return !(maxX <= g_screen.Viewport.x || maxY <= g_screen.Viewport.y ||
             minX >= g_screen.Viewport.x + g_screen.Viewport.w ||
             minY >= g_screen.Viewport.y + g_screen.Viewport.h);
}
} // namespace

Reach ReachOf(const Vertex corners[4])
{
    if (!g_screen.Renderer)
        return Reach::None;
    float x[4], y[4];
    Project(corners, x, y);
    if (!Shows(x, y))
        return Reach::None;
    const float minX = std::min({x[0], x[1], x[2], x[3]}),
                maxX = std::max({x[0], x[1], x[2], x[3]});
    const float minY = std::min({y[0], y[1], y[2], y[3]}),
                maxY = std::max({y[0], y[1], y[2], y[3]});
    const bool inside = minX >= float(g_screen.Viewport.x) && minY >= float(g_screen.Viewport.y) &&
                        maxX <= float(g_screen.Viewport.x + g_screen.Viewport.w) &&
                        maxY <= float(g_screen.Viewport.y + g_screen.Viewport.h);
    return inside ? Reach::Whole : Reach::Part;
}

namespace
{
void Append(Texture* texture, bool blend, const SDL_Vertex corners[4])
{
    // A run emptied by DestroyTexture no longer ends at the lists' end: never
    // extend it.
    const Run* last = g_screen.Frame.Runs.empty() ? nullptr : &g_screen.Frame.Runs.back();
    if (!last || last->Tex != texture || last->Blend != blend ||
        last->FirstVertex + last->VertexCount != int(g_screen.Frame.Vertices.size()))
        g_screen.Frame.Runs.push_back({texture, blend, int(g_screen.Frame.Vertices.size()), 0,
                                       int(g_screen.Frame.Indices.size()), 0});
    Run& run = g_screen.Frame.Runs.back();
    const int base = run.VertexCount;
    g_screen.Frame.Vertices.insert(g_screen.Frame.Vertices.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3})
        g_screen.Frame.Indices.push_back(base + i);
    run.VertexCount += 4;
    run.IndexCount += 6;
}
} // namespace

bool PushQuad(Texture* texture, const Vertex corners[4], uint32_t color, uint8_t alpha,
              PlacedQuad* placed)
{
    if (!g_screen.Renderer || alpha == 0)
        return false;
    float x[4], y[4];
    Project(corners, x, y);
    if (!Shows(x, y))
        return false;

    // Blending costs a read of every pixel below; skip it where it changes nothing.
    const bool blend = g_mapping.Blend && (alpha != 255 || (texture && !texture->Opaque));
    const SDL_Color c{Uint8(color >> 16), Uint8(color >> 8), Uint8(color), alpha};
    PlacedQuad quad{texture, blend, {}};
    for (int i = 0; i < 4; ++i)
        quad.Corners[i] = {{x[i], y[i]}, c, {corners[i].U, corners[i].V}};
    Append(texture, blend, quad.Corners);
    if (placed)
        *placed = quad;
    return true;
}

void PushPlaced(const PlacedQuad& quad)
{
    if (g_screen.Renderer)
        Append(quad.Tex, quad.Blend, quad.Corners);
}

void PushPlaced(const PlacedQuad* quads, size_t count)
{
    if (!g_screen.Renderer || count == 0)
        return;
    // The first quad finds or starts its run as one alone would; the
    // lists then grow once for all, and each quad that shares the run's
    // texture and blending goes into it without asking again.
    FrameList& frame = g_screen.Frame;
    for (size_t q = 0; q < count;)
    {
        Append(quads[q].Tex, quads[q].Blend, quads[q].Corners);
        size_t end = q + 1;
        while (end < count && quads[end].Tex == quads[q].Tex && quads[end].Blend == quads[q].Blend)
            ++end;
        const size_t more = end - q - 1;
        Run& run = frame.Runs.back();
        size_t vertex = frame.Vertices.size(), index = frame.Indices.size();
        frame.Vertices.resize(vertex + 4 * more);
        frame.Indices.resize(index + 6 * more);
        for (size_t k = q + 1; k < end; ++k)
        {
            std::memcpy(&frame.Vertices[vertex], quads[k].Corners, sizeof(quads[k].Corners));
            for (int i : {0, 1, 2, 0, 2, 3})
                frame.Indices[index++] = run.VertexCount + i;
            vertex += 4;
            run.VertexCount += 4;
            run.IndexCount += 6;
        }
        q = end;
    }
}

Placement CurrentPlacement()
{
    Placement p;
    p.Open = g_screen.Renderer != nullptr;
    p.Blend = g_mapping.Blend;
    if (g_mapping.Camera)
    {
        p.Camera = true;
        p.CameraX = g_mapping.Camera->X, p.CameraY = g_mapping.Camera->Y;
        p.ZoomX = g_mapping.Camera->ZoomX, p.ZoomY = g_mapping.Camera->ZoomY;
        p.Angle = g_mapping.Camera->Angle;
    }
    p.Scale = g_mapping.Scale, p.OffsetX = g_mapping.OffsetX, p.OffsetY = g_mapping.OffsetY;
    p.LogicalWidth = LogicalWidth(), p.LogicalHeight = LogicalHeight();
    p.ViewX = g_screen.Viewport.x, p.ViewY = g_screen.Viewport.y;
    p.ViewWidth = g_screen.Viewport.w, p.ViewHeight = g_screen.Viewport.h;
    return p;
}

// [SECTION] What the other files ask
SDL_Renderer* Renderer()
{
    return g_screen.Renderer;
}

bool Software()
{
    return g_screen.Software;
}

void ForgetInFrame(Texture* texture)
{
    // This frame's quads of a destroyed texture are not drawn. The last
    // frame's are compared by version only, so their places are drawn again.
    for (Run& run : g_screen.Frame.Runs)
        if (run.Tex == texture)
            run.Tex = nullptr, run.VertexCount = run.IndexCount = 0;
}

void WindowToLogical(int windowX, int windowY, int* logicalX, int* logicalY)
{
    *logicalX = int(std::floor((windowX - g_mapping.OffsetX) / g_mapping.Scale));
    *logicalY = int(std::floor((windowY - g_mapping.OffsetY) / g_mapping.Scale));
}

void Shutdown()
{
    ShutdownTextures();
    ShutdownPresenting();
    prescale::Shutdown();
    if (g_screen.Renderer)
        SDL_DestroyRenderer(g_screen.Renderer);
    g_screen = {};
    g_mapping = {};
    prescale::SetEnabled(true);
    blit::Shutdown();
}
} // namespace render
