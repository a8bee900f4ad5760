// The LANGUAGE entry of OPTIONS: AUTO (the language the desktop asks for),
// then English and each language whose catalogue is installed, by its own
// name. A choice takes effect at once, on every text.
#include <algorithm>

#include "burmaclass.h"
#include "res1.h"
#include "xg_i18n.h"
#include "xg_language.h"

void TBurmeseClass::NextLanguageOption()
{
    std::vector<std::string> order{""}; // AUTO first
    for (const std::string& code : ChoosableLanguages())
        order.push_back(code);
    const auto at = std::find(order.begin(), order.end(), LanguageChoice);
    LanguageChoice = at == order.end() || at + 1 == order.end() ? order.front() : *(at + 1);
    ApplyLanguage();
    SaveSettings();
}

void TBurmeseClass::ApplyLanguage()
{
    UseLanguage(LanguageChoice.empty() ? "auto" : LanguageChoice);
    HiscoreEdit->PlayerTxt = GetText(txtEnterName);
    if (ConfigMenu->Visible())
        BeforeShowOptions();
    if (OnLanguageChanged)
        OnLanguageChanged();
}

void TBurmeseClass::UpdateLanguageOption()
{
    const std::string name = LanguageChoice.empty()
                                 // TRANSLATORS: LANGUAGE in OPTIONS: the language the
                                 // desktop asks for.
                                 ? std::string(TrC("language", "AUTO"))
                                 : LanguageName(LanguageChoice);
    // TRANSLATORS: an entry of OPTIONS (a button 200 pixels wide), before
    // AUTO or a language's name (English, Deutsch ...); it ends with a space.
    ConfigMenu->SetCaption(cfgLanguage, Lang == 0 ? Tr("LANGUAGE: ") + name : std::string());
}
