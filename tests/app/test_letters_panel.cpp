// YOUR PROGRESS through the frame loop: a click on the title's panel opens it
// and another closes it, the attract cycle leaves it, it draws the 38
// letters each in its box's colour, its arrows and the Left and Right keys
// turn to the other sets' pages, each item in its box's colour with its
// reading and share, and after a game (or a practice session) its button
// leads there, on the page of the set drilled.
#include <algorithm>

#include "drill_sets.h"
#include "letters_panel.h"
#include "res1.h"
#include "shell_fixture.h"
#include "title.h"

namespace
{
using LettersPanelTest = LoadedShellTest;

TEST(LettersPanel, BoxesGoFromRedToGreenAndSharesRound)
{
    uint32_t last = 0;
    for (int32_t box = 1; box <= LeitnerBoxes; ++box)
    {
        const uint32_t c = LetterBoxColor(box, true);
        const int32_t r = int32_t(c >> 16), g = int32_t((c >> 8) & 0xFF);
        if (box == 1)
        {
            EXPECT_GT(r, 2 * g) << "box 1 is red";
        }
        if (box == LeitnerBoxes)
        {
            EXPECT_GT(g, 2 * r) << "box 5 is green";
        }
        EXPECT_NE(c, last) << "box " << box << " has its own colour";
        EXPECT_NE(c, LetterBoxColor(box, false)) << "box " << box;
        last = c;
    }
    EXPECT_EQ(LetterBoxColor(1, false), LetterBoxColor(5, false)) << "never asked: one grey";
    EXPECT_EQ(LetterBoxColor(9, true), LetterBoxColor(1, false));
    struct Case
    {
        int32_t asked, right;
        const char* text;
    };
    for (const Case c : {Case{0, 0, "-"}, Case{3, 2, "67%"}, Case{8, 1, "13%"}, Case{4, 4, "100%"},
                         Case{7, 0, "0%"}})
        EXPECT_EQ(ShareRightText(c.asked, c.right), c.text) << c.asked << " asked, " << c.right;
}

TEST_F(LettersPanelTest, AClickOnTheTitlePanelOpensItAndTheCycleLeavesIt)
{
    ASSERT_EQ(Game().DisplayMode, dmInformation);
    ClickAt(300, 300);
    EXPECT_EQ(Game().DisplayMode, dmLetters);
    OnAttract();
    EXPECT_EQ(Game().DisplayMode, dmLetters) << "the 15-s cycle leaves it";
    AfterDoubleClickTime();
    ClickAt(300, 300);
    EXPECT_EQ(Game().DisplayMode, dmInformation);
    OnAttract();
    AfterDoubleClickTime();
    ClickAt(120, 500);
    EXPECT_EQ(Game().DisplayMode, dmLetters) << "from the high scores too";
    AfterDoubleClickTime();
    ClickAt(700, 20); // outside the panel
    EXPECT_EQ(Game().DisplayMode, dmLetters);

    ClickAt(300, 300);
    AfterDoubleClickTime();
    ClickButton(*Shell.MenuButtons, btnOptions);
    ASSERT_TRUE(Game().OptionsVisible());
    OnUpdate();
    ClickAt(150, 300); // the panel beside the open options
    EXPECT_EQ(Game().DisplayMode, dmInformation) << "not while the options are open";
}

TEST_F(LettersPanelTest, EveryLetterIsDrawnInItsBoxsColour)
{
    TLetterRecords& progress = Game().Progress;
    for (int32_t k = 0; k < 4; ++k)
        progress.Record(7, true, 900); // box 5
    progress.Record(12, false, 0);     // box 1
    progress.Record(30, true, 900);    // box 2
    Game().DisplayMode = dmLetters;
    engine.ClearCalls();
    OnDraw();
    std::vector<uint32_t> fills;
    for (const FakeCall& call : engine.CallsOf("pr2d_Rect"))
        if (call.Flags == PR2D_FILL && call.W == 44 && call.H == 66)
            fills.push_back(call.Color);
    ASSERT_EQ(fills.size(), 38u);
    // Cells come in the table's order, group after group.
    EXPECT_EQ(fills[7], LetterBoxColor(5, true));
    EXPECT_EQ(fills[12], LetterBoxColor(1, true));
    EXPECT_EQ(fills[30], LetterBoxColor(2, true));
    EXPECT_EQ(std::count(fills.begin(), fills.end(), LetterBoxColor(1, false)), 35);
    std::vector<std::string> letters;
    for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
        if (call.Handle == Shell.BurmeseFont && call.Alpha == 255) // the floaters are faint
            letters.push_back(call.Text);
    EXPECT_EQ(letters, LetterBurmese);
}

TEST_F(LettersPanelTest, AfterAGameItsButtonLeadsToThePanel)
{
    for (int32_t mode : {qmGame, qmPractice})
    {
        Game().QuizMode = mode;
        ClickButton(*Shell.MenuButtons, btnPlay);
        OnUpdate();
        EXPECT_FALSE(Shell.LettersButton->Visible) << "not during play";
        if (mode == qmGame)
        {
            for (int mistake = 0; mistake < 3; ++mistake)
            {
                ASSERT_TRUE(UpdateUntil([this] { return Game().Ready() || Game().Lost(); }));
                ClickWrongChoice();
            }
            ASSERT_TRUE(UpdateUntil([this] { return Game().Lost(); }));
        }
        else
        {
            engine.EscapePressed = true;
            OnUpdate();
        }
        AfterDoubleClickTime(); // since PLAY
        ASSERT_TRUE(Shell.LettersButton->Visible) << "mode " << mode;
        ClickButton(*Shell.LettersButton, 0);
        EXPECT_FALSE(Game().Running()) << "mode " << mode;
        EXPECT_EQ(Game().DisplayMode, dmLetters) << "mode " << mode;
        AfterDoubleClickTime();
        EXPECT_EQ(Game().DisplayMode, dmLetters) << "mode " << mode;
        Game().DisplayMode = dmInformation;
    }
}

// YOUR PROGRESS stands where EXIT stands on the title, MENU over the title's
// panel: the second click of a double click (120 ms, 7 updates) must not
// reach the title screen that the first one opened.
TEST_F(LettersPanelTest, TheSecondClickOfADoubleClickStaysOnTheScreenItLeft)
{
    struct Case
    {
        int32_t Mode;
        TButtonManagerClass* Set;
        int32_t Button;
        int32_t Shows; // the title panel after the first click
    };
    for (const Case& c : {Case{qmGame, Shell.LettersButton.get(), 0, dmLetters},
                          Case{qmPractice, Shell.LettersButton.get(), 0, dmLetters},
                          Case{qmGame, Shell.GameOverButtons.get(), btnMenu, dmHiscores},
                          Case{qmListen, Shell.GameOverButtons.get(), btnMenu, dmInformation}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", button " << c.Button);
        Game().QuizMode = c.Mode;
        ClickButton(*Shell.MenuButtons, btnPlay);
        ASSERT_TRUE(UpdateUntil([this] { return Game().Ready(); }));
        Game().EndSession();
        if (c.Mode == qmGame)
            for (int mistake = 0; mistake < 3; ++mistake)
            {
                ASSERT_TRUE(UpdateUntil([this] { return Game().Ready() || Game().Lost(); }));
                ClickWrongChoice();
            }
        ASSERT_TRUE(UpdateUntil([this] { return Game().Lost(); }));
        OnUpdate();
        const TButtonData* button = c.Set->Button(c.Button);
        ASSERT_NE(button, nullptr);
        const float x = button->X + button->W / 2, y = button->Y + button->H / 2;
        ClickAt(x, y);
        ASSERT_FALSE(Game().Running());
        ASSERT_EQ(Game().DisplayMode, c.Shows);
        for (int i = 0; i < 6; ++i)
            OnUpdate();
        ClickAt(x, y); // the second click, where EXIT or the title's panel is
        EXPECT_FALSE(engine.ExitCalled);
        EXPECT_EQ(Game().DisplayMode, c.Shows);
        AfterDoubleClickTime();
        Game().DisplayMode = dmInformation;
    }
    // A click of its own, later, is the title's again.
    ClickButton(*Shell.MenuButtons, btnExit);
    EXPECT_TRUE(engine.ExitCalled);
}

// The guard is for the screen a click opened: once a key has closed that
// screen too, the same place clicked again is a click of its own, however
// soon (a slow machine runs fewer updates in half a second).
TEST_F(LettersPanelTest, AClickAfterAKeyClosedTheOpenedScreenCounts)
{
    ClickButton(*Shell.MenuButtons, btnPlay);
    ASSERT_TRUE(Game().Running());
    engine.EscapePressed = true;
    OnUpdate();
    ASSERT_FALSE(Game().Running());
    OnUpdate();
    ClickButton(*Shell.MenuButtons, btnPlay);
    EXPECT_TRUE(Game().Running()) << "PLAY clicked two updates after Escape ended the game";
}

// Only the double click's second click is dropped: a click elsewhere right
// after a screen opened is that screen's.
TEST_F(LettersPanelTest, AClickElsewhereRightAfterAScreenOpenedCounts)
{
    ClickButton(*Shell.MenuButtons, btnOptions);
    ASSERT_TRUE(UpdateUntil([this] { return Game().ConfigMenu->Panel->MenuState() == msShown; }));
    const bool music = Game().MusicOn;
    const TButtonData* entry = Game().ConfigMenu->Buttons->Button(cfgMusic);
    ASSERT_NE(entry, nullptr);
    ClickAt(entry->X + entry->W / 2, entry->Y + entry->H / 2);
    EXPECT_NE(Game().MusicOn, music) << "MUSIC, clicked 0.3 s after OPTIONS";
}

TEST_F(LettersPanelTest, ArrowsAndKeysTurnToEverySetsPage)
{
    ClickAt(300, 300);
    ASSERT_EQ(Game().DisplayMode, dmLetters);
    EXPECT_EQ(ProgressPage, dsLetters) << "the panel opens on the letters";
    auto heading = [this]
    {
        engine.ClearCalls();
        OnDraw();
        for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
            if (call.Text.rfind("YOUR PROGRESS: ", 0) == 0)
                return call.Text;
        return std::string();
    };
    EXPECT_EQ(heading(), "YOUR PROGRESS: LETTERS");
    const char* const next[] = {"TONES", "VOWELS", "NUMERALS", "WORDS", "LETTERS"};
    for (const char* set : next)
    {
        AfterDoubleClickTime();
        ClickAt(ProgressNextX + 10, ProgressArrowY + 10);
        EXPECT_EQ(Game().DisplayMode, dmLetters) << "an arrow keeps the panel open";
        EXPECT_EQ(heading(), std::string("YOUR PROGRESS: ") + set);
    }
    AfterDoubleClickTime();
    ClickAt(ProgressPreviousX + 10, ProgressArrowY + 10);
    EXPECT_EQ(ProgressPage, dsWords) << "back from the letters to the words";
    engine.KeysPressed = {K_LEFT};
    OnUpdate();
    EXPECT_EQ(ProgressPage, dsNumerals);
    engine.KeysPressed = {K_RIGHT};
    OnUpdate();
    engine.KeysPressed = {K_RIGHT};
    OnUpdate();
    EXPECT_EQ(ProgressPage, dsLetters);
    AfterDoubleClickTime();
    ClickAt(300, 300);
    EXPECT_EQ(Game().DisplayMode, dmInformation) << "a click elsewhere closes it";
    engine.KeysPressed = {K_RIGHT};
    OnUpdate();
    EXPECT_EQ(ProgressPage, dsLetters) << "the keys turn pages only while it is shown";
}

TEST_F(LettersPanelTest, EachSetsItemsAreDrawnInTheirBoxsColourWithTheirReading)
{
    TLetterRecords& progress = Game().Progress;
    const int32_t tone = ItemFromKey("tone-2"), word = ItemFromKey("word-4");
    for (int32_t k = 0; k < 4; ++k)
        progress.Record(tone, true, 900); // box 5
    progress.Record(word, false, 0);      // box 1
    Game().DisplayMode = dmLetters;
    for (int32_t set = dsTones; set < DrillSetCount; ++set)
    {
        ProgressPage = set;
        engine.ClearCalls();
        OnDraw();
        std::vector<FakeCall> cells;
        for (const FakeCall& call : engine.CallsOf("pr2d_Rect"))
            if (call.Flags == PR2D_FILL && call.X > TitlePanelX &&
                call.X < TitlePanelX + TitlePanelW && call.W > 60 && call.W < TitlePanelW - 40)
                cells.push_back(call);
        const std::vector<int32_t>& items = SetItems(set);
        ASSERT_EQ(cells.size(), items.size()) << SetName(set);
        std::vector<std::string> texts;
        for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
            texts.push_back(call.Text);
        for (size_t i = 0; i < items.size(); ++i)
        {
            const TLetterRecord& record = progress.Get(items[i]);
            EXPECT_EQ(cells[i].Color, LetterBoxColor(record.Box, record.Asked > 0))
                << DrillItem(items[i]).Key;
            EXPECT_GE(cells[i].X, TitlePanelX);
            EXPECT_LE(cells[i].X + cells[i].W, TitlePanelX + TitlePanelW);
            EXPECT_LE(cells[i].Y + cells[i].H, ProgressArrowY) << "above the arrows";
            EXPECT_TRUE(std::count(texts.begin(), texts.end(), DrillItem(items[i]).Burmese))
                << DrillItem(items[i]).Key;
            // The reading, on one line or two, inside its cell and no smaller
            // than three quarters of its size.
            std::string reading;
            for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
                if (call.Handle == Shell.MainFont && call.Color == 0xFFFFFF &&
                    call.X == cells[i].X + cells[i].W / 2 && call.Y < cells[i].Y + cells[i].H &&
                    call.Y > cells[i].Y && call.Text != "-" && call.Text.back() != '%')
                {
                    reading += (reading.empty() ? "" : " ") + call.Text;
                    EXPECT_GE(call.Scale, 0.6f) << call.Text;
                    EXPECT_LE(float(call.Text.size()) * engine.GlyphWidth * call.Scale,
                              cells[i].W - 6 + 0.01f)
                        << call.Text;
                }
            EXPECT_EQ(reading, ShownReading(DrillItem(items[i]))) << DrillItem(items[i]).Key;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(
                    cells[i].X < cells[j].X + cells[j].W && cells[j].X < cells[i].X + cells[i].W &&
                    cells[i].Y < cells[j].Y + cells[j].H && cells[j].Y < cells[i].Y + cells[i].H)
                    << DrillItem(items[i]).Key << " overlaps " << DrillItem(items[j]).Key;
        }
        EXPECT_TRUE(std::count(texts.begin(), texts.end(), set == dsTones ? "100%" : "-"))
            << SetName(set);
        if (set == dsTones)
        {
            EXPECT_EQ(cells[1].Color, LetterBoxColor(5, true)) << "tone-2 in box 5";
        }
        if (set == dsWords)
        {
            EXPECT_EQ(cells[3].Color, LetterBoxColor(1, true)) << "word-4 in box 1";
        }
    }
}

TEST_F(LettersPanelTest, AfterASessionItsButtonOpensOnTheSetDrilled)
{
    Game().QuizMode = qmPractice;
    Game().DrillSet = dsNumerals;
    ClickButton(*Shell.MenuButtons, btnPlay);
    ASSERT_TRUE(UpdateUntil([this] { return Game().Ready(); }));
    Game().Answer(Game().CorrectChoice());
    engine.EscapePressed = true;
    OnUpdate();
    AfterDoubleClickTime();
    ASSERT_TRUE(Shell.LettersButton->Visible);
    ClickButton(*Shell.LettersButton, 0);
    EXPECT_EQ(Game().DisplayMode, dmLetters);
    EXPECT_EQ(ProgressPage, dsNumerals);
}
} // namespace
