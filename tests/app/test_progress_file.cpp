// progress.dat through the shell: read at start, its damaged lines costing
// only their letters; written at exit when a round changed it, left alone
// when none did; written again when a game is stopped.
#include "fake_engine.h"
#include "shell.h"

#include <gtest/gtest.h>

namespace
{
struct ProgressShellTest : ::testing::Test
{
    FakeEngine engine;
    std::string file = engine.UserFolder + "kavelune/burmese/progress.dat";
    void TearDown() override
    {
        if (ShellAlive())
            DiscardShell();
    }
};

TEST_F(ProgressShellTest, ReadAtStartAndWrittenAtExitOnlyWhenChanged)
{
    engine.Files[file] = "2|6|5|RRRWR|1500|2\n3|garbage\n9|1|1|R|700|2\n";
    ::SetUp();
    OnLoad();
    TBurmeseClass& game = *Shell.Game;
    EXPECT_EQ(game.Progress.Get(2).Asked, 6);
    EXPECT_EQ(game.Progress.Get(9).MeanMs, 700);
    EXPECT_EQ(game.Progress.Get(3).Asked, 0) << "the damaged line";
    const std::string before = engine.Files[file];
    OnExit();
    EXPECT_EQ(engine.Files[file], before) << "nothing changed: the file is not rewritten";

    ::SetUp();
    OnLoad();
    Shell.Game->StartGame();
    for (int i = 0; i < 300 && !Shell.Game->Ready(); ++i)
        OnUpdate();
    const int32_t letter = Shell.Game->BurmeseIndex();
    const int32_t asked = Shell.Game->Progress.Get(letter).Asked;
    Shell.Game->Answer(Shell.Game->CorrectChoice());
    OnExit();
    TLetterRecords back;
    back.Parse(engine.Files[file]);
    EXPECT_EQ(back.Get(letter).Asked, asked + 1) << "the round reached the file at exit";
    EXPECT_EQ(back.Get(3).Asked, letter == 3 ? 1 : 0) << "the damaged line's letter, unless asked";
    EXPECT_EQ(back.Get(2).Recent, letter == 2 ? "RRWRR" : "RRRWR");
}

TEST_F(ProgressShellTest, StoppingAGameWritesIt)
{
    ::SetUp();
    OnLoad();
    TBurmeseClass& game = *Shell.Game;
    game.StartGame();
    for (int i = 0; i < 300 && !game.Ready(); ++i)
        OnUpdate();
    game.Answer(game.CorrectChoice());
    EXPECT_EQ(engine.Files.count(file), 0u);
    game.StopGame(); // Escape, MENU or the exit button
    ASSERT_EQ(engine.Files.count(file), 1u);
    EXPECT_EQ(engine.Files[file], game.Progress.Format());
}
} // namespace
