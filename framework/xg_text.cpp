/*
 * Converts between numbers and text, cuts and measures UTF-8, and takes over strings from the
 * engine. Input that cannot be used gives a plain fallback value, not an error. Utf8Copy leaves
 * the counting of characters to the engine, while Utf8CharBytes checks the bytes itself.
 */
#include "xg_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "zgl_api.h"

std::string IntToText(int32_t value)
{
    return std::to_string(value);
}

int32_t TextToInt(const std::string& text)
{
    // strtoll stops at a zero byte, so "12", a zero byte and "x" would otherwise pass as 12.
    if (text.empty() || text.find('\0') != std::string::npos)
        return 0;
    const char* begin = text.c_str();
    // strtol accepts leading blanks; a number here is only sign and digits.
    if (!(*begin == '-' || *begin == '+' || (*begin >= '0' && *begin <= '9')))
        return 0;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old error would reject a good
    // number.
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    if (errno != 0 || *end != '\0' || end == begin || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(value);
}

std::string FloatToText(float value, int32_t digits)
{
    if (digits < 0)
        digits = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(digits),
                  static_cast<double>(value));
    return buffer;
}

std::string Utf8Copy(const std::string& text, int32_t first, int32_t count)
{
    const int32_t length = zgl::utf8_Length(text.c_str());
    // Raising first does not shorten count: first -1 and count 2 on "abc" give "ab".
    if (first < 1)
        first = 1;
    if (first > length || count < 1)
        return {};
    // Summed in 64 bits because first + INT32_MAX would overflow; with 5 characters and first 4,
    // count becomes 2.
    if (int64_t{first} + count > int64_t{length} + 1) // count may be "all the rest", INT32_MAX
        count = length - first + 1;
    const int32_t from = zgl::utf8_GetShift(text.c_str(), 0, first - 1);
    const int32_t to = zgl::utf8_GetShift(text.c_str(), from, count);
    return text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

std::string TakeEngineText(char* text)
{
    std::string copy = text ? text : "";
    zgl::zgl_FreeMem(text);
    return copy;
}

size_t Utf8CharBytes(const std::string& text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    // Reads past the end give 0, which is no continuation byte, so a character cut short fails the
    // checks below.
    const auto byte = [&](size_t i)
    { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return 1;
    // The second byte's range rules out overlong forms, surrogates and code
    // points beyond U+10FFFF, as the engine's rule does.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    else
        return 1;
    if (byte(pos + 1) < low || byte(pos + 1) > high)
        return 1;
    // E2 82 AC passes and gives 3; E2 82 at the end of the text gives 1.
    for (size_t next = pos + 2; next < pos + length; ++next)
        if ((byte(next) & 0xC0) != 0x80)
            return 1;
    return length;
}
