// Engine library, internal: fonts and text, shared by text_font.cpp (the
// .zfi reader, FreeType faces, glyph atlases) and text_layout.cpp (lines,
// alignment and the text_* operations).
//
// Units. A font's metrics are kept in ems; `Size` logical pixels make one em
// at scale 1. Layout works in logical pixels (so widths are independent of
// the window), glyphs are rasterized at the size they cover on the real
// screen (Size x scale x render::PixelScale()).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "render.h"
#include "zgl_types.h"

namespace text
{
// How one character of a string is drawn.
struct GlyphRef
{
    uint32_t Glyph = 0; // glyph index in the face
    float OffsetX = 0;  // em, added to the pen position when drawing
    float OffsetY = 0;  // em, upwards
    float Advance = 0;  // em, how far the pen moves afterwards
    bool Mark = false;  // a combining mark: centred on the previous glyph's ink
};

// A contextual adjustment for one code followed by another (a .zfi `pair`):
// the first code's advance, and optionally where the second is drawn and
// with which glyph.
struct Pair
{
    float FirstAdvance = 0; // em
    bool MovesSecond = false;
    float OffsetX = 0, OffsetY = 0, Advance = 0; // em, the second's instead of its own
    bool ReplacesGlyph = false;
    uint32_t Glyph = 0; // glyph index, the second's instead of its own
};
// Key of a pair in zglTFont::Pairs.
inline uint64_t PairKey(uint32_t first, uint32_t second)
{
    return uint64_t(first) << 32 | second;
}

// Extent of a glyph's outline from its pen position, em (Top and Bottom
// upwards from the baseline).
struct InkBox
{
    float Left = 0, Right = 0;
    float Top = 0, Bottom = 0;
};

// A glyph rasterized at one pixel size, placed in an atlas page.
struct CachedGlyph
{
    int Page = -1;         // -1: nothing to draw (blank glyph)
    int Left = 0, Top = 0; // bitmap offset from the pen, real pixels (top is up)
    int Width = 0, Height = 0;
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
};

struct AtlasPage
{
    render::Texture* Texture = nullptr;
    int Side = 0;
    int ShelfX = 0, ShelfY = 0, ShelfHeight = 0; // shelf packing cursor
};

// Every glyph of one font at one rasterized pixel size.
struct Strike
{
    float PixelSize = 0; // real pixels per em
    std::unordered_map<uint32_t, CachedGlyph> Glyphs;
    std::vector<AtlasPage> Pages;
    uint64_t LastUsedMs = 0;
    ~Strike();
};
} // namespace text

// One loaded font; zglPFont points at it.
struct zglTFont
{
    FT_Face Face = nullptr;
    float Size = 16;      // logical pixels per em at scale 1
    float Ascent = 0.9f;  // em above the baseline (line top to baseline)
    float Descent = 0.3f; // em below the baseline
    float LineGap = 0;    // em added between lines
    // Code table: when not empty, each character of a string is looked up here
    // and drawn exactly as recorded, with no shaping.
    std::unordered_map<uint32_t, text::GlyphRef> Codes;
    // Pair adjustments by text::PairKey(first code, second code).
    std::unordered_map<uint64_t, text::Pair> Pairs;
    std::unordered_map<uint32_t, float> Advances;         // per glyph, em (cache)
    std::unordered_map<uint32_t, text::InkBox> Inks;      // per glyph, em (cache)
    std::map<int, std::unique_ptr<text::Strike>> Strikes; // by pixel size x 64
    std::map<int, uint64_t> WantedSince; // sizes asked for but not rasterized yet: first ask, ms

    ~zglTFont();
    float LineHeight() const { return Ascent + Descent + LineGap; }
};

namespace text
{
// True for a font made by font_LoadFromFile and not yet released.
bool IsLive(const zglTFont* font);

// How the character `code` is drawn in `font` (the code table, else the
// face's character map; combining marks flagged).
GlyphRef Lookup(zglTFont* font, uint32_t code);
InkBox Ink(zglTFont* font, uint32_t glyph);

// The strike for a wanted real pixel size per em (quantized so that an
// animated scale reuses a few sizes). Null if the size is too small to draw.
Strike* GetStrike(zglTFont* font, float pixelSize);
// The glyph in the strike, rasterized on first use. Null on failure.
const CachedGlyph* GetGlyph(zglTFont* font, Strike* strike, uint32_t glyph);
// The pixel size a wanted size is rasterized at.
float QuantizePixelSize(float pixelSize);

// Parses a .zfi description. On success fills `font` (size, metrics, code
// table) and `ttfPath` (resolved against `folder`). False on any error.
struct ZfiGlyph
{
    uint32_t Code = 0;
    std::string Glyph; // "name", "#index" or "U+XXXX"
    float OffsetX = 0, OffsetY = 0, Advance = 0;
    bool HasMetrics = false;
};
struct ZfiPair
{
    Pair Spacing;      // Glyph not resolved yet
    std::string Glyph; // empty, or the second's glyph as in ZfiGlyph
};
struct ZfiDescription
{
    std::string TrueType;
    float Size = 0;
    bool HasAscent = false, HasDescent = false;
    float Ascent = 0, Descent = 0, LineGap = 0;
    std::vector<ZfiGlyph> Map;
    std::unordered_map<uint64_t, ZfiPair> Pairs; // by PairKey
};
bool ParseZfi(const std::string& source, ZfiDescription& out);
// "U+XXXX" as a code point.
bool ParseCodepoint(const std::string& word, uint32_t& out);

// Decodes one UTF-8 character at text[*pos], advancing *pos; a bad byte is
// one character U+FFFD.
uint32_t NextCodepoint(const char* text, size_t* pos);
} // namespace text
