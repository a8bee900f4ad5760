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
    if (text.empty() || text.find('\0') != std::string::npos)
        return 0;
    const char* begin = text.c_str();
    // strtol accepts leading blanks; a number here is only sign and digits.
    if (!(*begin == '-' || *begin == '+' || (*begin >= '0' && *begin <= '9')))
        return 0;
    char* end = nullptr;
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
    if (first < 1)
        first = 1;
    if (first > length || count < 1)
        return {};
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
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        length = 4;
    else if (lead >= 0xE0)
        length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC0)
        length = 2;
    if (pos + length > text.size())
        return 1;
    for (size_t next = pos + 1; next < pos + length; ++next)
        if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80)
            return 1;
    return length;
}
