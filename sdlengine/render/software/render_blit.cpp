// Engine library: our own pixel loops for the software renderer (see
// render_blit.h). The arithmetic is SDL 2's, case by case, so that a quad
// looks the same whichever of us draws it:
//   - a picture without tint or fade, blended: each channel
//     (s * a >> 8) + (d * (255 - a) >> 8), alpha 0 kept, 255 copied;
//   - tinted or faded: s * tint / 255 and a * fade / 255 first, then
//     s * a / 255 + d * (255 - a) / 255 (a tint or fade of 255 changes
//     nothing in these, so one formula serves every case);
//   - a solid rectangle (always blended): c * a / 255 + d * (255 - a) / 255,
//     its corners truncated toward zero as SDL truncates them.
// Only window surfaces in the pictures' own channel order are written; the
// renderer's queue is flushed first, so that what SDL was asked to draw
// before lies below.
// [SECTION] Quads these loops draw  [SECTION] Rows  [SECTION] Stretched glyphs
// [SECTION] Operations
#include "render/software/render_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/software/render_tinted.h"
#include "render/software/row_kernels.h"

namespace render::blit
{
namespace
{
// A stretched glyph's column: the texels it samples and the upper one's weight.
struct Column
{
    int Texel, Next, Weight;
};

// Reset at Shutdown.
struct Blitting
{
    bool Enabled = true;
    SDL_Surface* Surface = nullptr; // this frame's window surface, or null
    std::vector<Column> Columns;    // DrawStretched's, kept warm
};
Blitting g_blit;
int64_t g_quadsDrawn = 0; // since the library started

struct Rect
{
    int X, Y, W, H;
};

bool Intersect(Rect* rect, const SDL_Rect& clip)
{
    const int left = std::max(rect->X, clip.x), top = std::max(rect->Y, clip.y);
    const int right = std::min(rect->X + rect->W, clip.x + clip.w);
    const int bottom = std::min(rect->Y + rect->H, clip.y + clip.h);
    if (right <= left || bottom <= top)
        return false;
    *rect = {left, top, right - left, bottom - top};
    return true;
}

uint32_t* Row(int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(g_blit.Surface->pixels) +
                                       size_t(y) * size_t(g_blit.Surface->pitch));
}

// [SECTION] Quads these loops draw
// An upright rectangle in one colour (see UprightQuad), not so far off
// that its corners lose their whole pixels as floats.
bool Upright(const SDL_Vertex* v)
{
    return UprightQuad(v) && v[1].position.x < float(1 << 24) && v[3].position.y < float(1 << 24);
}

// A solid quad's pixels: SDL truncates its corner and its size.
bool SolidRect(const SDL_Vertex* v, Rect* rect)
{
    if (!Upright(v))
        return false;
    *rect = {int(v[0].position.x), int(v[0].position.y), int(v[1].position.x - v[0].position.x),
             int(v[3].position.y - v[0].position.y)};
    return rect->W > 0 && rect->H > 0;
}

// A picture quad copied texel for texel: whole pixels, whole texels, same size.
bool CopyRect(const SDL_Vertex* v, const Texture* texture, Rect* rect, int* u, int* t)
{
    if (!Upright(v) || !UprightTexels(v))
        return false;
    const auto whole = [](float f, int* out)
    {
        if (f != std::floor(f))
            return false;
        *out = int(f);
        return true;
    };
    int x0, y0, x1, y1, u0, u1, t0, t1;
    if (!whole(v[0].position.x, &x0) || !whole(v[0].position.y, &y0) ||
        !whole(v[2].position.x, &x1) || !whole(v[2].position.y, &y1) ||
        !whole(v[0].tex_coord.x * float(texture->Width), &u0) ||
        !whole(v[2].tex_coord.x * float(texture->Width), &u1) ||
        !whole(v[0].tex_coord.y * float(texture->Height), &t0) ||
        !whole(v[2].tex_coord.y * float(texture->Height), &t1))
        return false;
    if (u0 < 0 || t0 < 0 || u1 > texture->Width || t1 > texture->Height || u1 - u0 != x1 - x0 ||
        t1 - t0 != y1 - y0)
        return false;
    *rect = {x0, y0, x1 - x0, y1 - y0};
    *u = u0;
    *t = t0;
    return true;
}

// [SECTION] Rows
void FillRow(uint32_t* d, int n, uint32_t pixel)
{
    std::fill(d, d + n, pixel);
}

void CopyRowTinted(uint32_t* d, const uint32_t* s, int n, const SDL_Color& tint)
{
    if (tint.r == 255 && tint.g == 255 && tint.b == 255)
    {
        std::memcpy(d, s, size_t(n) * 4);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const uint32_t c = s[i];
        const uint32_t r = ((c >> 16) & 255) * tint.r / 255;
        const uint32_t g = ((c >> 8) & 255) * tint.g / 255;
        const uint32_t b = (c & 255) * tint.b / 255;
        d[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

void DrawSolid(Rect rect, const SDL_Color& c)
{
    if (c.a == 255)
    {
        const uint32_t pixel = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        for (int y = rect.Y; y < rect.Y + rect.H; ++y)
            FillRow(Row(y) + rect.X, rect.W, pixel);
        return;
    }
    for (int y = rect.Y; y < rect.Y + rect.H; ++y)
        kernels::Active().BlendFill(Row(y) + rect.X, rect.W, c.r, c.g, c.b, c.a);
}

// Asks for a row's bytes ahead of their use. A damaged region's rows lie
// far apart in a full-screen picture and in the window, and each row
// would wait for memory from its first byte. Asked for two rows ahead,
// rows copied alone went twice as fast; the title's background under its
// drifting syllables, copied among the game's other work, 13 % faster.
void PrefetchRow(const void* row, int bytes, bool forWriting)
{
    const auto* at = static_cast<const uint8_t*>(row);
    for (int offset = 0; offset < bytes; offset += 64)
        if (forWriting)
            __builtin_prefetch(at + offset, 1);
        else
            __builtin_prefetch(at + offset, 0);
}

const uint32_t* PixelRow(const uint32_t* pixels, int pitch, int t)
{
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                             size_t(t) * size_t(pitch));
}

void DrawArgb(const uint32_t* pixels, int pitch, bool blend, Rect rect, int u, int t,
              const SDL_Color& tint)
{
    constexpr int kRowsAhead = 2;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const kernels::RowKernels& k = kernels::Active();
    for (int y = 0; y < rect.H; ++y)
    {
        uint32_t* d = Row(rect.Y + y) + rect.X;
        const uint32_t* s = PixelRow(pixels, pitch, t + y) + u;
        if (y + kRowsAhead < rect.H)
        {
            PrefetchRow(PixelRow(pixels, pitch, t + y + kRowsAhead) + u, rect.W * 4, false);
            PrefetchRow(Row(rect.Y + y + kRowsAhead) + rect.X, rect.W * 4, true);
        }
        if (!blend)
            CopyRowTinted(d, s, rect.W, tint);
        else if (plain)
            k.BlendArgb(d, s, rect.W);
        else
            k.BlendArgbTinted(d, s, rect.W, tint);
    }
}

// A glyph tinted ahead (see render_tinted.h): `whole` is the quad's window
// rectangle, from texel (u0, t0); `rect` the part of it to draw.
bool DrawTintedAhead(const Texture* atlas, Rect whole, int u0, int t0, Rect rect,
                     const SDL_Color& tint)
{
    const uint32_t* tinted =
        tinted::Find(atlas, {u0, t0, whole.W, whole.H}, tint, whole.X, whole.Y);
    if (!tinted)
        return false;
    const kernels::RowKernels& k = kernels::Active();
    for (int y = 0; y < rect.H; ++y)
        k.BlendPremultiplied(Row(rect.Y + y) + rect.X,
                             tinted + size_t(rect.Y - whole.Y + y) * size_t(whole.W) +
                                 size_t(rect.X - whole.X),
                             rect.W);
    return true;
}

// The quad `whole`, from texel (u0, t0), drawn inside `rect`.
void DrawPicture(const Texture* texture, bool blend, Rect whole, int u0, int t0, Rect rect,
                 const SDL_Color& tint)
{
    const int u = u0 + rect.X - whole.X, t = t0 + rect.Y - whole.Y;
    if (texture->Coverage.empty())
    {
        DrawArgb(texture->Pixels(), texture->Pitch(), blend, rect, u, t, tint);
        return;
    }
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (!plain && DrawTintedAhead(texture, whole, u0, t0, rect, tint))
        return;
    const kernels::RowKernels& k = kernels::Active();
    for (int y = 0; y < rect.H; ++y)
    {
        uint32_t* d = Row(rect.Y + y) + rect.X;
        const uint8_t* s =
            texture->Coverage.data() + size_t(t + y) * size_t(texture->Width) + size_t(u);
        if (plain)
            k.BlendCoverage(d, s, rect.W);
        else
            k.BlendCoverageTinted(d, s, rect.W, tint);
    }
}

// [SECTION] Stretched glyphs
// A glyph drawn at another size than its atlas's (a zoom, a size that
// borrows a near strike): each window pixel whose centre lies inside the
// quad takes the coverage sampled bilinearly at that centre. The pixels
// depend on the quad alone, whatever clip cuts it.
struct Stretch
{
    float X0, Y0, X1, Y1; // window pixels
    float U0, T0, U1, T1; // texels
    Rect Pixels;          // the pixels whose centres lie inside
};

bool StretchRect(const SDL_Vertex* v, const Texture* texture, Stretch* q)
{
    if (!Upright(v) || !UprightTexels(v))
        return false;
    *q = {v[0].position.x,
          v[0].position.y,
          v[2].position.x,
          v[2].position.y,
          v[0].tex_coord.x * float(texture->Width),
          v[0].tex_coord.y * float(texture->Height),
          v[2].tex_coord.x * float(texture->Width),
          v[2].tex_coord.y * float(texture->Height),
          {}};
    if (!(q->U0 >= 0 && q->T0 >= 0 && q->U1 <= float(texture->Width) &&
          q->T1 <= float(texture->Height) && q->U0 < q->U1 && q->T0 < q->T1))
        return false;
    const int left = int(std::ceil(q->X0 - 0.5f)), top = int(std::ceil(q->Y0 - 0.5f));
    const int right = int(std::ceil(q->X1 - 0.5f)), bottom = int(std::ceil(q->Y1 - 0.5f));
    q->Pixels = {left, top, right - left, bottom - top};
    return true;
}

// Where a window pixel's centre falls in texels along one side, as the
// lower texel of the two it lies between and the weight of the upper one
// (0..256), both kept inside [first, last].
void Sample(float centre, float x0, float x1, float u0, float u1, int first, int last, int* texel,
            int* weight)
{
    const float u = u0 + (centre - x0) * (u1 - u0) / (x1 - x0) - 0.5f;
    const float lower = std::floor(u);
    *texel = int(lower);
    *weight = int((u - lower) * 256 + 0.5f);
    if (*texel < first)
        *texel = first, *weight = 0;
    if (*texel >= last)
        *texel = last, *weight = 0;
}

void DrawStretched(const Texture* texture, const Stretch& q, Rect rect, const SDL_Color& tint)
{
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const int firstU = int(q.U0), lastU = int(std::ceil(q.U1)) - 1;
    const int firstT = int(q.T0), lastT = int(std::ceil(q.T1)) - 1;
    const uint8_t* coverage = texture->Coverage.data();
    const size_t width = size_t(texture->Width);
    // The columns sample the same texels on every row: found once.
    std::vector<Column>& columns = g_blit.Columns;
    columns.resize(size_t(rect.W));
    for (int x = 0; x < rect.W; ++x)
    {
        Column& column = columns[size_t(x)];
        Sample(float(rect.X + x) + 0.5f, q.X0, q.X1, q.U0, q.U1, firstU, lastU, &column.Texel,
               &column.Weight);
        column.Next = column.Texel < lastU ? column.Texel + 1 : column.Texel;
    }
    for (int y = rect.Y; y < rect.Y + rect.H; ++y)
    {
        int t, wy;
        Sample(float(y) + 0.5f, q.Y0, q.Y1, q.T0, q.T1, firstT, lastT, &t, &wy);
        const uint8_t* row0 = coverage + size_t(t) * width;
        const uint8_t* row1 = t < lastT ? row0 + width : row0;
        uint32_t* d = Row(y) + rect.X;
        for (int x = 0; x < rect.W; ++x)
        {
            const Column& column = columns[size_t(x)];
            const int u = column.Texel, u1 = column.Next, wx = column.Weight;
            const uint32_t top = uint32_t(row0[u] * (256 - wx) + row0[u1] * wx);
            const uint32_t bottom = uint32_t(row1[u] * (256 - wx) + row1[u1] * wx);
            const uint32_t a = (top * uint32_t(256 - wy) + bottom * uint32_t(wy) + 32768) >> 16;
            if (a == 0)
                continue;
            const uint32_t c = a << 24 | 0xFFFFFFu;
            d[x] = plain ? kernels::BlendPixel(c, d[x]) : kernels::BlendPixelTinted(c, d[x], tint);
        }
    }
}
} // namespace

// [SECTION] Operations
bool Begin(SDL_Window* window)
{
    g_blit.Surface = nullptr;
    SDL_Surface* surface = g_blit.Enabled && window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || SDL_MUSTLOCK(surface) || !surface->pixels)
        return false;
    const SDL_PixelFormat* f = surface->format;
    // The pictures' channel order (ARGB), without an alpha of its own.
    if (f->BytesPerPixel != 4 || f->Rmask != 0xFF0000 || f->Gmask != 0xFF00 || f->Bmask != 0xFF ||
        f->Amask != 0)
        return false;
    g_blit.Surface = surface;
    tinted::NextFrame();
    return true;
}

bool DrawRun(SDL_Renderer* renderer, const Run& run, const SDL_Vertex* vertices, const int* indices,
             int indexCount, const SDL_Rect& clip)
{
    if (!g_blit.Surface || indexCount % 6 != 0)
        return false;
    const Texture* texture = run.Tex;
    // A coverage atlas is drawn by these loops only blended (unblended, its
    // clear texels would be copied).
    if (texture && (texture->Coverage.empty() ? !texture->Pixels() : !run.Blend))
        return false;
    const SDL_Vertex* base = vertices + run.FirstVertex;
    SDL_Rect inside;
    const SDL_Rect surface{0, 0, g_blit.Surface->w, g_blit.Surface->h};
    if (!SDL_IntersectRect(&clip, &surface, &inside))
        return true; // nothing of it can show
    Rect rect;
    Stretch stretch;
    int u = 0, t = 0;
    const bool atlas = texture && !texture->Coverage.empty();
    for (int i = 0; i < indexCount; i += 6)
    {
        const SDL_Vertex* v = base + indices[i];
        if (texture ? !CopyRect(v, texture, &rect, &u, &t) &&
                          !(atlas && StretchRect(v, texture, &stretch))
                    : !SolidRect(v, &rect))
            return false;
    }
    SDL_RenderFlush(renderer); // what SDL still holds lies below
    g_quadsDrawn += indexCount / 6;
    for (int i = 0; i < indexCount; i += 6)
    {
        const SDL_Vertex* v = base + indices[i];
        if (texture && CopyRect(v, texture, &rect, &u, &t))
        {
            const Rect whole = rect;
            if (Intersect(&rect, inside))
                DrawPicture(texture, run.Blend, whole, u, t, rect, v[0].color);
        }
        else if (texture)
        {
            StretchRect(v, texture, &stretch);
            rect = stretch.Pixels;
            if (Intersect(&rect, inside))
                DrawStretched(texture, stretch, rect, v[0].color);
        }
        else if (SolidRect(v, &rect) && Intersect(&rect, inside))
            DrawSolid(rect, v[0].color);
    }
    return true;
}

bool Clear(SDL_Renderer* renderer, const SDL_Rect& area)
{
    Rect rect{area.x, area.y, area.w, area.h};
    if (!g_blit.Surface)
        return false;
    SDL_RenderFlush(renderer);
    if (Intersect(&rect, {0, 0, g_blit.Surface->w, g_blit.Surface->h}))
        DrawSolid(rect, {0, 0, 0, 255});
    return true;
}

bool DrawPixels(SDL_Renderer* renderer, const uint32_t* pixels, int pitch, const SDL_Rect& at,
                const SDL_Rect& clip, bool blend, const SDL_Color& tint)
{
    if (!g_blit.Surface)
        return false;
    Rect rect{at.x, at.y, at.w, at.h};
    SDL_Rect inside;
    const SDL_Rect surface{0, 0, g_blit.Surface->w, g_blit.Surface->h};
    if (!SDL_IntersectRect(&clip, &surface, &inside))
        return true;
    SDL_RenderFlush(renderer);
    if (Intersect(&rect, inside))
        DrawArgb(pixels, pitch, blend, rect, rect.X - at.x, rect.Y - at.y, tint);
    return true;
}

bool DrawsWhateverTheClip(const Run& run, const SDL_Vertex* v)
{
    Stretch stretch;
    return g_blit.Surface && run.Blend && run.Tex && !run.Tex->Coverage.empty() &&
           StretchRect(v, run.Tex, &stretch);
}

void SetEnabled(bool on)
{
    g_blit.Enabled = on;
}

void Shutdown()
{
    g_blit = {};
    tinted::Shutdown();
}

int64_t QuadsDrawn()
{
    return g_quadsDrawn;
}
} // namespace render::blit
