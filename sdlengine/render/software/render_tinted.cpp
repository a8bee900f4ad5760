// Engine library: glyphs tinted ahead (see render_tinted.h).
#include "render/software/render_tinted.h"

#include <algorithm>
#include <vector>

#include "render/software/row_kernels.h"

namespace render::tinted
{
namespace
{
// A glyph larger than this (either side) is tinted as it is drawn.
constexpr int kMaxSide = 256;
// At most this many glyphs are asked about: the rest are tinted as drawn.
constexpr size_t kMaxEntries = 96;

uint32_t Packed(const SDL_Color& c)
{
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

struct Entry
{
    const Texture* Atlas;
    uint64_t Version; // of the atlas's texels when tinted
    SDL_Rect Area;
    uint32_t Tint;
    int64_t FirstAsked, LastAsked; // frames
    int X, Y;                      // where the last frame that drew it drew it first
    bool Moved;                    // since the frame before
    std::vector<uint32_t> Pixels;  // empty until asked for in a second frame

    bool Is(const Texture* atlas, const SDL_Rect& area, uint32_t tint) const
    {
        return Atlas == atlas && Version == atlas->Version && Tint == tint &&
               SDL_RectEquals(&Area, &area);
    }
};

// Reset at Shutdown.
struct Kept
{
    bool Enabled = true;
    int64_t Frame = 0;
    int64_t Bytes = 0;
    std::vector<Entry> Entries;
};
Kept g_kept;
int64_t g_glyphsDrawn = 0; // since the library started

int64_t EntryBytes(const Entry& entry)
{
    return int64_t(entry.Pixels.size()) * 4;
}

bool Tint(Entry* entry, const Texture* atlas)
{
    const SDL_Rect& a = entry->Area;
    const int64_t bytes = int64_t(a.w) * a.h * 4;
    if (g_kept.Bytes + bytes > kBudgetBytes)
        return false;
    entry->Pixels.resize(size_t(a.w) * size_t(a.h));
    const SDL_Color tint{uint8_t(entry->Tint >> 24), uint8_t(entry->Tint >> 16),
                         uint8_t(entry->Tint >> 8), uint8_t(entry->Tint)};
    for (int y = 0; y < a.h; ++y)
        kernels::TintCoverage(
            &atlas->Coverage[size_t(a.y + y) * size_t(atlas->Width) + size_t(a.x)], a.w, tint,
            &entry->Pixels[size_t(y) * size_t(a.w)]);
    g_kept.Bytes += bytes;
    return true;
}
} // namespace

const uint32_t* Find(const Texture* atlas, const SDL_Rect& area, const SDL_Color& tint, int x,
                     int y)
{
    if (!g_kept.Enabled || !atlas || area.w <= 0 || area.h <= 0 || area.w > kMaxSide ||
        area.h > kMaxSide || area.x < 0 || area.y < 0 || area.x + area.w > atlas->Width ||
        size_t(area.y + area.h) * size_t(atlas->Width) > atlas->Coverage.size())
        return nullptr;
    const uint32_t packed = Packed(tint);
    const auto found = std::find_if(g_kept.Entries.begin(), g_kept.Entries.end(),
                                    [&](const Entry& e) { return e.Is(atlas, area, packed); });
    if (found == g_kept.Entries.end())
    {
        if (g_kept.Entries.size() < kMaxEntries)
            g_kept.Entries.push_back(
                {atlas, atlas->Version, area, packed, g_kept.Frame, g_kept.Frame, x, y, false, {}});
        return nullptr;
    }
    if (found->LastAsked != g_kept.Frame) // its first draw in this frame
    {
        found->Moved = found->X != x || found->Y != y;
        found->X = x, found->Y = y;
        found->LastAsked = g_kept.Frame;
    }
    if (found->Pixels.empty() &&
        (found->FirstAsked == g_kept.Frame || !found->Moved || !Tint(&*found, atlas)))
        return nullptr;
    ++g_glyphsDrawn;
    return found->Pixels.data();
}

void NextFrame()
{
    ++g_kept.Frame;
    // Not drawn by the last two frames (its atlas may be gone: not read).
    std::erase_if(g_kept.Entries,
                  [](const Entry& e)
                  {
                      const bool gone = e.LastAsked + 2 < g_kept.Frame;
                      if (gone)
                          g_kept.Bytes -= EntryBytes(e);
                      return gone;
                  });
}

int64_t BytesKept()
{
    return g_kept.Bytes;
}

void SetEnabled(bool on)
{
    g_kept = {};
    g_kept.Enabled = on;
}

int64_t GlyphsDrawn()
{
    return g_glyphsDrawn;
}

void Shutdown()
{
    g_kept = {};
}
} // namespace render::tinted
