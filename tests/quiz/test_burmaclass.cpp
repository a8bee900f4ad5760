// The quiz rules against the fake engine: construction, levels, rounds over
// many seeds, whole games played by hand with the action controls ticked
// step by step, time-outs, sounds and the options captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <iterator>
#include <set>

#include "burmaclass.h"
#include "fake_engine.h"
#include "panel_checks.h"
#include "res1.h"
#include "xg_random.h"

namespace
{
// Fixture for tests that play the game without a window or a clock. A test starts a game, answers
// slots, moves the feedback controls on with Tick and the countdown with SecondTick, then reads
// the outcome from the game itself and from the sound calls the fake engine recorded. googletest
// builds a new fixture for each test, so lives, score and settings start afresh every time.
struct QuizRulesTest : ::testing::Test
{
    // Declared before the game because members are constructed in this order: the game's
    // constructor already makes its folder under engine.UserFolder, so the fake has to exist by
    // then. It is also destroyed after the game.
    FakeEngine engine;
    TBurmeseClass game;
    TButtonManagerClass gameOver;

    QuizRulesTest()
    {
        // Slot i plays handle i + 1, so a played sound names its slot.
        for (size_t i = 0; i < game.Sounds.size(); ++i)
            game.Sounds[i] = reinterpret_cast<zglPSound>(i + 1);
        // Both flags start true so that the tests that expect them false after a game starts see a
        // real change and not a value that was there from the beginning.
        gameOver.Visible = true;
        gameOver.Enabled = true;
        game.GameOverButtons = &gameOver;
        // A fixed seed makes the letters and the slot of the right answer the same on every run,
        // so a failure can be repeated.
        Randomize(1234);
    }

    // The slots played since the last call.
    std::vector<int32_t> Played()
    {
        // Turns each played handle back into its slot by undoing the constructor's numbering:
        // handle 1 is slot 0, handle 7 is slot 6. A null handle would come out as -1 and so match
        // none of the expected slots.
        std::vector<int32_t> slots;
        for (const FakeCall& call : engine.CallsOf("snd_Play"))
            slots.push_back(static_cast<int32_t>(reinterpret_cast<uintptr_t>(call.Handle)) - 1);
        // Drops every recorded call, not just the sounds. That is what makes the next call return
        // only later sounds, and why some tests call Played() and ignore its result.
        engine.ClearCalls();
        return slots;
    }

    // One pass of the 16-ms update, as far as the rules see it.
    void Tick(int32_t ticks)
    {
        // Moves only the feedback controls. The countdown runs on SecondTick, which tests call
        // themselves, so however many ticks pass here the round's time stays as it is.
        for (int32_t i = 0; i < ticks; ++i)
            game.ActionManager->TickAll();
    }

    // Ticks until the choices accept clicks; the number of ticks it took.
    int32_t TickUntilReady(int32_t limit = 400)
    {
        // The limit keeps a game that never becomes ready from looping for ever; the count then
        // equals the limit. The longest intro, at level 3, takes 38 + 8 * 7 = 94 ticks, well below
        // the default of 400.
        int32_t ticks = 0;
        while (!game.Ready() && ticks < limit)
        {
            game.ActionManager->TickAll();
            ++ticks;
        }
        return ticks;
    }

    // The slot after the right one, wrapping at the end: with four choices and the right answer in
    // slot 3 this gives (3 + 1) % 4 = 0. With two choices or more it can never be the right slot.
    int32_t WrongSlot() const { return (game.CorrectChoice() + 1) % game.ChooseLimit(); }

    // Wrong answers, each with its whole flash, until the game is lost.
    void LoseByWrongAnswers()
    {
        // Lost() turns true only when the flash of the last mistake ends, so each pass needs all
        // 130 ticks before the condition is tested again. After the last mistake no new round
        // follows, and the limit of 200 is what ends the wait.
        while (!game.Lost())
        {
            game.Answer(WrongSlot());
            Tick(130);
            TickUntilReady(200);
        }
    }

    // Lets the round's time run out.
    void TimeOut()
    {
        // Needs a ready round with its full time, since seconds during an intro or a flash do not
        // count. At level 0 the first 19 calls bring the time down to 1 and the twentieth costs
        // the life and starts the next round.
        for (int32_t s = 0; s < game.TimeLimit(); ++s)
            game.SecondTick();
    }

