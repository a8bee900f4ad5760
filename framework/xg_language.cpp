#include "xg_language.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <dirent.h>
#include <libintl.h>
#include <sys/stat.h>

namespace
{
constexpr const char* Domain = "kavelune";

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> Split(const std::string& list, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= list.size())
    {
        const size_t end = std::min(list.find(separator, from), list.size());
        if (end > from)
            parts.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return parts;
}

bool IsPlainC(const std::string& locale)
{
    return locale == "C" || locale == "POSIX";
}

bool IsCLocale(const std::string& locale)
{
    return IsPlainC(locale) || locale.rfind("C.", 0) == 0;
}

// "de_AT.UTF-8@euro" -> de_AT@euro, de_AT, de@euro, de.
void AddVariants(const std::string& locale, std::vector<std::string>& out)
{
    if (locale.empty() || IsCLocale(locale))
        return;
    std::string name = locale, modifier;
    const size_t at = name.find('@');
    if (at != std::string::npos)
        modifier = name.substr(at), name.resize(at);
    const size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.resize(dot);
    const std::string language = name.substr(0, name.find('_'));
    for (const std::string& variant : {name + modifier, name, language + modifier, language})
        if (!variant.empty() && std::find(out.begin(), out.end(), variant) == out.end())
            out.push_back(variant);
}

struct TState
{
    std::string Folder;
    std::string Spoken;
    // As the desktop started us: UseLanguage sets LANGUAGE for gettext.
    TLanguageEnvironment Desktop;
};

TState& State()
{
    static TState state;
    return state;
}

bool IsEnglish(const std::string& code)
{
    return code == "en" || code.rfind("en_", 0) == 0 || code.rfind("en@", 0) == 0;
}
} // namespace

TLanguageEnvironment ReadLanguageEnvironment()
{
    return {Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")};
}

std::vector<std::string> WantedLanguages(const TLanguageEnvironment& environment)
{
    // The locale of messages: the first of LC_ALL, LC_MESSAGES, LANG that is set.
    std::string locale = environment.LcAll;
    if (locale.empty())
        locale = environment.LcMessages;
    if (locale.empty())
        locale = environment.Lang;
    std::vector<std::string> wanted;
    // "C" said outright asks for the program's own texts, whatever LANGUAGE says.
    if (IsPlainC(locale))
        return wanted;
    for (const std::string& entry : Split(environment.Language, ':'))
        AddVariants(entry, wanted);
    AddVariants(locale, wanted);
    return wanted;
}

std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& installed)
{
    for (const std::string& code : wanted)
    {
        if (IsEnglish(code))
            return "";
        if (std::find(installed.begin(), installed.end(), code) != installed.end())
            return code;
    }
    return "";
}

std::string LocaleFolder(const std::string& executableFolder)
{
    const std::string chosen = Env("KAVELUNE_LOCALE_DIR");
    if (!chosen.empty())
        return chosen;
    std::string folder = executableFolder;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    return (slash == std::string::npos ? std::string(".") : folder.substr(0, slash)) +
           "/share/locale";
}

std::vector<std::string> InstalledLanguages(const std::string& folder)
{
    std::vector<std::string> languages;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return languages;
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        struct stat info;
        const std::string catalogue = folder + "/" + name + "/LC_MESSAGES/" + Domain + ".mo";
        if (stat(catalogue.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            languages.push_back(name);
    }
    closedir(dir);
    std::sort(languages.begin(), languages.end());
    return languages;
}

std::string LanguageName(const std::string& code)
{
    struct TName
    {
        const char* Code;
        const char* Name;
    };
    static const TName names[] = {
        {"en", "English"},  {"de", "Deutsch"}, {"es", "Español"},
        {"fr", "Français"}, {"ru", "Русский"},
    };
    for (const TName& name : names)
        if (code == name.Code)
            return name.Name;
    return code;
}

void StartTranslations(const std::string& folder)
{
    State().Folder = folder;
    State().Desktop = ReadLanguageEnvironment();
    // Only the messages follow the locale: numbers in the files keep their dot.
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(Domain, folder.c_str());
    bind_textdomain_codeset(Domain, "UTF-8");
    textdomain(Domain);
    UseLanguage("auto");
}

std::string UseLanguage(const std::string& code)
{
    TState& state = State();
    const std::vector<std::string> installed = InstalledLanguages(state.Folder);
    std::string spoken;
    if (code == "auto" || code.empty())
        spoken = ChooseLanguage(WantedLanguages(state.Desktop), installed);
    else
        spoken = ChooseLanguage({code}, installed);
    state.Spoken = spoken;
    // gettext reads LANGUAGE before the locale; it ignores LANGUAGE only in the
    // "C" locale, which a machine without the wanted locale generated falls
    // back to: the built-in C.UTF-8 is not "C" and takes the catalogue.
    if (spoken.empty())
        setenv("LANGUAGE", "en", 1);
    else
        setenv("LANGUAGE", spoken.c_str(), 1);
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!spoken.empty() && (!messages || IsPlainC(messages)))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    // Makes gettext forget the texts it looked up in the language before.
    textdomain(Domain);
    return spoken;
}

const std::string& SpokenLanguage()
{
    return State().Spoken;
}

std::vector<std::string> ChoosableLanguages()
{
    std::vector<std::string> languages{"en"};
    for (const std::string& code : InstalledLanguages(State().Folder))
        if (!IsEnglish(code))
            languages.push_back(code);
    return languages;
}
