// Engine library: text placing and drawing (text_DrawEx, text_DrawInRectEx,
// text_GetWidth, text_GetHeight, text_GetInkRect), from the lines that
// text_lines.cpp lays out.
// [SECTION] Blocks  [SECTION] Texts drawn as in the last frame  [SECTION] Operations
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/render_frame.h"
#include "text_local.h"
#include "zgl_exports.h"

namespace text
{
namespace
{
struct TextCall
{
    uint64_t Font = 0, Strike = 0; // serials
    bool InRect = false;
    float X = 0, Y = 0, Width = 0, Height = 0, Scale = 0, Step = 0;
    uint32_t Flags = 0, Color = 0;
    uint8_t Alpha = 0;
    render::Placement Placement;
    bool operator==(const TextCall&) const = default;
};

struct DrawnText
{
    TextCall Call;
    std::string Text;
    std::vector<render::PlacedQuad> Quads;
    // The text's lines as laid out, and each placed glyph of them as found
    // in the call's strike (null: not looked up yet, as a glyph off the
    // screen is not): a text that only moved is placed again from these,
    // without shaping it or looking its glyphs up again.
    Layout Laid;
    std::vector<const CachedGlyph*> Glyphs;
};

constexpr size_t kMaxKeptTexts = 4096; // a screen draws some hundreds

// What the layout keeps from call to call and frame to frame; reset at Shutdown.
struct LayoutState
{
    std::vector<DrawnText> Drawn; // the texts of this frame and the last, by order
    size_t NextDrawn = 0;         // this frame's next text
    int64_t DrawnList = -1;       // the frame list NextDrawn counts in
    // Where DrawLayout keeps the quads it pushes, while a text is recorded.
    std::vector<render::PlacedQuad>* Recording = nullptr;
    // Texts beyond kMaxKeptTexts in one frame (or drawn with no frame ever
    // ended) are drawn as they come, kept nowhere: recorded into this.
    DrawnText Unkept;
};
LayoutState g_layout;

// [SECTION] Blocks
bool Usable(zglPFont font, const char* text, float scale)
{
    return IsLive(font) && text && *text && std::isfinite(scale) && scale > 0;
}

// Where a line of a block whose top-left corner is at `left` starts, aligned
// within `boxWidth` by the horizontal flags.
float LineLeft(const Line& line, float left, float boxWidth, uint32_t flags)
{
    if (flags & TEXT_HALIGN_CENTER)
        return left + (boxWidth - line.Width) / 2;
    if (flags & TEXT_HALIGN_RIGHT)
        return left + boxWidth - line.Width;
    return left;
}

float Baseline(zglTFont* font, float top, size_t line, float em)
{
    return top + (float(line) * font->LineHeight() + font->Ascent) * em;
}

float BlockHeight(zglTFont* font, const Layout& layout, float scale)
{
    size_t n = layout.Lines.size();
    if (n == 0)
        return 0;
    return (float(n) * font->LineHeight() - font->LineGap) * font->Size * scale;
}

// The block text_DrawEx draws for the point (x, y): its top-left corner and
// the width its lines align in.
struct Block
{
    float Left = 0, Top = 0, Width = 0;
};
Block PlaceBlock(zglTFont* font, const Layout& layout, float x, float y, float scale,
                 uint32_t flags)
{
    Block b{x, y, 0};
    if (flags & TEXT_HALIGN_CENTER)
        b.Left = x - layout.Width / 2, b.Width = layout.Width;
    else if (flags & TEXT_HALIGN_RIGHT)
        b.Left = x - layout.Width, b.Width = layout.Width;
    float height = BlockHeight(font, layout, scale);
    if (flags & TEXT_VALIGN_CENTER)
        b.Top = y - height / 2;
    else if (flags & TEXT_VALIGN_BOTTOM)
        b.Top = y - height;
    return b;
}

// Real pixels per logical pixel that text is rasterized for.
float TextPixelScale()
{
    const float ps = render::PixelScale();
    return ps > 0 && std::isfinite(ps) ? ps : 1;
}

// [SECTION] Texts drawn as in the last frame
// A screen draws most of its texts every frame as it drew them in the last.
// Each text drawn is kept, in drawing order, with the call that drew it and
// the quads it pushed: the same call, with the same strike of the same font
// and the same placement on the screen, pushes those quads again instead of
// being laid out and placed glyph by glyph. A text drawn elsewhere, in
// another colour or through another placement, but laid out the same (the
// same text, font, strike, scale, step and box width) keeps its layout and
// its glyphs: only its quads are placed anew (the title's drifting
// syllables).
// Lays the text out the same way as the other call.
bool SameLayout(const TextCall& a, const TextCall& b)
{
    return a.Font == b.Font && a.Strike == b.Strike && a.InRect == b.InRect && a.Width == b.Width &&
           a.Scale == b.Scale && a.Step == b.Step;
}

// Pushes the text's quads again when it is drawn as the last frame drew it
// at this place in its order, and returns null; otherwise returns the entry
// to record the text's drawing into, and whether its layout and glyphs were
// kept (`laidOut`).
DrawnText* Replay(zglTFont* font, TextCall call, const char* text, bool* laidOut)
{
    *laidOut = false;
    const int64_t list = render::FrameListNumber();
    if (list != g_layout.DrawnList)
        g_layout.DrawnList = list, g_layout.NextDrawn = 0;
    const Strike* strike = GetStrike(font, font->Size * call.Scale * TextPixelScale());
    call.Font = font->Serial;
    call.Strike = strike ? strike->Serial : 0;
    call.Placement = render::CurrentPlacement();
    if (g_layout.NextDrawn == kMaxKeptTexts)
    {
        g_layout.Unkept.Quads.clear();
        g_layout.Unkept.Text.clear(); // its layout is never kept
        return &g_layout.Unkept;
    }
    if (g_layout.NextDrawn == g_layout.Drawn.size())
        g_layout.Drawn.emplace_back();
    DrawnText& drawn = g_layout.Drawn[g_layout.NextDrawn++];
    const bool sameText = drawn.Text == text;
    if (sameText && drawn.Call == call)
    {
        render::PushPlaced(drawn.Quads.data(), drawn.Quads.size());
        return nullptr;
    }
    *laidOut = sameText && SameLayout(drawn.Call, call);
    drawn.Call = call;
    drawn.Text = text;
    drawn.Quads.clear();
    return &drawn;
}

// The text's layout: the one its entry kept, or laid out now and kept there
// with none of its glyphs looked up yet.
const Layout& LayoutFor(DrawnText* drawn, bool laidOut, zglTFont* font, const char* text,
                        float scale, float step, float wrapWidth)
{
    if (laidOut)
        return drawn->Laid;
    const Layout& built = BuildLayout(font, text, scale, step, wrapWidth);
    if (drawn == &g_layout.Unkept)
        return built;
    drawn->Laid = built;
    drawn->Glyphs.assign(built.Glyphs.size(), nullptr);
    return drawn->Laid;
}

// What a kept glyph stands at when it was looked up and has nothing to draw.
const CachedGlyph kNothingToDraw{};

// Where the entry keeps its glyphs; null for a text kept nowhere.
std::vector<const CachedGlyph*>* KeptGlyphs(DrawnText* drawn)
{
    return drawn == &g_layout.Unkept ? nullptr : &drawn->Glyphs;
}

// Records what is drawn while it lives into a text's entry.
struct Recording
{
    explicit Recording(DrawnText* drawn) { g_layout.Recording = &drawn->Quads; }
    ~Recording() { g_layout.Recording = nullptr; }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// Draws a laid-out text whose block has its top-left corner at (left, top)
// and whose lines align within `boxWidth` by the horizontal flags. `kept`
// (one a glyph of the layout, or null) holds the glyphs as found in the
// strike, filled in as they are first looked up.
void DrawLayout(zglTFont* font, const Layout& layout, float left, float top, float boxWidth,
                float scale, uint32_t flags, uint8_t alpha, uint32_t color,
                std::vector<const CachedGlyph*>* kept)
{
    const float ps = TextPixelScale();
    const float em = font->Size * scale;
    Strike* strike = GetStrike(font, em * ps);
    if (!strike)
        return;
    const float k = em * ps / strike->PixelSize; // real pixels per bitmap pixel
    // Every glyph's ink lies inside the face's box: a glyph whose box at its
    // pen is off the screen is not rasterized (the title's syllables wait
    // beyond the right edge). A line wholly on the screen is not checked
    // glyph by glyph.
    const FT_BBox& box = font->Face->bbox;
    const float unit = em / float(font->Face->units_per_EM), margin = (2 + 2 * k) / ps;
    const bool boxed = box.xMax > box.xMin && box.yMax > box.yMin;
    const auto reach = [&](float minX, float maxX, float minY, float maxY)
    {
        const float x0 = minX + float(box.xMin) * unit - margin;
        const float x1 = maxX + float(box.xMax) * unit + margin;
        const float y0 = minY - float(box.yMax) * unit - margin;
        const float y1 = maxY - float(box.yMin) * unit + margin;
        const render::Vertex corners[4] = {
            {x0, y0, 0, 0}, {x1, y0, 0, 0}, {x1, y1, 0, 0}, {x0, y1, 0, 0}};
        return render::ReachOf(corners);
    };
    for (size_t li = 0; li < layout.Lines.size(); ++li)
    {
        const Line& line = layout.Lines[li];
        float x = LineLeft(line, left, boxWidth, flags);
        float baseline = Baseline(font, top, li, em);
        render::Reach lineReach = render::Reach::Whole;
        if (boxed && line.Count > 0)
        {
            float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
            for (size_t gi = line.First; gi < line.First + line.Count; ++gi)
            {
                const Placed& p = layout.Glyphs[gi];
                minX = std::min(minX, x + p.X), maxX = std::max(maxX, x + p.X);
                minY = std::min(minY, baseline - p.Y), maxY = std::max(maxY, baseline - p.Y);
            }
            lineReach = reach(minX, maxX, minY, maxY);
            if (lineReach == render::Reach::None)
                continue;
        }
        for (size_t gi = line.First; gi < line.First + line.Count; ++gi)
        {
            const Placed& p = layout.Glyphs[gi];
            if (lineReach == render::Reach::Part &&
                reach(x + p.X, x + p.X, baseline - p.Y, baseline - p.Y) == render::Reach::None)
                continue;
            const CachedGlyph* c = kept ? (*kept)[gi] : nullptr;
            if (!c)
            {
                c = GetGlyph(font, strike, p.Glyph);
                if (!c)
                    c = &kNothingToDraw;
                if (kept)
                    (*kept)[gi] = c;
            }
            if (c->Page < 0)
                continue;
            // Pen on a whole real pixel, so that unstretched glyphs stay sharp.
            float rx = std::round((x + p.X) * ps);
            float ry = std::round((baseline - p.Y) * ps);
            float x0 = (rx + float(c->Left) * k) / ps;
            float y0 = (ry - float(c->Top) * k) / ps;
            float x1 = x0 + float(c->Width) * k / ps;
            float y1 = y0 + float(c->Height) * k / ps;
            render::Vertex quad[4] = {{x0, y0, c->U0, c->V0},
                                      {x1, y0, c->U1, c->V0},
                                      {x1, y1, c->U1, c->V1},
                                      {x0, y1, c->U0, c->V1}};
            render::PlacedQuad placed;
            if (render::PushQuad(strike->Pages[size_t(c->Page)].Texture, quad, color, alpha,
                                 g_layout.Recording ? &placed : nullptr) &&
                g_layout.Recording)
                g_layout.Recording->push_back(placed);
        }
    }
}
} // namespace

void ShutdownLayout()
{
    g_layout = {};
}
} // namespace text

// [SECTION] Operations
void text_DrawEx(zglPFont font, float x, float y, float scale, float step, const char* text,
                 uint8_t alpha, uint32_t color, uint32_t flags)
{
    if (!text::Usable(font, text, scale))
        return;
    text::TextCall call;
    call.X = x, call.Y = y, call.Scale = scale, call.Step = step;
    call.Flags = flags, call.Color = color, call.Alpha = alpha;
    bool laidOut = false;
    text::DrawnText* drawn = text::Replay(font, call, text, &laidOut);
    if (!drawn)
        return;
    const text::Recording recording(drawn);
    const text::Layout& layout = text::LayoutFor(drawn, laidOut, font, text, scale, step, 0);
    text::Block block = text::PlaceBlock(font, layout, x, y, scale, flags);
    text::DrawLayout(font, layout, block.Left, block.Top, block.Width, scale, flags, alpha, color,
                     text::KeptGlyphs(drawn));
}

void text_DrawInRectEx(zglPFont font, zglTRect rect, float scale, float step, const char* text,
                       uint8_t alpha, uint32_t color, uint32_t flags)
{
    if (!text::Usable(font, text, scale))
        return;
    text::TextCall call;
    call.InRect = true;
    call.X = rect.X, call.Y = rect.Y, call.Width = rect.W, call.Height = rect.H;
    call.Scale = scale, call.Step = step;
    call.Flags = flags, call.Color = color, call.Alpha = alpha;
    bool laidOut = false;
    text::DrawnText* drawn = text::Replay(font, call, text, &laidOut);
    if (!drawn)
        return;
    const text::Recording recording(drawn);
    const text::Layout& layout = text::LayoutFor(drawn, laidOut, font, text, scale, step, rect.W);
    float height = text::BlockHeight(font, layout, scale);
    float top = rect.Y;
    if (flags & TEXT_VALIGN_CENTER)
        top = rect.Y + (rect.H - height) / 2;
    else if (flags & TEXT_VALIGN_BOTTOM)
        top = rect.Y + rect.H - height;
    text::DrawLayout(font, layout, rect.X, top, rect.W, scale, flags, alpha, color,
                     text::KeptGlyphs(drawn));
}

float text_GetWidth(zglPFont font, const char* text, float scale)
{
    if (!text::Usable(font, text, scale))
        return 0;
    return text::BuildLayout(font, text, scale, 0, 0).Width;
}

float text_GetHeight(zglPFont font, float width, const char* text, float scale, float step)
{
    if (!text::Usable(font, text, scale))
        return 0;
    return text::BlockHeight(font, text::BuildLayout(font, text, scale, step, width), scale);
}

// The outlines' boxes at the layout's pen positions. The drawn bitmaps are
// these outlines rasterized, so their ink differs by antialiasing and the
// pen's rounding to whole pixels, a pixel at most.
zglTRect text_GetInkRect(zglPFont font, const char* text, float scale, float step, uint32_t flags)
{
    if (!text::Usable(font, text, scale))
        return {0, 0, 0, 0};
    const text::Layout& layout = text::BuildLayout(font, text, scale, step, 0);
    const text::Block block = text::PlaceBlock(font, layout, 0, 0, scale, flags);
    const float em = font->Size * scale;
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (size_t li = 0; li < layout.Lines.size(); ++li)
    {
        const text::Line& line = layout.Lines[li];
        float x = text::LineLeft(line, block.Left, block.Width, flags);
        float baseline = text::Baseline(font, block.Top, li, em);
        for (size_t gi = line.First; gi < line.First + line.Count; ++gi)
        {
            const text::Placed& p = layout.Glyphs[gi];
            text::InkBox ink = text::Ink(font, p.Glyph);
            if (!(ink.Right > ink.Left && ink.Top > ink.Bottom))
                continue;
            left = std::min(left, x + p.X + ink.Left * em);
            right = std::max(right, x + p.X + ink.Right * em);
            top = std::min(top, baseline - p.Y - ink.Top * em);
            bottom = std::max(bottom, baseline - p.Y - ink.Bottom * em);
        }
    }
    if (!(right > left))
        return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}
