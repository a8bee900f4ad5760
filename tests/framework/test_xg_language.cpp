// Which language the game speaks: the environment's say as every desktop
// program reads it, the catalogues installed, and gettext really answering
// from a catalogue compiled for the test, in the situations a machine puts
// it in (the locale generated or not, the "C.UTF-8" locale with LANGUAGE).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "xg_i18n.h"
#include "xg_language.h"

namespace
{
using Codes = std::vector<std::string>;

TEST(Language, WantedLanguagesFollowTheDesktopsRules)
{
    struct Case
    {
        TLanguageEnvironment Environment; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Codes Wanted;
    };
    const Case cases[] = {
        {{"", "", "", "de_DE.UTF-8"}, {"de_DE", "de"}},
        {{"", "", "es_ES.UTF-8", "fr_FR.UTF-8"}, {"es_ES", "es"}},
        {{"", "ru_RU.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8"}, {"ru_RU", "ru"}},
        {{"fr:de", "", "", "en_US.UTF-8"}, {"fr", "de", "en_US", "en"}},
        {{"fr_CA:fr", "", "", "fr_FR.UTF-8"}, {"fr_CA", "fr", "fr_FR"}},
        // glibc ignores LANGUAGE in the "C" locale; a machine set to C.UTF-8,
        // or with nothing set, asks for the language LANGUAGE names.
        {{"de", "", "", "C.UTF-8"}, {"de"}},
        {{"de", "C.utf8", "", ""}, {"de"}},
        {{"de", "", "", ""}, {"de"}},
        {{"::ru::", "", "", ""}, {"ru"}},
        // "C" said outright asks for the program's own words.
        {{"de", "", "", "C"}, {}},
        {{"de", "POSIX", "", "fr_FR.UTF-8"}, {}},
        {{"", "", "", "C.UTF-8"}, {}},
        {{"", "", "", ""}, {}},
        {{"", "", "", "de_AT.UTF-8@euro"}, {"de_AT@euro", "de_AT", "de@euro", "de"}},
        {{"", "", "", "sr_RS@latin"}, {"sr_RS@latin", "sr_RS", "sr@latin", "sr"}},
    };
    for (const Case& c : cases)
    {
        const TLanguageEnvironment& e = c.Environment;
        EXPECT_EQ(WantedLanguages(e), c.Wanted)
            << "LANGUAGE=" << e.Language << " LC_ALL=" << e.LcAll << " LC_MESSAGES=" << e.LcMessages
            << " LANG=" << e.Lang;
    }
}

TEST(Language, TheFirstWantedLanguageWithACatalogueOrEnglishIsSpoken)
{
    const Codes four = {"de", "es", "fr", "ru"};
    struct Case
    {
        Codes Wanted, Installed;
        const char* Spoken;
    };
    const Case cases[] = {
        {{"de_DE", "de"}, four, "de"},
        {{"pt_BR", "pt", "es"}, four, "es"},
        {{"en_GB", "en", "de"}, four, ""}, // English before German: English
        {{"it"}, four, ""},
        {{}, four, ""},
        {{"de_DE", "de"}, {}, ""}, // no catalogue at all
        {{"pt_BR", "pt"}, {"pt", "pt_BR"}, "pt_BR"},
        {{"fr_CA", "fr"}, {"fr"}, "fr"},
    };
    for (const Case& c : cases)
    {
        std::string wanted;
        for (const std::string& code : c.Wanted)
            wanted += code + " ";
        EXPECT_EQ(ChooseLanguage(c.Wanted, c.Installed), c.Spoken) << wanted;
    }
}

TEST(Language, EachLanguageIsNamedInItself)
{
    const std::pair<const char*, const char*> cases[] = {
        {"en", "English"},  {"de", "Deutsch"}, {"es", "Español"},
        {"fr", "Français"}, {"ru", "Русский"}, {"xx", "xx"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(LanguageName(code), name) << code;
}

// [SECTION] Catalogues on disk

// A temporary folder, removed with what it holds.
struct TTempFolder
{
    std::string Path;
    TTempFolder()
    {
        char name[] = "/tmp/kavelune-lang.XXXXXX";
        Path = mkdtemp(name) ? name : "";
    }
    ~TTempFolder() { std::system(("rm -rf '" + Path + "'").c_str()); }
};

// po/<lang>.po compiled by msgfmt into folder/<lang>/LC_MESSAGES/kavelune.mo,
// translating PLAY and the switch's ON.
void Compile(const std::string& folder, const std::string& lang, const std::string& play)
{
    const std::string messages = folder + "/" + lang + "/LC_MESSAGES";
    ASSERT_EQ(std::system(("mkdir -p '" + messages + "'").c_str()), 0);
    std::ofstream(messages + "/kavelune.po")
        << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        << "msgid \"PLAY\"\nmsgstr \"" << play << "\"\n\n"
        << "msgctxt \"switch\"\nmsgid \"ON\"\nmsgstr \"" << lang << "-ON\"\n\n"
        << "#, c-format\nmsgid \"%1$d right of %2$d\"\nmsgstr \"%2$d: %1$d\"\n";
    ASSERT_EQ(std::system(("msgfmt --check -o '" + messages + "/kavelune.mo' '" + messages +
                           "/kavelune.po'")
                              .c_str()),
              0)
        << "msgfmt (the gettext package) is needed";
}

TEST(Language, InstalledLanguagesAreTheFoldersWithOurCatalogue)
{
    TTempFolder folder;
    Compile(folder.Path, "fr", "JOUER");
    Compile(folder.Path, "de", "SPIELEN");
    ASSERT_EQ(std::system(("mkdir -p '" + folder.Path + "/es/LC_MESSAGES' '" + folder.Path +
                           "/ru/LC_MESSAGES/kavelune.mo'")
                              .c_str()),
              0);
    std::ofstream(folder.Path + "/es/LC_MESSAGES/other.mo") << "another program's";
    EXPECT_EQ(InstalledLanguages(folder.Path), (Codes{"de", "fr"}))
        << "es holds another program's catalogue, ru a folder in the catalogue's place";
    EXPECT_EQ(InstalledLanguages(folder.Path + "/missing"), Codes{});
}

TEST(Language, TheCataloguesLieBesideTheProgramsFolder)
{
    unsetenv("KAVELUNE_LOCALE_DIR");
    EXPECT_EQ(LocaleFolder("/usr/bin/"), "/usr/share/locale");
    EXPECT_EQ(LocaleFolder("/home/a/kavelune/build/bin"), "/home/a/kavelune/build/share/locale");
    setenv("KAVELUNE_LOCALE_DIR", "/opt/test/locale", 1);
    EXPECT_EQ(LocaleFolder("/usr/bin/"), "/opt/test/locale");
    unsetenv("KAVELUNE_LOCALE_DIR");
}

// The environment's language variables set for one case, and put back.
class TLanguageScope
{
  public:
    TLanguageScope()
    {
        for (const char* name : Names)
        {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~TLanguageScope()
    {
        for (size_t i = 0; i < std::size(Names); ++i)
            saved_[i] ? setenv(Names[i], saved_[i]->c_str(), 1) : unsetenv(Names[i]);
        StartTranslations("/nonexistent"); // English again for what follows
    }
    void Set(const TLanguageEnvironment& e)
    {
        const std::string values[] = {e.Language, e.LcAll, e.LcMessages, e.Lang};
        for (size_t i = 0; i < std::size(Names); ++i)
            values[i].empty() ? unsetenv(Names[i]) : setenv(Names[i], values[i].c_str(), 1);
    }

  private:
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(Language, GettextAnswersInTheLanguageTheEnvironmentAsksFor)
{
    TTempFolder folder;
    Compile(folder.Path, "de", "SPIELEN");
    Compile(folder.Path, "fr", "JOUER");
    TLanguageScope scope;
    struct Case
    {
        TLanguageEnvironment Environment;
        const char* Play;
    };
    const Case cases[] = {
        {{"", "", "", "de_DE.UTF-8"}, "SPIELEN"},
        // A locale no machine generates: the catalogue is still there.
        {{"", "", "", "fr_XX.UTF-8"}, "JOUER"},
        {{"de", "", "", "C.UTF-8"}, "SPIELEN"},
        {{"de", "", "", ""}, "SPIELEN"},
        {{"it:fr", "", "", "de_DE.UTF-8"}, "JOUER"},
        {{"", "fr_FR.UTF-8", "", "de_DE.UTF-8"}, "JOUER"},
        {{"", "", "fr_BE.UTF-8", "de_DE.UTF-8"}, "JOUER"},
        {{"de", "", "", "C"}, "PLAY"},
        {{"", "", "", "it_IT.UTF-8"}, "PLAY"},
        {{"en:de", "", "", "de_DE.UTF-8"}, "PLAY"},
    };
    for (const Case& c : cases)
    {
        scope.Set(c.Environment);
        std::setlocale(LC_MESSAGES, "C"); // as a program starts
        StartTranslations(folder.Path);
        const TLanguageEnvironment& e = c.Environment;
        EXPECT_STREQ(Tr("PLAY"), c.Play) << "LANGUAGE=" << e.Language << " LC_ALL=" << e.LcAll
                                         << " LC_MESSAGES=" << e.LcMessages << " LANG=" << e.Lang;
    }
}

TEST(Language, ASwitchChangesEveryTextAtOnce)
{
    TTempFolder folder;
    Compile(folder.Path, "de", "SPIELEN");
    Compile(folder.Path, "fr", "JOUER");
    TLanguageScope scope;
    scope.Set({"", "", "", "de_DE.UTF-8"});
    StartTranslations(folder.Path);
    EXPECT_EQ(SpokenLanguage(), "de");
    EXPECT_STREQ(Tr("PLAY"), "SPIELEN");
    EXPECT_STREQ(TrC("switch", "ON"), "de-ON");
    EXPECT_STREQ(TrC("mode", "ON"), "ON") << "another context is another message";
    EXPECT_EQ(Format(Tr("%1$d right of %2$d"), 3, 20), "20: 3") << "the order is the translation's";

    struct Step
    {
        const char* Choice;
        const char* Spoken;
        const char* Play;
    };
    const Step steps[] = {
        {"fr", "fr", "JOUER"}, {"en", "", "PLAY"},    {"auto", "de", "SPIELEN"},
        {"it", "", "PLAY"},    {"fr", "fr", "JOUER"}, {"", "de", "SPIELEN"},
    };
    for (const Step& step : steps)
    {
        EXPECT_EQ(UseLanguage(step.Choice), step.Spoken) << step.Choice;
        EXPECT_STREQ(Tr("PLAY"), step.Play) << "after choosing " << step.Choice;
    }
    EXPECT_EQ(ChoosableLanguages(), (Codes{"en", "de", "fr"}));
}

TEST(Language, WithoutCataloguesEverythingIsEnglish)
{
    TLanguageScope scope;
    scope.Set({"de", "", "", "de_DE.UTF-8"});
    StartTranslations("/nonexistent");
    EXPECT_EQ(SpokenLanguage(), "");
    EXPECT_STREQ(Tr("PLAY"), "PLAY");
    EXPECT_STREQ(TrC("switch", "ON"), "ON");
    EXPECT_STREQ(Tr(""), "") << "not the catalogue's header";
    EXPECT_EQ(ChoosableLanguages(), Codes{"en"});
}
} // namespace
