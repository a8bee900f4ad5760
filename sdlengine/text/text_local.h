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
#include <string_view>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H

#include "render/render.h"
#include "zgl_types.h"

namespace text
{
// How one character is drawn by a font without a code table (the face's
// character map).
struct GlyphRef
{
    uint32_t Glyph = 0; // glyph index in the face
    float Advance = 0;  // em, how far the pen moves afterwards
};

// A font's own code (one stored character a glyph, in visual order) read as
// logical Unicode: the .zfi `unicode`, `spacer` and `digit` statements.
struct CodeTable
{
    std::unordered_map<uint32_t, std::u32string> Single; // code -> Unicode
    std::map<std::u32string, std::u32string> Sequences;  // two or more codes -> Unicode
    size_t LongestSequence = 0;
    std::u32string Spacers;                        // codes dropped before a dependent sign
    std::unordered_map<uint32_t, uint32_t> Digits; // code -> Unicode beside another digit
    bool Empty() const { return Single.empty() && Sequences.empty(); }
};

// Converts codes to logical Unicode: sequences and single codes by the table
// (a code not in it stands for itself), then each syllable's pre-base vowel
// and medial ra after its consonant and its signs in the encoding's order.
// source[i] is the index of the code unicode[i] came from; a syllable's
// characters all carry the index of its first code.
void CodesToUnicode(const CodeTable& table, const std::u32string& codes, std::u32string& unicode,
                    std::vector<uint32_t>& source);

// One glyph of a shaped text, em; the pen moves by Advance after it.
struct ShapedGlyph
{
    uint32_t Glyph = 0;
    float OffsetX = 0, OffsetY = 0; // from the pen, right and up
    float Advance = 0;
    uint32_t Cluster = 0; // index of the first code of its cluster
};

// Hash of a text, so that a const char* finds its entry without a copy.
struct TextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A whole text shaped once, at one em; layouts scale it.
struct ShapedText
{
    std::u32string Codes;            // the text's characters as decoded
    std::vector<uint8_t> Breakable;  // per code: a word space a line may break at
    std::vector<ShapedGlyph> Glyphs; // clusters never decrease
};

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
    uint64_t Serial = 0; // unique among every strike made (text_layout's cache)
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
    uint64_t Serial = 0; // unique among every font loaded (text_layout's cache)
    FT_Face Face = nullptr;
    // A face with a code table: its file read whole, which FreeType and
    // HarfBuzz both read. Any other face: FreeType reads its file as it
    // needs it, through FaceStream, and holds only what it asked for.
    std::string FaceFile;
    std::unique_ptr<FT_StreamRec> FaceStream; // outlives Face
    float Size = 16;                          // logical pixels per em at scale 1
    float Ascent = 0.9f;                      // em above the baseline (line top to baseline)
    float Descent = 0.3f;                     // em below the baseline
    float LineGap = 0;                        // em added between lines
    // Code table: when not empty, strings are in the font's own code, read as
    // Unicode and shaped by HarfBuzz in the face (Shaper).
    text::CodeTable Table;
    hb_font_t* Shaper = nullptr;
    // Every text shaped so far, by its bytes (bounded, see text::Shape).
    std::unordered_map<std::string, text::ShapedText, text::TextHash, std::equal_to<>> Shaped;
    std::unordered_map<uint32_t, float> Advances;         // per glyph, em (cache)
    std::unordered_map<uint32_t, text::InkBox> Inks;      // per glyph, em (cache)
    std::map<int, std::unique_ptr<text::Strike>> Strikes; // by pixel size x 64
    // Sizes asked for but not rasterized yet: since when (ms), and whether
    // they came as sizes passing in an animation (see GetStrike).
    struct Wanted
    {
        uint64_t SinceMs;
        bool Passing;
    };
    std::map<int, Wanted> WantedSizes;
    uint64_t SweptMs = 0; // when idle strikes were last looked for
    // The last two frame lists that asked for a size not held.
    int64_t NewSizeList = -1, EarlierNewSizeList = -1;

    ~zglTFont();
    float LineHeight() const { return Ascent + Descent + LineGap; }
};

namespace text
{
// True for a font made by font_LoadFromFile and not yet released.
bool IsLive(const zglTFont* font);

// How the character `code` is drawn by the face's character map (combining
// marks flagged).
GlyphRef Lookup(zglTFont* font, uint32_t code);
// The glyphs of `text`: converted and shaped for a font with a code table,
// else one glyph a character with combining marks centred on their base.
// Shaped once per text and kept; valid until the font is released.
const ShapedText& Shape(zglTFont* font, std::string_view text);
InkBox Ink(zglTFont* font, uint32_t glyph);
// A number never given before, for fonts and strikes.
uint64_t NewSerial();
// Lets go of the texts kept from the last frame (text_layout.cpp), the
// layout's scratch (text_lines.cpp) and the shaping's buffer
// (text_shape.cpp), at Shutdown.
void ShutdownLayout();
void ShutdownLines();
void ShutdownShaping();

// A text laid out in lines (text_lines.cpp), in logical pixels.
struct Placed
{
    uint32_t Glyph;
    float X; // logical px from the line's start
    float Y; // logical px above the baseline
};

struct Line
{
    size_t First = 0, Count = 0; // range in Layout::Glyphs
    float Width = 0;
};

struct Layout
{
    std::vector<Placed> Glyphs;
    std::vector<Line> Lines;
    float Width = 0; // widest line
};

// Lines of `text`; wrapWidth > 0 breaks lines at word spaces to fit, never
// inside a word. Lays out into one layout kept from call to call, so that
// drawing the same texts every frame allocates nothing once warm; valid
// until the next call.
const Layout& BuildLayout(zglTFont* font, const char* text, float scale, float step,
                          float wrapWidth);

// The strike for a wanted real pixel size per em (quantized so that an
// animated scale reuses a few sizes). Null if the size is too small to draw.
Strike* GetStrike(zglTFont* font, float pixelSize);
// The glyph in the strike, rasterized on first use. Null on failure.
const CachedGlyph* GetGlyph(zglTFont* font, Strike* strike, uint32_t glyph);
// GetGlyph's calls since the library started (the tests' hook).
int64_t GlyphLookups();
// Opens the font's face from its file (at most maxBytes), read as FreeType
// needs it, into font->Face and font->FaceStream; false when the file
// cannot be opened or is no face.
bool OpenStreamedFace(FT_Library library, zglTFont* font, const std::string& path, size_t maxBytes);
// The pixel size a wanted size is rasterized at.
float QuantizePixelSize(float pixelSize);

// Parses a .zfi description. On success fills `out` (face, size, metrics,
// code table). False on any error.
struct ZfiDescription
{
    std::string TrueType;
    float Size = 0;
    bool HasAscent = false, HasDescent = false;
    float Ascent = 0, Descent = 0, LineGap = 0;
    CodeTable Table;
};
bool ParseZfi(const std::string& source, ZfiDescription& out);
// "U+XXXX" as a code point.
bool ParseCodepoint(const std::string& word, uint32_t& out);

} // namespace text