    // Returns void because ASSERT_TRUE can only leave a function of that kind. The closing
    // Played() throws away the start sound, so a test that begins here sees only the sounds it
    // causes itself.
    void StartReady()
    {
        game.StartGame();
        TickUntilReady();
        ASSERT_TRUE(game.Ready());
        Played();
    }
};

// Looks at the game straight after its constructor, before any level is set or game started, so
// each value here is a default that the other tests build on.
TEST_F(QuizRulesTest, ConstructionSetsUpTheGameAndItsWidgets)
{
    EXPECT_EQ(game.UserSubFolder, "kavelune/burmese/");
    EXPECT_TRUE(std::filesystem::is_directory(engine.UserFolder + "kavelune/burmese"));
    EXPECT_EQ(game.Sounds.size(), 7u);
    EXPECT_EQ(game.MaxLevel(), 3);
    EXPECT_EQ(game.Level(), 0);
    EXPECT_TRUE(game.MusicOn);
    EXPECT_TRUE(game.FxOn);
    EXPECT_TRUE(game.Choices().empty());
    EXPECT_EQ(LetterBurmese.size(), 38u);

    const THiscoreEdit& edit = *game.HiscoreEdit;
    EXPECT_EQ(edit.Left, 170);
    EXPECT_EQ(edit.Top, 160);
    EXPECT_EQ(edit.Width, 460);
    EXPECT_EQ(edit.Height, 42);
    EXPECT_EQ(edit.PlayerTxt, "Enter your name: ");
    ExpectPlace(*game.Keyboard, {0, 299, 800, 300, 400, 300});

    const TConfigMenu& menu = *game.ConfigMenu;
    // Compares the whole set of entries, so an extra entry fails just as a missing one does.
    EXPECT_EQ(menu.Options, CfgSet(cfgMusic) | CfgSet(cfgSound) | CfgSet(cfgLevel) |
                                CfgSet(cfgLanguage) | CfgSet(cfgMotion) | CfgSet(cfgParam1) |
                                CfgSet(cfgParam2) | CfgSet(cfgClose))
        << "LANGUAGE, MOTION, MODE and SET, the game's own entries, after LEVEL";
    ExpectPlace(menu, {285, 20, 230, 570, 400, 300});
    // These numbers place the buttons clicked in the options test: the first starts at the menu's
    // top 20 + 16 = 36 and the next ones follow every 56 + 8 = 64 pixels, at 100, 164 and so on. A
    // change here moves the positions there too.
    EXPECT_EQ(menu.BtnTop, 16);
    EXPECT_EQ(menu.BtnHeight, 56);
    EXPECT_EQ(menu.BtnGap, 8);
    EXPECT_EQ(menu.ShowMode, 0);
    EXPECT_EQ(menu.Transp, 248);
    EXPECT_FLOAT_EQ(menu.FontScale, 1.8f);
    EXPECT_EQ(menu.YCorrection, 12);
    // The two arrays are paired by position, so a colour added or moved in one needs the same
    // change in the other.
    const uint32_t colours[] = {menu.ColorNormal,   menu.ColorActive,   menu.ColorShadow,
                                menu.ColorBkNormal, menu.ColorBkActive, menu.ColorBk,
                                menu.ColorFrame};
    const uint32_t expected[] = {0xFFFFFF, 0xFFFF00, 0x000000, 0x1855FF,
                                 0x3090D0, 0x19558E, 0x8080FF};
    for (size_t i = 0; i < std::size(colours); ++i)
        EXPECT_EQ(colours[i], expected[i]) << "menu colour " << i;
    EXPECT_TRUE(static_cast<bool>(menu.BeforeShow));

    EXPECT_EQ(game.Hiscores->Mode, 0);
    EXPECT_EQ(game.Hiscores->FileName, engine.UserFolder + "kavelune/burmese/hiscores.dat");
    EXPECT_EQ(game.Hiscores->MaxLevel(), 3);
    EXPECT_TRUE(game.Hiscores->PerLevel);
    EXPECT_EQ(game.RankColumn, 25);
    EXPECT_EQ(game.ValueColumn, 120);
    EXPECT_EQ(game.NameColumn, 130);
    EXPECT_EQ(game.DateColumn, 355);

    // An ASSERT, because the next line dereferences button 0 and must not run when the list is
    // empty.
    ASSERT_EQ(game.InGameButtons->Count(), 1);
    const TButtonData& exit = *game.InGameButtons->Button(0);
    EXPECT_EQ(exit.X, 748);
    EXPECT_EQ(exit.Y, 4);
    EXPECT_EQ(exit.W, 48);
    EXPECT_EQ(exit.H, 48);
    EXPECT_TRUE(exit.Enabled && exit.Visible);
    // ORing the seven colours gives zero only when each of them is zero, so one comparison covers
    // them all.
    EXPECT_EQ(exit.ColorNormal | exit.ColorActive | exit.ColorDisabled | exit.ColorShadow |
                  exit.ColorBkNormal | exit.ColorBkActive | exit.ColorBkDisabled,
              0u);
    EXPECT_TRUE(exit.Caption.empty());
}

TEST_F(QuizRulesTest, FeedbackControlsLastTheirTicks)
{
    ASSERT_EQ(game.ActionManager->Count(), 6);
    // Looked up by the control's own index, so the order has to follow the act constants. Other
    // tests count on these lengths: 80 ticks for a right answer, 130 for a wrong one and 120 for
    // the time-out pause.
    const int32_t durations[] = {0, 80, 130, 255, 255, 120};
    for (int32_t index = actRight; index <= actTimeOut; ++index)
    {
        game.ActionManager->Start(index, 0);
        EXPECT_EQ(game.ActionManager->GetCounter(index), durations[index]) << "control " << index;
        game.ActionManager->Stop(index);
    }
}

TEST_F(QuizRulesTest, LevelSetsTimeChoicesColoursAndIntroLength)
{
    struct Case
    {
        int32_t level, time, choices;
        uint32_t color;
        uint8_t alpha;
    };
    const Case cases[] = {{0, 20, 4, 0xD0C020, 96},
                          {1, 15, 5, 0x506090, 192},
                          {2, 10, 6, 0xD0A020, 96},
                          {3, 5, 7, 0x00A040, 192}};
    // From the second case on, StartGame runs while the previous game is still going, so this also
    // shows that a new game takes over the new level's time and number of choices.
    for (const Case& c : cases)
    {
        game.SetLevel(c.level);
        EXPECT_EQ(game.TimeLimit(), c.time) << "level " << c.level;
        EXPECT_EQ(game.ChooseLimit(), c.choices) << "level " << c.level;
        EXPECT_EQ(game.LevelColor, c.color) << "level " << c.level;
        EXPECT_EQ(game.LevelAlpha, c.alpha) << "level " << c.level;

        game.StartGame();
        EXPECT_TRUE(game.Running());
        EXPECT_EQ(game.ChoiceCount(), c.choices) << "level " << c.level;
        EXPECT_EQ(game.Time(), c.time) << "level " << c.level;
        // The box fades in for 38 ticks, then each choice for 8.
        const int32_t intro = 38 + 8 * c.choices;
        // Checks both sides of the boundary. At level 0 the intro takes 38 + 32 = 70 ticks: after
        // 69 it is still on its last choice, step 4 of 4, and tick 70 makes the round ready. An
        // intro one tick too short or too long fails either way.
        Tick(intro - 1);
        EXPECT_FALSE(game.Ready()) << "one tick before the end of the intro, level " << c.level;
        EXPECT_EQ(game.ActionManager->GetStep(actIntro), c.choices) << "level " << c.level;
        Tick(1);
        EXPECT_TRUE(game.Ready()) << "after " << intro << " ticks, level " << c.level;
    }
}

// Checks what a round contains, not how it is played: NewRound is called directly, without ticks
// or answers in between, so thousands of rounds can be drawn at each level.
TEST_F(QuizRulesTest, RoundsFollowTheRulesOverManySeededRounds)
{
    const std::set<std::string> transliterations(LetterEnglish.begin(), LetterEnglish.end());
    for (int32_t level = 0; level <= 3; ++level)
    {
        // Each level has its own seed, 77 to 80, so its rounds do not depend on how many were
        // drawn for the levels before it.
        Randomize(static_cast<uint32_t>(77 + level));
        game.SetLevel(level);
        game.StartGame();
        std::deque<std::string> recent; // the letters of the previous five rounds
        std::set<int32_t> asked, correctSlots;
        std::set<std::string> offered;
        int32_t taRounds = 0;
        for (int round = 0; round < 2000; ++round)
        {
            // Round 0 is the one StartGame has already drawn; calling NewRound here would skip it
            // unchecked.
            if (round > 0)
                game.NewRound();
            const std::vector<std::string>& choices = game.Choices();
            const std::string where =
                "level " + std::to_string(level) + ", round " + std::to_string(round);
            ASSERT_EQ(game.ChoiceCount(), game.ChooseLimit()) << where;
            ASSERT_EQ(game.Burmese(), LetterBurmese[size_t(game.BurmeseIndex())]) << where;
            ASSERT_EQ(game.English(), LetterEnglish[size_t(game.BurmeseIndex())]) << where;
            // Tested before the current letter is added below, so recent holds only earlier
            // rounds. A letter asked in round 10 is barred from rounds 11 to 15 and may return in
            // round 16.
            ASSERT_EQ(std::count(recent.begin(), recent.end(), game.Burmese()), 0)
                << where << ": " << game.Burmese() << " was asked in the last five rounds";
            // The 38 letters share only 30 transliterations, so two different letters can read the
            // same. Comparing the texts, and not the letters, shows that the player never has two
            // choices that look alike.
            ASSERT_EQ(std::set<std::string>(choices.begin(), choices.end()).size(), choices.size())
                << where << ": two choices read the same";
            ASSERT_EQ(std::count(choices.begin(), choices.end(), game.English()), 1) << where;
            ASSERT_EQ(choices[size_t(game.CorrectChoice())], game.English()) << where;
            for (const std::string& choice : choices)
                ASSERT_TRUE(transliterations.count(choice)) << where << ": " << choice;
            ASSERT_EQ(game.History()[0], game.Burmese()) << where;
            ASSERT_EQ(game.Time(), game.TimeLimit()) << where;

            // The comparison adds 0 or 1. Such rounds must turn up at each level, or the checks
            // above would never have run on one.
            taRounds += game.English() == "TA";
            asked.insert(game.BurmeseIndex());
            correctSlots.insert(game.CorrectChoice());
            offered.insert(choices.begin(), choices.end());
            recent.push_back(game.Burmese());
            if (recent.size() > 5)
                recent.pop_front();
        }
        // Every letter is asked, the right answer moves through every slot
        // and every transliteration is offered.
        EXPECT_EQ(asked.size(), 38u) << "level " << level;
        EXPECT_EQ(correctSlots.size(), size_t(game.ChooseLimit())) << "level " << level;
        EXPECT_EQ(offered.size(), 30u) << "level " << level;
        EXPECT_GT(taRounds, 0) << "level " << level;
    }
}

TEST_F(QuizRulesTest, NewGameClearsHistoryAndMistakes)
{
    StartReady();
    game.Answer(WrongSlot());
    // Lets the wrong-answer flash finish, so by now there is a mistake, a lost life and a second
    // round in the history for NewGame to clear.
    Tick(130);
    game.NewGame();
    // Starts at 1 because entry 0 already holds the first letter of the new game, checked after
    // the loop.
    for (size_t i = 1; i < game.History().size(); ++i)
        EXPECT_TRUE(game.History()[i].empty()) << "history " << i;
    EXPECT_EQ(game.History()[0], game.Burmese());
    for (const TMistake& mistake : game.Mistakes())
        EXPECT_TRUE(mistake.Burmese.empty() && mistake.English.empty() && mistake.Selected.empty());
    EXPECT_EQ(game.Lives(), 3);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_FALSE(gameOver.Visible || gameOver.Enabled);
}

// Plays one game from start to loss and on to a restart. The steps depend on each other: two right
// answers give the final score of 2, and the three mistakes after them use up the lives.
TEST_F(QuizRulesTest, WholeGamePlayedByHand)
{
    game.StartGame();
    EXPECT_EQ(Played(), std::vector<int32_t>{SoundStart});
    EXPECT_FALSE(gameOver.Visible || gameOver.Enabled) << "REPLAY and MENU hide when a game starts";
    game.Answer(game.CorrectChoice());
    EXPECT_EQ(game.Score(), 0) << "a click during the intro does nothing";
    TickUntilReady();

    // Two right answers, one point each; a second click in the flash is ignored.
    for (int32_t right = 1; right <= 2; ++right)
    {
        const int32_t slot = game.CorrectChoice();
        game.Answer(slot);
        EXPECT_EQ(game.Score(), right);
        EXPECT_EQ(game.HitSlot, slot);
        EXPECT_EQ(Played(), std::vector<int32_t>{SoundRight});
        EXPECT_FALSE(game.Ready());
        // The flash lasts 80 ticks. After 79 a click must still be ignored, and the one tick
        // further down ends the flash and begins the next round.
        Tick(79);
        game.Answer(game.CorrectChoice());
        EXPECT_EQ(game.Score(), right) << "a click during the right-answer flash";
        // A copy, since the next tick draws a new round and replaces the game's letter. The two
        // are sure to differ because no letter returns within five rounds.
        const std::string asked = game.Burmese();
        Tick(1);
        EXPECT_TRUE(game.ActionManager->IsActive(actIntro)) << "the next round's intro runs";
        EXPECT_NE(game.Burmese(), asked);
        TickUntilReady();
    }

    // Three mistakes fill slots 3, 2, 1; the third ends the game.
    for (int32_t lives = 3; lives >= 1; --lives)
    {
        const int32_t slot = WrongSlot();
        // Taken before the answer is given, so the recorded mistake is compared with what was on
        // the screen at the click.
        const TMistake expected{game.Burmese(), game.English(), game.Choices()[size_t(slot)]};
        const int32_t correct = game.CorrectChoice();
        game.Answer(slot);
        EXPECT_EQ(game.Lives(), lives - 1);
        // A mistake is stored under the number of lives held before it: the first, with 3 lives,
        // goes to slot 3 and leaves 2 lives, and the last goes to slot 1.
        const TMistake& got = game.Mistakes()[size_t(lives)];
        EXPECT_EQ(got.Burmese, expected.Burmese) << "slot " << lives;
        EXPECT_EQ(got.English, expected.English) << "slot " << lives;
        EXPECT_EQ(got.Selected, expected.Selected) << "slot " << lives;
        EXPECT_EQ(game.MissSlot, slot);
        EXPECT_EQ(game.MissAnswerSlot, correct);
        EXPECT_EQ(Played(), std::vector<int32_t>{SoundWrong});
        Tick(129);
        game.Answer(WrongSlot());
        EXPECT_EQ(game.Lives(), lives - 1) << "a click during the wrong-answer flash";
        // True on the last pass as well: the lives are already 0, but the game counts as lost only
        // when the flash ends one tick later.
        EXPECT_FALSE(game.Lost());
        Tick(1);
        // On the last pass the sounds are left unread, so that the check after the loop can find
        // the lost sound.
        if (lives > 1)
        {
            EXPECT_TRUE(Played().empty());
            TickUntilReady();
        }
    }
    EXPECT_TRUE(game.Lost());
    EXPECT_EQ(game.Score(), 2);
    EXPECT_EQ(Played(), std::vector<int32_t>{SoundLost});
    EXPECT_TRUE(gameOver.Visible && gameOver.Enabled);
    EXPECT_TRUE(game.Mistakes()[0].Burmese.empty()) << "slot 0 is never used";

    // Nothing counts any more, during the game-over sequence or after it.
    Tick(255);
    EXPECT_FALSE(game.ActionManager->IsActive(actGameOver));
    const int32_t time = game.Time();
    // Tries every slot, so the right answer is among them, and neither score nor lives may move.
    for (int32_t slot = 0; slot < game.ChoiceCount(); ++slot)
        game.Answer(slot);
    game.SecondTick();
    EXPECT_EQ(game.Score(), 2);
    EXPECT_EQ(game.Lives(), 0);
    EXPECT_EQ(game.Time(), time);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(game.Running()) << "the quiz screen stays until REPLAY or MENU";

    // REPLAY starts afresh.
    game.StartGame();
    EXPECT_FALSE(game.Lost());
    EXPECT_EQ(game.Lives(), 3);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_FALSE(gameOver.Visible || gameOver.Enabled);
}

TEST_F(QuizRulesTest, BadSlotsAreIgnored)
{
    StartReady();
    // One below the first slot, one past the last (4 at level 0) and one far outside. Ready()
    // staying true afterwards shows that no flash was started either.
    for (int32_t slot : {-1, game.ChoiceCount(), 100})
        game.Answer(slot);
    EXPECT_TRUE(game.Ready());
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(game.Lives(), 3);
    EXPECT_TRUE(Played().empty());
}

TEST_F(QuizRulesTest, CountdownRunsOnlyWhileReadyAndATimeOutCostsALife)
{
    game.SecondTick();
    EXPECT_EQ(game.Time(), 0) << "no game is running yet";
    game.StartGame();
    game.SecondTick();
    EXPECT_EQ(game.Time(), 20) << "the intro is running";
    TickUntilReady();
    Played();

    // Nineteen seconds go from 20 to 1 without costing anything; the twentieth, after the loop, is
    // the one that takes the life.
    for (int32_t left = 19; left >= 1; --left)
    {
        game.SecondTick();
        EXPECT_EQ(game.Time(), left);
    }
    EXPECT_EQ(game.Lives(), 3);
    // Copied first, because the time-out draws the next round within the same call and the game's
    // own letter then changes.
    const std::string burmese = game.Burmese(), english = game.English();
    game.SecondTick();

    EXPECT_EQ(game.Lives(), 2);
    const TMistake& mistake = game.Mistakes()[3];
    EXPECT_EQ(mistake.Burmese, burmese);
    EXPECT_EQ(mistake.English, english);
    EXPECT_EQ(mistake.Selected, "--");
    EXPECT_EQ(Played(), std::vector<int32_t>{SoundWrong});
    // The next round starts at once, without a flash.
    EXPECT_TRUE(game.ActionManager->IsActive(actIntro));
    EXPECT_EQ(game.ActionManager->GetStep(actIntro), 0);
    EXPECT_FALSE(game.ActionManager->IsActive(actWrong));
    EXPECT_TRUE(game.ActionManager->IsActive(actTimeOut));
    EXPECT_EQ(game.Time(), 20);
    EXPECT_EQ(game.History()[1], burmese);

    // During a flash the countdown stands still too.
    TickUntilReady();
    game.Answer(game.CorrectChoice());
    game.SecondTick();
    EXPECT_EQ(game.Time(), 20);
}

// A time-out starts the next round's intro while its own pause is still running. This test answers
// inside that overlap and checks that the end of the pause does not cut the answer's flash short.
TEST_F(QuizRulesTest, AnswerDuringTheTimeOutPauseGetsItsWholeFlash)
{
    struct Case
    {
        int32_t level;
        bool right;
    };
    for (const Case c : {Case{0, true}, Case{0, false}, Case{3, true}, Case{3, false}})
    {
        game.SetLevel(c.level);
        StartReady();
        TimeOut();
        ASSERT_EQ(game.Lives(), 2);
        // At level 0 the intro takes 70 ticks and at level 3 it takes 94, so 50 or 26 ticks of the
        // 120-tick pause are left when the choices open. Both flashes, 80 and 130 ticks, outlast
        // that rest.
        const int32_t intro = TickUntilReady();
        ASSERT_LT(intro, 120) << "the intro ends inside the time-out pause";
        ASSERT_TRUE(game.ActionManager->IsActive(actTimeOut));

        game.Answer(c.right ? game.CorrectChoice() : WrongSlot());
        const int32_t score = game.Score(), lives = game.Lives();
        const int32_t flash = c.right ? 80 : 130;
        // Through the end of the pause and on to the last tick of the flash.
        for (int32_t t = 1; t < flash; ++t)
        {
            Tick(1);
            // Both a right and a wrong click after each tick, so a click that got through would
            // show in the score or in the lives.
            game.Answer(game.CorrectChoice());
            game.Answer(WrongSlot());
            ASSERT_FALSE(game.Ready()) << "tick " << t << " of the flash, level " << c.level;
        }
        EXPECT_FALSE(game.ActionManager->IsActive(actTimeOut));
        EXPECT_EQ(game.Score(), score) << "level " << c.level;
        EXPECT_EQ(game.Lives(), lives) << "level " << c.level;
        Tick(1);
        EXPECT_TRUE(game.ActionManager->IsActive(actIntro)) << "next round, level " << c.level;
    }
}

TEST_F(QuizRulesTest, TimeOutOnTheLastLifeEndsTheGame)
{
    StartReady();
    for (int32_t lives = 3; lives >= 1; --lives)
    {
        // A time-out has no flash to wait for, so on the last life the game is lost within the
        // call itself, unlike after a wrong answer.
        TimeOut();
        EXPECT_EQ(game.Lives(), lives - 1);
        EXPECT_EQ(game.Mistakes()[size_t(lives)].Selected, "--");
        if (lives > 1)
        {
            EXPECT_EQ(Played(), std::vector<int32_t>{SoundWrong});
            TickUntilReady();
        }
    }
    EXPECT_TRUE(game.Lost());
    EXPECT_EQ(Played(), std::vector<int32_t>{SoundLost}) << "the lost sound alone";
    EXPECT_TRUE(gameOver.Visible && gameOver.Enabled);
    EXPECT_TRUE(game.ActionManager->IsActive(actGameOver));
}

TEST_F(QuizRulesTest, WithoutEffectsTheGameRunsSilently)
{
    // Switched off before the start so that the start sound is covered too. The test then passes a
    // right answer, a time-out, wrong answers and the loss. It does not use StartReady, which
    // would clear the recorded calls and with them any start sound.
    game.FxOn = false;
    game.StartGame();
    TickUntilReady();
    game.Answer(game.CorrectChoice());
    Tick(80);
    TickUntilReady();
    TimeOut();
    TickUntilReady();
    LoseByWrongAnswers();
    EXPECT_EQ(game.Score(), 1);
    EXPECT_TRUE(engine.CallsOf("snd_Play").empty());
    EXPECT_TRUE(gameOver.Visible);
}

TEST_F(QuizRulesTest, WithoutGameOverButtonsTheGameStillEnds)
{
    // Set before the start because both ends of a game use these buttons: starting hides them and
    // losing shows them.
    game.GameOverButtons = nullptr;
    StartReady();
    LoseByWrongAnswers();
    EXPECT_EQ(game.Lives(), 0);
}

TEST_F(QuizRulesTest, LevelFromTheSettingsFileWraps)
{
    struct Case
    {
        const char* level;
        int32_t expected, choices;
    };
    // Levels above 3 wrap round by four, 5 to 1 and 8 to 0, while -2 gives the highest level, 3.
    for (const Case& c : {Case{"5", 1, 5}, Case{"3", 3, 7}, Case{"-2", 3, 7}, Case{"8", 0, 4}})
    {
        engine.Files[game.GetUserFolder() + "config.ini"] = std::string("game|level|") + c.level;
        game.LoadUserData();
        EXPECT_EQ(game.Level(), c.expected) << "level " << c.level;
        EXPECT_EQ(game.ChooseLimit(), c.choices) << "level " << c.level;
        game.StartGame();
        EXPECT_EQ(game.ChoiceCount(), c.choices) << "level " << c.level;
        EXPECT_EQ(TickUntilReady(), 38 + 8 * c.choices) << "level " << c.level;
    }
}

TEST_F(QuizRulesTest, OptionsMenuClicksChangeTheSettingsAtOnce)
{
    TConfigMenu& menu = *game.ConfigMenu;
    // What the open menu's buttons read, music to close.
    auto captions = [&]
    {
        return std::vector<std::string>{
            menu.Buttons->GetCaption(cfgMusic),  menu.Buttons->GetCaption(cfgSound),
            menu.Buttons->GetCaption(cfgLevel),  menu.Buttons->GetCaption(cfgLanguage),
            menu.Buttons->GetCaption(cfgMotion), menu.Buttons->GetCaption(cfgParam1),
            menu.Buttons->GetCaption(cfgParam2), menu.Buttons->GetCaption(cfgClose)};
    };
    // One update pass with a click on the entry whose button starts at y.
    auto click = [&](int32_t y)
    {
        // 30 pixels below the top falls inside a button 56 high, and 400 is the middle of the
        // menu, which runs from 285 for 230 pixels.
        engine.MouseX = 400, engine.MouseY = y + 30;
        engine.MouseClick = true;
        game.UpdateOptions();
        // Reset at once, or the later UpdateOptions passes that only let the menu close would each
        // count as another click.
        engine.MouseClick = false;
    };
    // The first seven follow the menu's step of 64 from 36, so the seventh is at 36 + 6 * 64 =
    // 420. CLOSE stands apart from that row and has its own position.
    constexpr int32_t MusicY = 36, SoundY = 100, LevelY = 164, LanguageY = 228, MotionY = 292,
                      ModeY = 356, SetY = 420, CloseY = 519;

    game.ShowOptions();
    EXPECT_TRUE(game.OptionsVisible());
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"MUSIC: 100%", "SOUND: 100%", "LEVEL: 1", "LANGUAGE: AUTO",
                                        "MOTION: ON", "MODE: GAME", "SET: LETTERS", "CLOSE"}));

    click(MusicY);
    EXPECT_FALSE(game.MusicOn);
    EXPECT_EQ(menu.Buttons->GetCaption(cfgMusic), "MUSIC: OFF") << "rewritten in the same pass";
    click(SoundY);
    // Three clicks take the level from 0 to 3. The caption shows one more than the stored number,
    // hence LEVEL: 4 beside Level() == 3.
    for (int i = 0; i < 3; ++i)
        click(LevelY);
    EXPECT_FALSE(game.FxOn);
    EXPECT_EQ(game.Level(), 3);
    EXPECT_EQ(game.ChooseLimit(), 7);
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"MUSIC: OFF", "SOUND: OFF", "LEVEL: 4", "LANGUAGE: AUTO",
                                        "MOTION: ON", "MODE: GAME", "SET: LETTERS", "CLOSE"}));

    click(MotionY);
    EXPECT_FALSE(game.Motion());
    EXPECT_FALSE(PanelMotion()) << "every panel follows";
    EXPECT_EQ(menu.Buttons->GetCaption(cfgMotion), "MOTION: OFF");
    EXPECT_NE(engine.Files[game.GetUserFolder() + "config.ini"].find("game|motion|false\n"),
              std::string::npos)
        << "saved at once";
    click(MotionY);
    EXPECT_TRUE(game.Motion());
    EXPECT_TRUE(PanelMotion());
    EXPECT_EQ(menu.Buttons->GetCaption(cfgMotion), "MOTION: ON");

    // From OFF the volume steps up by a quarter to the full level.
    for (const char* caption : {"MUSIC: 25%", "MUSIC: 50%", "MUSIC: 75%", "MUSIC: 100%"})
    {
        click(MusicY);
        EXPECT_EQ(menu.Buttons->GetCaption(cfgMusic), caption);
    }
    click(LevelY);
    EXPECT_EQ(menu.Buttons->GetCaption(cfgLevel), "LEVEL: 1") << "the level wraps after 4";
    // Two more clicks leave the level at 2, the value that the settings file compared below has to
    // contain.
    click(LevelY);
    click(LevelY);
    for (const char* caption : {"SOUND: 25%", "SOUND: 50%", "SOUND: 75%", "SOUND: 100%"})
    {
        click(SoundY);
        EXPECT_EQ(menu.Buttons->GetCaption(cfgSound), caption);
    }

    game.SaveSettings();
    // Compares the whole file, so it also shows what is left out: motion, language, mode and set
    // are at their defaults here and have no line.
    EXPECT_EQ(engine.Files[game.GetUserFolder() + "config.ini"],
              "game|fx|true\ngame|lang|0\ngame|level|2\ngame|music|true\ngame|player|\n"
              "game|windowed|false\n");

    // No catalogue installed: AUTO, then English, then AUTO again.
    click(LanguageY);
    EXPECT_EQ(game.LanguageChoice, "en");
    EXPECT_EQ(menu.Buttons->GetCaption(cfgLanguage), "LANGUAGE: English");
    EXPECT_NE(engine.Files[game.GetUserFolder() + "config.ini"].find("game|language|en\n"),
              std::string::npos)
        << "saved at once";
    click(LanguageY);
    EXPECT_EQ(game.LanguageChoice, "");
    EXPECT_EQ(menu.Buttons->GetCaption(cfgLanguage), "LANGUAGE: AUTO");
    // The search is for the full word because the separate key lang stays in the file and would
    // match a shorter one.
    EXPECT_EQ(engine.Files[game.GetUserFolder() + "config.ini"].find("language"), std::string::npos)
        << "AUTO, what a file without the key gives, writes none";

    click(ModeY);
    EXPECT_EQ(game.QuizMode, qmPractice);
    EXPECT_EQ(menu.Buttons->GetCaption(cfgParam1), "MODE: PRACTICE");
    EXPECT_EQ(engine.Files[game.GetUserFolder() + "config.ini"],
              "game|fx|true\ngame|lang|0\ngame|level|2\ngame|mode|1\ngame|music|true\n"
              "game|player|\ngame|windowed|false\n")
        << "saved at once, a key after the others";
    click(ModeY);
    EXPECT_EQ(game.QuizMode, qmListen);
    EXPECT_EQ(menu.Buttons->GetCaption(cfgParam1), "MODE: LISTEN");
    click(ModeY);
    EXPECT_EQ(game.QuizMode, qmGame) << "LISTEN wraps back to GAME";
    EXPECT_EQ(engine.Files[game.GetUserFolder() + "config.ini"].find("mode"), std::string::npos)
        << "GAME, what a file without the key gives, writes none";

    const char* const sets[] = {"SET: TONES", "SET: VOWELS", "SET: NUMERALS", "SET: WORDS",
                                "SET: LETTERS"};
    // The game begins at set 0, so click n + 1 leads to set n + 1 and the fifth wraps to 0. That
    // is why LETTERS, the starting set, stands last in the list of captions.
    for (int32_t n = 0; n < DrillSetCount; ++n)
    {
        click(SetY);
        EXPECT_EQ(game.DrillSet, (n + 1) % DrillSetCount);
        EXPECT_EQ(menu.Buttons->GetCaption(cfgParam2), sets[n]);
        const std::string file = engine.Files[game.GetUserFolder() + "config.ini"];
        if (n == 0)
        {
            EXPECT_NE(file.find("game|set|1\n"), std::string::npos) << "saved at once: " << file;
        }
        if (n + 1 == DrillSetCount)
        {
            EXPECT_EQ(file.find("set"), std::string::npos)
                << "LETTERS, what a file without the key gives, writes none";
        }
    }

    click(CloseY);
    // The menu does not vanish with the click on CLOSE; it needs further passes to finish closing,
    // and after 16 it must be gone.
    for (int i = 0; i < 16; ++i)
        game.UpdateOptions();
    EXPECT_FALSE(game.OptionsVisible()) << "closed";
    game.Lang = 1;
    game.ShowOptions();
    EXPECT_EQ(captions(), (std::vector<std::string>{"", "", "3", "", "", "", "", ""}))
        << "another language has no words; the level number stays";
}

