// Engine library: a text's lines laid out (see BuildLayout in text_local.h).
//
// Layout is in logical pixels: one em is font Size x scale. Lines break at
// CR LF (also a lone CR or LF) and, when a wrap width is given, between
// words. `step` is extra space, in logical pixels at scale 1 (so it is
// multiplied by the scale like everything else), put between two spacing
// glyphs of a line: after each glyph but the last, never inside a cluster (a
// glyph and the marks that sit on it, a shaped syllable). Widths are pen
// advances, so ink may reach a little beyond them (side bearings, marks). A
// font with a code table is laid out from its shaped glyphs
// (text_shape.cpp), one cluster never split.
#include <algorithm>
#include <string>

#include "text_local.h"

namespace text
{
namespace
{
Layout g_built; // BuildLayout's, so that a warm frame allocates nothing

// Lays out the glyphs [first, last) of a shaped text as one line appended
// to `out` (null: only measured). Returns the line's width. The step goes
// before each cluster that moves the pen, except the line's first.
float PlaceLine(zglTFont* font, const ShapedText& shaped, size_t first, size_t last, float scale,
                float step, Layout* out)
{
    const float em = font->Size * scale;
    Line line;
    line.First = out ? out->Glyphs.size() : 0;
    float pen = 0;
    bool anySpacing = false;
    for (size_t i = first; i < last; ++i)
    {
        const ShapedGlyph& g = shaped.Glyphs[i];
        const bool newCluster = i == first || g.Cluster != shaped.Glyphs[i - 1].Cluster;
        if (g.Advance > 0 && anySpacing && newCluster)
            pen += step * scale;
        if (out)
            out->Glyphs.push_back({g.Glyph, pen + g.OffsetX * em, g.OffsetY * em});
        pen += g.Advance * em;
        anySpacing = anySpacing || g.Advance > 0;
    }
    line.Width = pen;
    if (out)
    {
        line.Count = out->Glyphs.size() - line.First;
        out->Lines.push_back(line);
        out->Width = std::max(out->Width, pen);
    }
    return pen;
}

// The first glyph of a shaped text whose cluster starts at or after `code`.
size_t GlyphAt(const ShapedText& shaped, size_t code)
{
    auto it = std::lower_bound(shaped.Glyphs.begin(), shaped.Glyphs.end(), code,
                               [](const ShapedGlyph& g, size_t c) { return g.Cluster < c; });
    return size_t(it - shaped.Glyphs.begin());
}

// Width of the codes [from, to) as one line.
float Width(zglTFont* font, const ShapedText& shaped, size_t from, size_t to, float scale,
            float step)
{
    return PlaceLine(font, shaped, GlyphAt(shaped, from), GlyphAt(shaped, to), scale, step,
                     nullptr);
}

} // namespace

const Layout& BuildLayout(zglTFont* font, const char* text, float scale, float step,
                          float wrapWidth)
{
    Layout& out = g_built;
    out.Glyphs.clear();
    out.Lines.clear();
    out.Width = 0;
    const ShapedText& shaped = Shape(font, text);
    const std::u32string& codes = shaped.Codes;
    auto place = [&](size_t from, size_t to)
    { PlaceLine(font, shaped, GlyphAt(shaped, from), GlyphAt(shaped, to), scale, step, &out); };
    size_t start = 0;
    for (size_t i = 0; i <= codes.size(); ++i)
    {
        bool hardBreak = i == codes.size() || codes[i] == '\r' || codes[i] == '\n';
        if (!hardBreak)
            continue;
        size_t end = i;
        size_t from = start;
        while (wrapWidth > 0 && from < end)
        {
            // Greedy: as many words as fit, at least one.
            size_t cut = end;
            if (Width(font, shaped, from, end, scale, step) > wrapWidth)
            {
                size_t fit = from;
                for (size_t s = from + 1; s < end; ++s)
                    if (shaped.Breakable[s])
                    {
                        if (Width(font, shaped, from, s, scale, step) > wrapWidth)
                            break;
                        fit = s;
                    }
                if (fit == from) // the first word alone is too wide
                    while (fit < end && !(shaped.Breakable[fit] && fit > from))
                        ++fit;
                cut = fit;
            }
            if (cut >= end)
                break;
            place(from, cut);
            from = cut + 1; // the space at the break is dropped
        }
        place(from, end);
        if (i < codes.size() && codes[i] == '\r' && i + 1 < codes.size() && codes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return out;
}

void ShutdownLines()
{
    g_built = {};
}
} // namespace text
