// Engine library, tests' build only: what the text module reads a font's code as.
#include "engine_testing.h"
#include "files/files.h"
#include "text/text_local.h"

int64_t zgl_testing_GlyphLookups(void)
{
    return text::GlyphLookups();
}

int zgl_testing_FontUnicode(zglPFont font, const char* text, uint32_t* out, int capacity)
{
    if (!text::IsLive(font) || font->Table.Empty() || !text)
        return 0;
    std::u32string codes, unicode;
    for (size_t pos = 0; text[pos];)
        codes.push_back(utf8::Next(text, &pos));
    std::vector<uint32_t> source;
    text::CodesToUnicode(font->Table, codes, unicode, source);
    for (size_t i = 0; i < unicode.size() && int(i) < capacity; ++i)
        out[i] = unicode[i];
    return int(unicode.size());
}