TEST_F(QuizRulesTest, RoundWithoutLettersDoesNothing)
{
    StartReady();
    // Copies, so that they still hold the old round if NewRound or NewGame were to change the
    // game's own.
    const std::vector<std::string> choices = game.Choices();
    const std::string asked = game.Burmese();
    // These lists are shared by the whole program and not part of the fixture. FillLetterLists
    // below puts them back, which the tests that run after this one rely on.
    LetterBurmese.clear();
    LetterEnglish.clear();
    game.NewRound();
    game.NewGame();
    EXPECT_EQ(game.Choices(), choices);
    EXPECT_EQ(game.Burmese(), asked);
    EXPECT_FALSE(game.ActionManager->IsActive(actIntro)) << "no round, no intro";

    FillLetterLists();
    game.NewRound();
    EXPECT_TRUE(game.ActionManager->IsActive(actIntro))
        << "playable again once the letters are back";
    EXPECT_EQ(game.History()[0], game.Burmese());
}

TEST_F(QuizRulesTest, PanelCyclesOnlyOnTheTitleScreen)
{
    struct Case
    {
        int32_t mode, expected;
    };
    // On the title screen modes 0 and 1 swap with each other and mode 2 stays where it is.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 2}})
    {
        game.DisplayMode = c.mode;
        game.CyclePanel();
        EXPECT_EQ(game.DisplayMode, c.expected) << "from mode " << c.mode;
    }
    game.StartGame();
    game.DisplayMode = 0;
    game.CyclePanel();
    EXPECT_EQ(game.DisplayMode, 0) << "a game is running";
}
} // namespace
