// The keyboard on every screen of buttons, against the fake engine: the
// arrows and Tab move a focus that shows only once a key has moved it,
// Enter and Space press the focused button as its click would, a move of
// the pointer hides the focus and leaves the keys as they were; in the book
// Left and Right turn the pages and Enter is the ear.
#include <string>
#include <vector>

#include "burmaclass.h"
#include "letters_panel.h"
#include "res1.h"
#include "shell_fixture.h"
#include "title.h"

namespace
{
constexpr uint32_t RingColor = 0xFFE000;

struct KeyFocusTest : LoadedShellTest
{
    void BeforeLoad() override { Game().SetMotion(false); } // panels at rest at once
    // One update with these keys pressed.
    void Keys(std::initializer_list<uint8_t> keys)
    {
        for (uint8_t key : keys)
        {
            engine.KeysPressed.insert(key);
            OnUpdate();
        }
    }
    // The rectangle the focus ring is drawn around in the next frame, or
    // none (W 0).
    zglTRect Ring()
    {
        engine.ClearCalls();
        OnDraw();
        zglTRect ring{0, 0, 0, 0};
        for (const FakeCall& call : engine.CallsOf("pr2d_Rect"))
            if (call.Color == RingColor && call.Flags == 0 && ring.W == 0)
                ring = {call.X + 3, call.Y + 3, call.W - 6, call.H - 6};
        return ring;
    }
    static bool Around(const zglTRect& ring, const TButtonManagerClass& set, int32_t index)
    {
        const TButtonData* b = set.Button(index);
        return b && ring.X == b->X && ring.Y == b->Y && ring.W == b->W && ring.H == b->H;
    }
};

TEST_F(KeyFocusTest, TheFocusShowsOnlyOnceAKeyMovedItAndGoesWithThePointer)
{
    EXPECT_EQ(Ring().W, 0) << "no ring before a key";
    Keys({K_DOWN});
    EXPECT_TRUE(Around(Ring(), *Shell.MenuButtons, btnPlay)) << "the first key shows it on PLAY";
    Keys({K_DOWN});
    EXPECT_TRUE(Around(Ring(), *Shell.MenuButtons, btnOptions));
    engine.MouseX += 5;
    OnUpdate();
    EXPECT_EQ(Ring().W, 0) << "the pointer moved";
    Keys({K_ENTER});
    EXPECT_TRUE(Game().Running()) << "Enter without the focus is PLAY, as ever";
}

// From the title screen: keys, then Enter or Space, and what it pressed.
TEST_F(KeyFocusTest, EnterOrSpacePressesTheFocusedTitleButton)
{
    struct Case
    {
        const char* What;
        std::vector<uint8_t> Moves;
        uint8_t Press;
        std::function<bool(KeyFocusTest&)> Pressed;
    };
    const Case cases[] = {
        {"PLAY", {K_TAB}, K_ENTER, [](KeyFocusTest& t) { return t.Game().Running(); }},
        {"OPTIONS",
         {K_TAB, K_TAB},
         K_SPACE,
         [](KeyFocusTest& t) { return t.Game().OptionsVisible(); }},
        {"LEARN",
         {K_DOWN, K_DOWN, K_DOWN},
         K_KP_ENTER,
         [](KeyFocusTest& t) { return t.Game().DisplayMode == dmLearn; }},
        {"EXIT, Up from PLAY past the panel",
         {K_UP, K_UP, K_UP},
         K_ENTER,
         [](KeyFocusTest& t) { return t.engine.ExitCalled; }},
        {"the panel: YOUR PROGRESS",
         {K_LEFT, K_LEFT},
         K_ENTER,
         [](KeyFocusTest& t) { return t.Game().DisplayMode == dmLetters; }},
        {"OPTIONS by Right",
         {K_RIGHT, K_RIGHT},
         K_ENTER,
         [](KeyFocusTest& t) { return t.Game().OptionsVisible(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        TearDown();
        SetUp();
        for (uint8_t key : c.Moves)
            Keys({key});
        Keys({c.Press});
        EXPECT_TRUE(c.Pressed(*this));
        if (std::string(c.What) != "PLAY")
        {
            EXPECT_FALSE(Game().Running()) << "Enter pressed the focus, not PLAY";
        }
    }
}

TEST_F(KeyFocusTest, TheOptionsAreChangedAndClosedFromTheKeyboard)
{
    Keys({K_TAB, K_TAB, K_ENTER});
    ASSERT_TRUE(Game().OptionsVisible());
    OnUpdate();
    const TButtonManagerClass& entries = *Game().ConfigMenu->Buttons;
    EXPECT_TRUE(Around(Ring(), entries, cfgMusic)) << "the focus moves into the options";
    Keys({K_ENTER});
    EXPECT_FALSE(Game().MusicOn) << "MUSIC stepped to OFF";
    Keys({K_DOWN, K_DOWN, K_DOWN, K_DOWN});
    EXPECT_TRUE(Around(Ring(), entries, cfgMotion)) << "past LANGUAGE";
    Keys({K_SPACE});
    EXPECT_TRUE(Game().Motion()) << "MOTION switched on";
    Game().SetMotion(false);
    Keys({K_UP, K_UP, K_UP, K_UP, K_UP});
    EXPECT_TRUE(Around(Ring(), entries, cfgClose)) << "Up from MUSIC wraps to CLOSE";
    Keys({K_ENTER});
    EXPECT_FALSE(Game().OptionsVisible()) << "closed";
    EXPECT_FALSE(Game().Running());
    OnUpdate();
    EXPECT_TRUE(Around(Ring(), *Shell.MenuButtons, btnPlay)) << "back on the title's first";
}

TEST_F(KeyFocusTest, InTheBookLeftAndRightTurnThePagesAndEnterIsTheEar)
{
    ClickButton(*Shell.MenuButtons, btnLearn);
    ASSERT_EQ(Game().DisplayMode, dmLearn);
    AfterDoubleClickTime();
    Keys({K_RIGHT});
    EXPECT_EQ(LearnPage, 1);
    Keys({K_RIGHT, K_RIGHT});
    ASSERT_EQ(LearnPage, 3);
    Keys({K_LEFT});
    ASSERT_EQ(LearnPage, 2) << "a page with a recording";
    engine.ClearCalls();
    Keys({K_ENTER});
    const std::vector<FakeCall> loads = engine.CallsOf("snd_LoadFromFile");
    ASSERT_EQ(loads.size(), 1u) << "the ear's key plays the page";
    EXPECT_NE(loads[0].Text.find(VoiceFiles[2]), std::string::npos) << loads[0].Text;
    EXPECT_EQ(Game().DisplayMode, dmLearn);

    Keys({K_TAB});
    EXPECT_TRUE(Around(Ring(), *Shell.LearnButtons, btnListen)) << "the focus starts on the ear";
    Keys({K_UP});
    EXPECT_TRUE(Around(Ring(), *Shell.LearnButtons, btnPrevious));
    Keys({K_ENTER});
    EXPECT_EQ(LearnPage, 1) << "the focused arrow";
    // On to the close button, the last.
    for (int i = 0; i < 5 && !Around(Ring(), *Shell.LearnButtons, btnClose); ++i)
        Keys({K_DOWN});
    EXPECT_TRUE(Around(Ring(), *Shell.LearnButtons, btnClose));
    Keys({K_SPACE});
    EXPECT_NE(Game().DisplayMode, dmLearn) << "closed";
}

TEST_F(KeyFocusTest, YourProgressTurnsItsPagesByItsArrows)
{
    Keys({K_UP, K_UP, K_ENTER});
    ASSERT_EQ(Game().DisplayMode, dmLetters);
    const int32_t page = ProgressPage;
    OnUpdate();
    const zglTRect ring = Ring();
    EXPECT_EQ(ring.X, ProgressNextX) << "from the panel to its next page's arrow";
    EXPECT_EQ(ring.Y, ProgressArrowY);
    Keys({K_ENTER});
    EXPECT_EQ(ProgressPage, (page + 1) % DrillSetCount) << "the next arrow";
    Keys({K_UP, K_ENTER});
    EXPECT_EQ(ProgressPage, page) << "the previous arrow";
    Keys({K_RIGHT});
    EXPECT_EQ(ProgressPage, (page + 1) % DrillSetCount) << "Right turns too";
}

TEST_F(KeyFocusTest, TheGameOverAndTheSummaryButtonsFromTheKeyboard)
{
    for (int32_t mode : {qmGame, qmPractice})
    {
        SCOPED_TRACE(mode == qmGame ? "the game-over panel" : "a session's summary");
        TearDown();
        SetUp();
        Game().QuizMode = mode;
        if (mode == qmGame)
            PlayAndLose();
        else
        {
            ClickButton(*Shell.MenuButtons, btnPlay);
            ASSERT_TRUE(UpdateUntil([this] { return Game().Ready(); }));
            Game().EndSession();
            OnUpdate();
        }
        ASSERT_TRUE(Game().Lost());
        ASSERT_FALSE(Game().HiscoreEdit->Visible()) << "no name entry in this test";
        Keys({K_TAB});
        EXPECT_TRUE(Around(Ring(), *Shell.GameOverButtons, btnReplay));
        Keys({K_RIGHT});
        EXPECT_TRUE(Around(Ring(), *Shell.GameOverButtons, btnMenu));
        Keys({K_TAB});
        EXPECT_TRUE(Around(Ring(), *Shell.LettersButton, 0)) << "YOUR PROGRESS";
        Keys({K_LEFT, K_ENTER});
        EXPECT_FALSE(Game().Running()) << "MENU, not REPLAY";
    }
    // And YOUR PROGRESS from the summary.
    Game().QuizMode = qmPractice;
    ClickButton(*Shell.MenuButtons, btnPlay);
    ASSERT_TRUE(UpdateUntil([this] { return Game().Ready(); }));
    Game().EndSession();
    OnUpdate();
    // The round hid the focus: the first key shows it on REPLAY again.
    Keys({K_UP});
    EXPECT_TRUE(Around(Ring(), *Shell.GameOverButtons, btnReplay));
    Keys({K_UP, K_SPACE});
    EXPECT_FALSE(Game().Running());
    EXPECT_EQ(Game().DisplayMode, dmLetters);
}
} // namespace
