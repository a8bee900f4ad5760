// The shell's set-up, close requests, attract timer and exit, against the fake engine.
#include <gtest/gtest.h>

#include <vector>

#include "fake_engine.h"
#include "shell.h"

namespace
{
// The quiz with a switch to pretend a game is under way.
class RunningGame : public TBurmeseClass
{
  public:
    // Writes the flag directly instead of going through StartGame, so what a real start does to
    // the timer and the panels has to be set by the test.
    void SetRunning(bool running) { running_ = running; }
};

struct ShellTest : ::testing::Test
{
    FakeEngine engine;
    // The leading colons pick the shell's own SetUp; without them the fixture's method would call
    // itself.
    void SetUp() override { ::SetUp(); }
    void TearDown() override
    {
        // Some tests exit or discard the shell themselves, which leaves Shell.Game null; exiting
        // again must then be skipped.
        if (Shell.Game)
            OnExit();
    }
    // Assigning to Shell.Game destroys the game made at set-up. The reference is taken before the
    // move, which empties the local pointer, and stays good as long as Shell.Game owns the object.
    RunningGame& ReplaceGameWithRunningOne()
    {
        auto game = std::make_unique<RunningGame>();
        RunningGame& ref = *game;
        // The new object has no callback of its own. Without this line, stopping it would not
        // bring the attract timer back.
        game->OnStopGame = OnGameStopped;
        Shell.Game = std::move(game);
        ref.SetRunning(true);
        return ref;
    }
};

TEST_F(ShellTest, SetUpRegistersHandlersTimersAndTheCaption)
{
    for (uint32_t id : {SYS_LOAD, SYS_DRAW, SYS_EXIT, SYS_CLOSE_QUERY})
        EXPECT_NE(engine.Handlers[id], nullptr) << "handler " << id;
    ASSERT_EQ(engine.Timers.size(), 3u);
    // The timers are known by their order of creation, so adding one ahead of these shifts the
    // indices; the third must be the one kept as AttractTimer.
    EXPECT_EQ(engine.Timers[0]->Interval, 16u);
    EXPECT_EQ(engine.Timers[1]->Interval, 1000u);
    EXPECT_EQ(engine.Timers[2]->Interval, 15000u);
    EXPECT_EQ(Shell.AttractTimer, &engine.Timers[2]->Public);
    EXPECT_EQ(engine.Caption, "Kavelune");
    EXPECT_TRUE(engine.CallsOf("zgl_Init").empty()) << "set-up leaves the loop to main";
    // The engine's log goes off before anything else.
    ASSERT_FALSE(engine.Calls.empty());
    EXPECT_EQ(engine.Calls.front().Op, "zgl_Disable");
}

TEST_F(ShellTest, CloseDuringAGameReturnsToTheTitleAndASecondCloseQuits)
{
    RunningGame& game = ReplaceGameWithRunningOne();
    // Switched off by hand, as PLAY would do, so that finding it on later proves that the stop
    // callback did it.
    Shell.AttractTimer->Active = false;

    // The return value says whether the window may close, so false keeps it open.
    EXPECT_FALSE(OnCloseQuery()) << "the first close only stops the game";
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(game.DisplayMode, 1);
    EXPECT_TRUE(Shell.AttractTimer->Active) << "the title panel cycle resumes";

    EXPECT_TRUE(OnCloseQuery()) << "on the title screen the window may close";
}

TEST_F(ShellTest, AttractCyclesOnlyTheTitlePanels)
{
    TBurmeseClass& game = *Shell.Game;
    game.DisplayMode = 0;
    OnAttract();
    EXPECT_EQ(game.DisplayMode, 1);
    OnAttract();
    EXPECT_EQ(game.DisplayMode, 0);
    game.DisplayMode = 2;
    OnAttract();
    EXPECT_EQ(game.DisplayMode, 2) << "an open learn section is left alone";

    RunningGame& running = ReplaceGameWithRunningOne();
    // Mode 0 would turn into 1 on the title screen, so staying at 0 shows that the running game
    // blocks the cycle.
    running.DisplayMode = 0;
    OnAttract();
    EXPECT_EQ(running.DisplayMode, 0) << "no switching during a game";
}

TEST_F(ShellTest, EscapeOnTheTitleScreenEndsTheLoopButDuringAGameOnlyStopsIt)
{
    RunningGame& game = ReplaceGameWithRunningOne();
    engine.EscapePressed = true;
    OnUpdate();
    EXPECT_FALSE(game.Running());
    EXPECT_FALSE(engine.ExitCalled);
    EXPECT_FALSE(engine.EscapePressed) << "input is cleared at the end of the update";

    // The update has cleared the key, so it must be pressed again. With no game left to stop, it
    // now ends the loop.
    engine.EscapePressed = true;
    OnUpdate();
    EXPECT_TRUE(engine.ExitCalled);
}

TEST_F(ShellTest, TheSecondTimerCountsTheRoundDownOnlyOnceTheChoicesAreOpen)
{
    TBurmeseClass& game = *Shell.Game;
    game.StartGame();
    const int32_t limit = game.Time();
    OnSecond();
    EXPECT_EQ(game.Time(), limit) << "during the intro";
    // The limit keeps the test from hanging if the choices never open; the assertion after the
    // loop then reports it.
    for (int i = 0; i < 1000 && !game.Ready(); ++i)
        OnUpdate();
    ASSERT_TRUE(game.Ready());
    OnSecond();
    EXPECT_EQ(game.Time(), limit - 1);
}

TEST_F(ShellTest, ExitWritesTheSettingsThenTheHighScoresAndFreesEverything)
{
    Shell.Game->SetLevel(2);
    // The score goes into the list of the current level, which is why the level is set first.
    Shell.Game->Hiscores->AddScore("Ann", 7);
    OnExit();
    const std::string folder = engine.UserFolder + "kavelune/burmese/";
    const std::string config = folder + "config.ini", hiscores = folder + "hiscores.dat";
    ASSERT_EQ(engine.Files.count(config), 1u);
    EXPECT_NE(engine.Files[config].find("game|level|2"), std::string::npos) << engine.Files[config];
    ASSERT_EQ(engine.Files.count(hiscores), 1u);
    // Levels are stored from 0, so level 3 is written as 2. The leading line break ties the match
    // to the start of a line; otherwise an entry beginning with 12 would match as well.
    EXPECT_NE(engine.Files[hiscores].find("\r\n2|7|Ann|"), std::string::npos)
        << "level 3's best entry: " << engine.Files[hiscores];
    std::vector<std::string> saved;
    // The two files are written through different engine calls. Gathering both kinds in one pass
    // keeps their true order.
    for (const FakeCall& call : engine.Calls)
        if (call.Op == "ini_SaveToFile" || call.Op == "file_Open")
            saved.push_back(call.Text);
    EXPECT_EQ(saved, (std::vector<std::string>{config, hiscores})) << "settings first";
    EXPECT_EQ(Shell.Game, nullptr);
    EXPECT_EQ(Shell.MenuButtons, nullptr);
    EXPECT_EQ(Shell.LearnPanel, nullptr);
}
TEST_F(ShellTest, DiscardingTheShellAfterTheEngineFreedItsTimersLeavesThemAlone)
{
    // The window never opened: the engine's timers are gone before the game
    // object is destroyed, and destroying it stops the game.
    engine.RetireTimers();
    // Stopping a game normally switches the attract timer on, so this path has to notice that the
    // timer is already gone.
    DiscardShell();
    for (const FakeTimer* timer : engine.RetiredTimers)
        EXPECT_FALSE(timer->Public.Active) << "a freed timer was switched on";
}
} // namespace
