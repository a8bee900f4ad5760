// Every text the screens draw in Latin letters goes through the catalogue.
// In the test language (tests/po/make-test-catalogue) every message is put
// in brackets: each text the title, OPTIONS, every page of the book, a game
// and its end draw in the main font holds a bracket (a paragraph drawn line
// by line has one on its first line and one on its last), unless it is the
// script's content (a transliteration, a letter's name as it is said, a
// numeral).
#include <cstdlib>
#include <set>
#include <string>

#include "drill_sets.h"
#include "letters_panel.h"
#include "res1.h"
#include "shell_fixture.h"
#include "title.h"
#include "xg_language.h"

namespace
{
struct TranslatedScreensTest : LoadedShellTest
{
    std::string Locale;
    void SetUp() override
    {
        char name[] = "/tmp/kavelune-xx.XXXXXX";
        Locale = mkdtemp(name);
        const std::string make =
            std::string("bash ") + KAVELUNE_DATA_DIR + "/../tests/po/make-test-catalogue " + Locale;
        ASSERT_EQ(std::system(make.c_str()), 0) << "the gettext tools are needed";
        setenv("LANGUAGE", "xx", 1);
        StartTranslations(Locale);
        LoadedShellTest::SetUp();
    }
    void TearDown() override
    {
        LoadedShellTest::TearDown();
        unsetenv("LANGUAGE");
        StartTranslations("/nonexistent");
        std::system(("rm -rf " + Locale).c_str());
    }

    // The script's own content, drawn as it is in every language.
    static bool IsContent(const std::string& text)
    {
        static const std::set<std::string> content = []
        {
            std::set<std::string> all{"<", ">", "-", "Kavelune"};
            for (int32_t id = 0; id < ItemCount; ++id)
            {
                all.insert(DrillItem(id).Answer);
                // "ka (low tone)": the syllable is content, the tone's name is not.
                if (ShownReading(DrillItem(id)) == DrillItem(id).Reading)
                    all.insert(DrillItem(id).Reading);
            }
            for (const TVowelExample& v : VowelExamples)
                all.insert(v.English);
            for (const auto& row : VowelToneExamples)
                for (const TVowelExample& v : row)
                    if (v.English) // row 0 is empty
                        all.insert(v.English);
            for (const char* d = DigitChars; *d; ++d)
                all.insert(std::string(1, *d));
            return all;
        }();
        return content.count(text) > 0 ||
               text.find_first_not_of("0123456789%") == std::string::npos;
    }

    // The Latin texts drawn since the last ClearCalls that were not translated.
    std::set<std::string> Untranslated() const
    {
        std::set<std::string> missing;
        for (const FakeCall& call : engine.Calls)
            if ((call.Op == "text_DrawEx" || call.Op == "text_DrawInRectEx") &&
                call.Handle == Shell.MainFont && !call.Text.empty() &&
                call.Text.find_first_of("[]") == std::string::npos && !IsContent(call.Text))
                missing.insert(call.Text);
        return missing;
    }
    void Draw(const char* screen)
    {
        engine.ClearCalls();
        OnDraw();
        EXPECT_EQ(Untranslated(), std::set<std::string>{}) << screen;
    }
};

TEST_F(TranslatedScreensTest, EveryScreenSpeaksTheCataloguesLanguage)
{
    ASSERT_EQ(SpokenLanguage(), "xx");
    UpdateUntil([] { return false; }, 60);
    Draw("the title");
    Game().DisplayMode = dmHiscores;
    Draw("the table of scores");
    Game().DisplayMode = dmLetters;
    for (ProgressPage = 0; ProgressPage < DrillSetCount; ++ProgressPage)
        Draw("YOUR PROGRESS");
    ProgressPage = 0;
    Game().DisplayMode = dmInformation;
    ClickButton(*Shell.MenuButtons, btnOptions);
    UpdateUntil([] { return false; }, 60);
    Draw("OPTIONS");
    Game().ConfigMenu->Hide();
    UpdateUntil([] { return false; }, 60);
    AfterDoubleClickTime();
    ClickButton(*Shell.MenuButtons, btnLearn);
    UpdateUntil([] { return false; }, 60);
    for (uint8_t page = 0; page <= LastLearnPage; ++page)
    {
        LearnPage = page;
        Draw(("page " + std::to_string(page + 1) + " of the book").c_str());
    }
}

TEST_F(TranslatedScreensTest, AGameAndItsEndSpeakTheCataloguesLanguage)
{
    ClickButton(*Shell.MenuButtons, btnPlay);
    ASSERT_TRUE(UpdateUntil([this] { return Game().Ready(); }));
    Draw("a round");
    ClickWrongChoice();
    UpdateUntil([] { return false; }, 20);
    Draw("after a wrong answer");
    for (int mistake = 1; mistake < 3; ++mistake)
    {
        ASSERT_TRUE(UpdateUntil([this] { return Game().Ready() || Game().Lost(); }));
        ClickWrongChoice();
    }
    ASSERT_TRUE(UpdateUntil([this] { return Game().Lost(); }));
    UpdateUntil([] { return false; }, 300);
    Draw("game over");
}
// A percentage is written as the language writes it ("67 %" in French):
// the volumes and YOUR PROGRESS's shares of right answers alike.
TEST_F(TranslatedScreensTest, PercentagesAreWrittenAsTheLanguageWritesThem)
{
    EXPECT_EQ(ShareRightText(3, 2), "[67%]");
    EXPECT_EQ(LevelText(true, 25, 0), "[25%]");
    EXPECT_EQ(ShareRightText(0, 0), "-") << "nothing asked: no figure to write";
}
} // namespace
