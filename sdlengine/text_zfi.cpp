// Engine library: the .zfi font description reader and the UTF-8 decoder
// of the text module.
//
// The .zfi format (UTF-8 text, one statement a line, '#' starts a comment line):
//   zfi 1                         first statement, the format version
//   truetype <file>               the face, relative to the .zfi's folder
//   size <pixels>                 logical pixels per em at scale 1
//   ascent <n> / descent <n>      optional, 1/1000 em: line top to baseline,
//   linegap <n>                   baseline to line bottom, extra line spacing
//                                 (default: the face's own)
//   glyph U+XXXX <glyph> [dx dy advance]
//                                 a code table entry: the character is drawn
//                                 as <glyph> (a glyph name, #index, or U+XXXX
//                                 through the face's character map), moved by
//                                 dx (right) and dy (up), then the pen moves
//                                 by advance; all 1/1000 em, signed. Without
//                                 the numbers: no offset, the glyph's advance.
//                                 Every metric lies within 10 em either way.
//   pair U+XXXX U+YYYY <advance> [dx dy advance [glyph]]
//                                 where X is directly followed by Y (on one
//                                 line), X's pen moves by <advance> instead of
//                                 its own, and with the three numbers Y is
//                                 drawn moved by dx, dy with that advance
//                                 instead of its own; 1/1000 em, signed. With
//                                 <glyph> (written as in `glyph`), Y is drawn
//                                 as that glyph instead of its own. A font's
//                                 contextual spacing and forms, like kerning
//                                 and contextual alternates.
// With a code table, a character not in it falls back to the face's map.
// Any malformed line, unknown glyph or unreadable face makes the load fail.
#include <charconv>
#include <cmath>

#include "text_internal.h"

namespace text
{
// [SECTION] UTF-8
uint32_t NextCodepoint(const char* s, size_t* pos)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s) + *pos;
    unsigned char b = p[0];
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    uint32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (int i = 1; i < length; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
        {
            length = 0;
            break;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (length == 0)
    {
        *pos += 1;
        return 0xFFFD;
    }
    *pos += size_t(length);
    return c;
}

// [SECTION] .zfi parsing
namespace
{
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseNumber(const std::string& word, float& out)
{
    const char* end = word.data() + word.size();
    auto result = std::from_chars(word.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// A metric in 1/1000 em. Real fonts stay well within 10 em; anything beyond
// is a damaged file, whose sizes would overflow the layout and the atlas.
bool ParseMetric(const std::string& word, float& out)
{
    return ParseNumber(word, out) && std::fabs(out) <= 10000;
}

} // namespace

bool ParseCodepoint(const std::string& word, uint32_t& out)
{
    if (word.size() < 3 || word[0] != 'U' || word[1] != '+')
        return false;
    const char* end = word.data() + word.size();
    auto result = std::from_chars(word.data() + 2, end, out, 16);
    return result.ec == std::errc() && result.ptr == end && out <= 0x10FFFF;
}
bool ParseZfi(const std::string& source, ZfiDescription& out)
{
    bool sawHeader = false;
    size_t start = 0;
    while (start <= source.size())
    {
        size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> w = SplitWords(line);
        if (w.empty() || w[0][0] == '#')
            continue;
        const std::string& key = w[0];
        if (!sawHeader)
        {
            if (key != "zfi" || w.size() != 2 || w[1] != "1")
                return false;
            sawHeader = true;
            continue;
        }
        float value = 0;
        if (key == "truetype" && w.size() == 2)
            out.TrueType = w[1];
        else if (key == "size" && w.size() == 2 && ParseNumber(w[1], value) && value > 0 &&
                 value <= 1000)
            out.Size = value;
        else if (key == "ascent" && w.size() == 2 && ParseMetric(w[1], value))
            out.HasAscent = true, out.Ascent = value / 1000;
        else if (key == "descent" && w.size() == 2 && ParseMetric(w[1], value))
            out.HasDescent = true, out.Descent = value / 1000;
        else if (key == "linegap" && w.size() == 2 && ParseMetric(w[1], value))
            out.LineGap = value / 1000;
        else if (key == "glyph" && (w.size() == 3 || w.size() == 6))
        {
            ZfiGlyph g;
            if (!ParseCodepoint(w[1], g.Code))
                return false;
            g.Glyph = w[2];
            if (w.size() == 6)
            {
                if (!ParseMetric(w[3], g.OffsetX) || !ParseMetric(w[4], g.OffsetY) ||
                    !ParseMetric(w[5], g.Advance))
                    return false;
                g.OffsetX /= 1000, g.OffsetY /= 1000, g.Advance /= 1000;
                g.HasMetrics = true;
            }
            out.Map.push_back(g);
        }
        else if (key == "pair" && (w.size() == 4 || w.size() == 7 || w.size() == 8))
        {
            uint32_t first = 0, second = 0;
            ZfiPair entry;
            Pair& p = entry.Spacing;
            if (!ParseCodepoint(w[1], first) || !ParseCodepoint(w[2], second) ||
                !ParseMetric(w[3], p.FirstAdvance))
                return false;
            p.FirstAdvance /= 1000;
            if (w.size() >= 7)
            {
                if (!ParseMetric(w[4], p.OffsetX) || !ParseMetric(w[5], p.OffsetY) ||
                    !ParseMetric(w[6], p.Advance))
                    return false;
                p.OffsetX /= 1000, p.OffsetY /= 1000, p.Advance /= 1000;
                p.MovesSecond = true;
            }
            if (w.size() == 8)
                entry.Glyph = w[7];
            out.Pairs[PairKey(first, second)] = entry;
        }
        else
            return false;
        if (end == source.size())
            break;
    }
    return sawHeader && !out.TrueType.empty() && out.Size > 0 && out.Ascent + out.Descent >= 0;
}

} // namespace text
