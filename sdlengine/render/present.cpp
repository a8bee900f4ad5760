// Engine library: the renderer, presenting the frame: one SDL_RenderGeometry
// call per run of the frame's list. The software renderer draws again only
// where the frame differs from the last one (render/software/render_damage.h)
// and updates only those parts of the window; the GPU renderer draws every
// frame that differs whole.
// [SECTION] Switches for the tests  [SECTION] Drawing regions  [SECTION] The frame's end
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "render/render_frame.h"
#include "render/software/render_blit.h"
#include "render/software/render_damage.h"
#include "render/software/render_tinted.h"
#include "render_local.h"

namespace render
{
namespace
{
// What the last frame drew and what this one draws again; reset at Shutdown.
struct Presenting
{
    FrameList LastFrame;
    std::vector<damage::Quad> Quads;     // the frame's, at its end
    std::vector<damage::Quad> LastQuads; // LastFrame's
    damage::Regions Regions;             // drawn again this frame
    damage::Regions Presented;           // the window rectangles last updated
    bool Tracking = true;                // tests compare with full redraws
    // What each run's texture was when the last frame was drawn, and whether
    // our own pixel loops drew it: a frame of the same runs, vertices and
    // texels is the same frame (most frames of a waiting screen).
    std::vector<TexelsSeen> LastTexels;
    bool LastOwnLoops = false;
    std::vector<int> RegionIndices; // scratch: a run's quads inside a region
    // The bounds of each kBlockQuads quads of Quads in a row: a region
    // passes over a block none of whose quads reach it (most of a page of
    // text) without looking at them one by one.
    std::vector<SDL_Rect> BlockBounds;
};
Presenting g_present;

// Frames ended (drawn or not) and frames drawn since the library started.
// They go on across windows: a number an earlier window left never names a
// frame of a later one.
struct FrameCounts
{
    int64_t Lists = 0;
    int64_t Drawn = 0;
};
FrameCounts g_counts;

constexpr size_t kBlockQuads = 32;

// Past this share of the window, one full redraw is cheaper than regions.
constexpr int64_t kFullRedrawPercent = 60;
// A file picture's copy that no frame drew for this many frames (some 3 s)
// is dropped; the picture is read again when it shows again.
constexpr int64_t kUnseenFrames = 180;
} // namespace

// [SECTION] Switches for the tests
void SetPrescale(bool on)
{
    prescale::SetEnabled(on);
    g_screen.Dirty = true;
}

void SetOwnBlits(bool on)
{
    blit::SetEnabled(on);
    g_screen.Dirty = true;
}

void SetTintedAhead(bool on)
{
    tinted::SetEnabled(on);
    g_screen.Dirty = true;
}

void SetDamageTracking(bool on)
{
    g_present.Tracking = on;
    g_screen.Dirty = true;
}

const std::vector<SDL_Rect>& PresentedRects()
{
    return g_present.Presented;
}

namespace
{
// [SECTION] Drawing regions
void DrawRun(const Run& run, const int* indices, int indexCount)
{
    SDL_BlendMode mode = run.Blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    SDL_Texture* handle = run.Tex ? run.Tex->Handle() : nullptr;
    if (handle)
        SDL_SetTextureBlendMode(handle, mode);
    else
        SDL_SetRenderDrawBlendMode(g_screen.Renderer, mode);
    SDL_RenderGeometry(g_screen.Renderer, handle, &g_screen.Frame.Vertices[size_t(run.FirstVertex)],
                       run.VertexCount, indices, indexCount);
}

// Draws the run's quads g_present.Quads[first, end) that reach into the clip, in
// order, those it cuts through DrawCut.
void DrawRunWithCuts(const Run& run, size_t first, size_t end, const SDL_Rect& clip)
{
    g_present.RegionIndices.clear();
    for (size_t q = first; q < end; ++q)
    {
        const damage::Quad& quad = g_present.Quads[q];
        if (!Overlaps(quad.Bounds, clip))
            continue;
        if (quad.DrawnWholeWhenCut && !Contains(clip, quad.Bounds))
        {
            if (!g_present.RegionIndices.empty())
                DrawRun(run, g_present.RegionIndices.data(), int(g_present.RegionIndices.size()));
            g_present.RegionIndices.clear();
            prescale::DrawCut(g_screen.Renderer, run,
                              &g_screen.Frame.Vertices[size_t(quad.FirstVertex)], clip);
            continue;
        }
        const int base = quad.FirstVertex - run.FirstVertex;
        for (int i : {0, 1, 2, 0, 2, 3})
            g_present.RegionIndices.push_back(base + i);
    }
    if (!g_present.RegionIndices.empty())
        DrawRun(run, g_present.RegionIndices.data(), int(g_present.RegionIndices.size()));
}

// The part of the region that the frame's first run covers when it is an
// unblended picture copied 1:1 (a full-screen background): it leaves none
// of those pixels as they were, so the black below it need not be drawn.
bool FirstRunCover(const SDL_Rect& region, SDL_Rect* covered)
{
    SDL_Rect at;
    const Run* first = g_screen.Frame.Runs.empty() ? nullptr : &g_screen.Frame.Runs[0];
    return g_screen.Software && first && first->IndexCount > 0 && !first->Blend &&
           prescale::Ready(*first, g_screen.Frame.Vertices.data(), &at) &&
           SDL_IntersectRect(&at, &region, covered);
}

// Black where the region is not covered by the frame's first run.
void ClearRegion(const SDL_Rect& region)
{
    SDL_Rect c;
    if (!FirstRunCover(region, &c))
        c = {region.x, region.y, 0, 0};
    if (Contains(c, region))
        return;
    // The bands above, below, left and right of the covered part.
    const SDL_Rect bands[4] = {{region.x, region.y, region.w, c.y - region.y},
                               {region.x, c.y + c.h, region.w, region.y + region.h - c.y - c.h},
                               {region.x, c.y, c.x - region.x, c.h},
                               {c.x + c.w, c.y, region.x + region.w - c.x - c.w, c.h}};
    for (const SDL_Rect& band : bands)
    {
        if (band.w <= 0 || band.h <= 0 || blit::Clear(g_screen.Renderer, band))
            continue;
        SDL_SetRenderDrawBlendMode(g_screen.Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(g_screen.Renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(g_screen.Renderer, &band);
    }
}

// Draws the frame again inside the region (window pixels): black, then
// every quad that reaches into it, in order, clipped to it.
void DrawRegion(const SDL_Rect& region, bool whole)
{
    SDL_RenderSetClipRect(g_screen.Renderer, &region);
    ClearRegion(region);
    SDL_Rect clip;
    if (!SDL_IntersectRect(&region, &g_screen.Viewport, &clip))
        return;
    SDL_RenderSetClipRect(g_screen.Renderer, &clip);
    size_t q = 0;
    for (size_t r = 0; r < g_screen.Frame.Runs.size(); ++r)
    {
        const Run& run = g_screen.Frame.Runs[r];
        if (run.IndexCount == 0)
            continue; // emptied by DestroyTexture
        g_present.RegionIndices.clear();
        const size_t first = q;
        bool cut = false;
        const size_t end = first + size_t((run.VertexCount + 3) / 4); // as Describe made them
        for (; q < end; ++q)
        {
            if (!whole && q % kBlockQuads == 0 && q + kBlockQuads <= end &&
                !Overlaps(g_present.BlockBounds[q / kBlockQuads], clip))
            {
                q += kBlockQuads - 1; // none of the block reaches the region
                continue;
            }
            const damage::Quad& quad = g_present.Quads[q];
            if (!whole && !Overlaps(quad.Bounds, clip))
                continue;
            cut = cut || (!whole && quad.DrawnWholeWhenCut && !Contains(clip, quad.Bounds));
            const int base = quad.FirstVertex - run.FirstVertex;
            for (int i : {0, 1, 2, 0, 2, 3})
                g_present.RegionIndices.push_back(base + i);
        }
        if (g_present.RegionIndices.empty())
            continue;
        if (g_screen.Software &&
            prescale::Draw(g_screen.Renderer, run, g_screen.Frame.Vertices.data(), g_counts.Drawn,
                           clip))
            continue;
        if (!cut &&
            blit::DrawRun(g_screen.Renderer, run, g_screen.Frame.Vertices.data(),
                          whole ? &g_screen.Frame.Indices[size_t(run.FirstIndex)]
                                : g_present.RegionIndices.data(),
                          whole ? run.IndexCount : int(g_present.RegionIndices.size()), clip))
            continue;
        // SDL draws the rest: from the texture's SDL pixels, read again from
        // the file or made from a glyph atlas's coverage when needed.
        if (run.Tex && !EnsureHandle(run.Tex))
            continue; // its file went: nothing rather than a solid quad
        if (run.Tex)
            run.Tex->Sdl.Used = g_counts.Lists;
        if (whole)
            DrawRun(run, &g_screen.Frame.Indices[size_t(run.FirstIndex)], run.IndexCount);
        else if (!cut)
            DrawRun(run, g_present.RegionIndices.data(), int(g_present.RegionIndices.size()));
        else
            DrawRunWithCuts(run, first, q, clip);
    }
}

// Each block of the frame's quads, bounded (see Presenting::BlockBounds).
void BoundBlocks()
{
    const std::vector<damage::Quad>& quads = g_present.Quads;
    g_present.BlockBounds.resize(quads.size() / kBlockQuads);
    for (size_t b = 0; b < g_present.BlockBounds.size(); ++b)
    {
        // Inline, not SDL_UnionRect: once a quad each frame (a quad's
        // bounds are never empty).
        const SDL_Rect& first = quads[b * kBlockQuads].Bounds;
        int left = first.x, top = first.y, right = first.x + first.w, bottom = first.y + first.h;
        for (size_t q = b * kBlockQuads + 1; q < (b + 1) * kBlockQuads; ++q)
        {
            const SDL_Rect& r = quads[q].Bounds;
            left = std::min(left, r.x), top = std::min(top, r.y);
            right = std::max(right, r.x + r.w), bottom = std::max(bottom, r.y + r.h);
        }
        g_present.BlockBounds[b] = {left, top, right - left, bottom - top};
    }
}

// The regions of the window to draw again: none when the frame equals the
// last one, the whole window when most of it changed.
void FindRegions()
{
    const SDL_Rect window{0, 0, g_screen.WindowWidth, g_screen.WindowHeight};
    g_present.Regions.clear();
    if (g_screen.Dirty || !g_present.Tracking)
    {
        g_present.Regions.push_back(window);
        return;
    }
    // Nothing is drawn outside the viewport: the bars there stay as the
    // last full redraw left them, black.
    SDL_Rect screen;
    if (!SDL_IntersectRect(&g_screen.Viewport, &window, &screen))
        return;
    damage::Find(g_present.LastQuads, g_present.LastFrame.Vertices, g_present.Quads,
                 g_screen.Frame.Vertices, screen, &g_present.Regions);
    if (g_present.Regions.empty())
        return;
    if (g_screen.Software)
        damage::HoldWhole(&g_present.Regions, g_present.Quads, screen);
    if (!g_screen.Software ||
        damage::Area(g_present.Regions) * 100 >
            int64_t(g_screen.WindowWidth) * g_screen.WindowHeight * kFullRedrawPercent)
        g_present.Regions.assign(1, window);
}
bool SameAsLastFrame(bool ownLoops)
{
    if (g_screen.Dirty || !g_present.Tracking || ownLoops != g_present.LastOwnLoops ||
        g_screen.Frame.Runs != g_present.LastFrame.Runs ||
        g_screen.Frame.Vertices.size() != g_present.LastFrame.Vertices.size())
        return false;
    for (size_t r = 0; r < g_screen.Frame.Runs.size(); ++r)
        if (!(TexelsOf(g_screen.Frame.Runs[r].Tex) == g_present.LastTexels[r]))
            return false;
    return g_screen.Frame.Vertices.empty() ||
           std::memcmp(g_screen.Frame.Vertices.data(), g_present.LastFrame.Vertices.data(),
                       g_screen.Frame.Vertices.size() * sizeof(SDL_Vertex)) == 0;
}
} // namespace

// [SECTION] The frame's end
bool EndFrame()
{
    if (!g_screen.Renderer)
        return false;
    ++g_counts.Lists;
    for (const Run& run : g_screen.Frame.Runs)
        if (run.Tex)
            run.Tex->LastSeen = g_counts.Lists;
    // Now and then, the copies of pictures no screen showed for a while go.
    if (g_counts.Lists % (kUnseenFrames / 3) == 0)
        ReleaseUnseen(g_counts.Lists - kUnseenFrames);
    bool ownLoops = false;
    if (g_screen.Software)
    {
        prescale::Prepare(g_screen.Renderer, g_screen.Frame, g_counts.Drawn, g_screen.Viewport);
        ownLoops = blit::Begin(g_screen.Window); // before Describe, which asks what the loops draw
    }
    g_present.Presented.clear();
    if (SameAsLastFrame(ownLoops))
    {
        g_screen.Frame.Clear(); // the last frame's lists and descriptions stand for it
        return false;
    }
    damage::Describe(g_screen.Frame, g_screen.Viewport, ownLoops, &g_present.Quads);
    FindRegions();
    if (!g_present.Regions.empty())
    {
        BoundBlocks();
        const bool whole = g_present.Regions.size() == 1 && g_present.Regions[0].x == 0 &&
                           g_present.Regions[0].y == 0 &&
                           g_present.Regions[0].w == g_screen.WindowWidth &&
                           g_present.Regions[0].h == g_screen.WindowHeight;
        for (const SDL_Rect& region : g_present.Regions)
            DrawRegion(region, whole);
        if (whole || !g_screen.Software)
            SDL_RenderPresent(g_screen.Renderer);
        else
        {
            // The software renderer draws into the window's own surface,
            // which keeps the last frame: only the regions go to the screen.
            SDL_RenderFlush(g_screen.Renderer);
            SDL_UpdateWindowSurfaceRects(g_screen.Window, g_present.Regions.data(),
                                         int(g_present.Regions.size()));
        }
        g_present.Presented = g_present.Regions;
        ++g_counts.Drawn;
        g_screen.Dirty = false;
    }
    g_present.LastTexels.resize(g_screen.Frame.Runs.size());
    for (size_t r = 0; r < g_screen.Frame.Runs.size(); ++r)
        g_present.LastTexels[r] = TexelsOf(g_screen.Frame.Runs[r].Tex);
    g_present.LastOwnLoops = ownLoops;
    std::swap(g_screen.Frame, g_present.LastFrame);
    std::swap(g_present.Quads, g_present.LastQuads);
    g_screen.Frame.Clear();
    return !g_present.Presented.empty();
}

int64_t FrameListNumber()
{
    return g_counts.Lists;
}

bool ReadPixels(int x, int y, int width, int height, uint8_t* rgba)
{
    if (!g_screen.Renderer || !rgba || width <= 0 || height <= 0)
        return false;
    SDL_RenderSetClipRect(g_screen.Renderer, nullptr);
    SDL_Rect area{x, y, width, height};
    return SDL_RenderReadPixels(g_screen.Renderer, &area, SDL_PIXELFORMAT_RGBA32, rgba,
                                width * 4) == 0;
}

void ShutdownPresenting()
{
    g_present = {};
    damage::Shutdown();
}
} // namespace render
