#include "xg_i18n.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <libintl.h>

namespace
{
constexpr const char* Domain = "kavelune";
} // namespace

const char* Tr(const char* msgid)
{
    if (msgid == nullptr || *msgid == '\0')
        return ""; // gettext("") is the catalogue's header
    return dgettext(Domain, msgid);
}

const char* TrC(const char* context, const char* msgid)
{
    if (msgid == nullptr || *msgid == '\0')
        return "";
    if (context == nullptr)
        return Tr(msgid);
    // The catalogue keys a text with a context as "context\4text".
    std::string key = std::string(context) + '\004' + msgid;
    const char* translated = dgettext(Domain, key.c_str());
    // gettext hands back its argument when there is no translation: ours is
    // a temporary, so answer with the caller's text then.
    return translated == key.c_str() || std::strcmp(translated, key.c_str()) == 0 ? msgid
                                                                                  : translated;
}

const char* TrC(const TMessage& message)
{
    return TrC(message.Context, message.Id);
}

const char* TrN(const char* singular, const char* plural, unsigned long n)
{
    return dngettext(Domain, singular, plural, n);
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0)
    {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return text;
}
