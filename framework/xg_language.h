// Which language the game speaks: the one the desktop asks for, as every
// program follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG, or the player's
// choice in OPTIONS; English where no catalogue of the wanted ones is
// installed.
#pragma once

#include <string>
#include <vector>

// The environment's say, as read from it; empty for an unset variable.
struct TLanguageEnvironment
{
    std::string Language, LcAll, LcMessages, Lang;
};
TLanguageEnvironment ReadLanguageEnvironment();

// The catalogue names to try, best first: LANGUAGE's list (even where the
// locale is "C.UTF-8" or not generated, which gettext itself would ignore),
// then the locale's name; each "ll_CC.codeset@modifier" gives ll_CC@modifier,
// ll_CC, ll@modifier and ll. Empty for the plain "C" or "POSIX" locale,
// which asks for the program's own texts.
std::vector<std::string> WantedLanguages(const TLanguageEnvironment& environment);

// The first wanted language that is English ("" then) or has a catalogue
// among `installed`; "" when none has.
std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& installed);

// The folder of the catalogues: KAVELUNE_LOCALE_DIR, else share/locale beside
// the folder of the program (bin/.. as installed and in the build tree).
std::string LocaleFolder(const std::string& executableFolder);
// The languages with a catalogue of the game in `folder`
// (<lang>/LC_MESSAGES/kavelune.mo), sorted.
std::vector<std::string> InstalledLanguages(const std::string& folder);

// The language's name in itself ("Deutsch"); the code for one we do not know.
std::string LanguageName(const std::string& code);

// Binds the domain to `folder` and speaks the language the environment asks for.
void StartTranslations(const std::string& folder);
// Every text from now on in `code` ("" English; "auto" what the environment
// asks for). Returns the language spoken.
std::string UseLanguage(const std::string& code);
// The language spoken now ("" English).
const std::string& SpokenLanguage();
// The languages the player can choose in OPTIONS, English ("en") first, then
// those installed.
std::vector<std::string> ChoosableLanguages();
