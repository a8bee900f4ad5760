// PRACTICE against the fake engine: the schedule over many seeded sessions
// (a missed letter back in the second round after the miss, never the same
// letter twice in a row), low boxes drawn more often than high ones, unseen letters brought
// in when the low boxes are nearly empty; a session of 30 rounds without
// lives or tables, a time-out that keeps its round shown, Escape's summary,
// and the mode's key in config.ini.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "burmaclass.h"
#include "fake_engine.h"
#include "practice_schedule.h"
#include "xg_random.h"

namespace
{
struct PracticeTest : ::testing::Test
{
    FakeEngine engine;
    TBurmeseClass game;
    TButtonManagerClass gameOver;
    PracticeTest()
    {
        game.GameOverButtons = &gameOver;
        game.QuizMode = qmPractice;
    }
    // Updates until the choices open or the session is over.
    bool UntilReady()
    {
        for (int32_t t = 0; t < 400 && !game.Ready() && !game.Lost(); ++t)
            game.UpdateGame();
        return game.Ready();
    }
    int32_t WrongSlot() const { return (game.CorrectChoice() + 1) % game.ChoiceCount(); }
    void TimeOut()
    {
        for (int32_t s = 0; s < 30 && game.Ready(); ++s)
            game.SecondTick();
    }
};

TEST_F(PracticeTest, AMissedLetterComesBackTwoRoundsLaterOverManySessions)
{
    int32_t misses = 0, comeBacks = 0;
    for (uint32_t seed = 1; seed <= 150; ++seed)
    {
        Randomize(seed);
        game.Progress.Clear();
        // Some sessions start from a record with letters in every box.
        for (int32_t letter = 0; letter < RecordLetters && seed % 3 == 0; ++letter)
            for (int32_t k = 0; k < letter % 6; ++k)
                game.Progress.Record(letter, k < 4, 900);
        game.SetLevel(static_cast<int32_t>(seed % 4));
        game.StartGame();
        std::vector<int32_t> asked;
        std::vector<bool> missed;
        while (UntilReady())
        {
            asked.push_back(game.BurmeseIndex());
            const int32_t kind = Random(10); // 0..3 wrong, 4 time-out, else right
            missed.push_back(kind <= 4);
            if (kind <= 3)
                game.Answer(WrongSlot());
            else if (kind == 4)
                TimeOut();
            else
                game.Answer(game.CorrectChoice());
        }
        ASSERT_TRUE(game.SessionOver()) << "seed " << seed;
        ASSERT_EQ(asked.size(), size_t(PracticeRounds)) << "seed " << seed;
        EXPECT_EQ(game.Lives(), 3) << "no lives are lost in practice";
        EXPECT_FALSE(game.HiscoreEdit->Visible()) << "no name entry";
        for (size_t i = 0; i < asked.size(); ++i)
        {
            if (i > 0)
            {
                EXPECT_NE(asked[i], asked[i - 1]) << "seed " << seed << ", round " << i + 1;
            }
            if (!missed[i] || i + 2 >= asked.size())
                continue;
            // Not in the next round, so the learner has to recall it; in the
            // one after that, whatever else was missed meanwhile.
            ++misses;
            const bool back = asked[i + 1] != asked[i] && asked[i + 2] == asked[i];
            comeBacks += back;
            EXPECT_TRUE(back) << "seed " << seed << ": letter " << asked[i] << " missed in round "
                              << i + 1 << " came back in rounds " << i + 2 << " and " << i + 3
                              << ": " << asked[i + 1] << ", " << asked[i + 2];
        }
        game.StopGame();
    }
    EXPECT_GT(misses, 1000) << "the sessions missed enough to tell";
    EXPECT_EQ(comeBacks, misses);
}

TEST(PracticeSchedule, LowBoxesComeMoreOftenThanHighOnes)
{
    TLetterRecords records;
    for (int32_t letter = 0; letter < 20; ++letter)
        for (int32_t k = 0; k < (letter < 10 ? 1 : 4); ++k)
            records.Record(letter, letter >= 10, 500); // 0..9 in box 1, 10..19 in box 5
    ASSERT_EQ(records.Get(3).Box, 1);
    ASSERT_EQ(records.Get(13).Box, 5);
    Randomize(3);
    TPracticeSchedule schedule;
    std::map<int32_t, int32_t> drawn;
    for (int32_t i = 0; i < 5000; ++i)
        ++drawn[schedule.Next(records, RecordLetters)];
    int32_t low = 0, high = 0;
    for (const auto& [letter, count] : drawn)
    {
        ASSERT_LT(letter, 20) << "an unseen letter while the low boxes are full";
        (letter < 10 ? low : high) += count;
    }
    EXPECT_GT(low, 12 * high) << low << " draws from box 1, " << high << " from box 5";
    EXPECT_GT(high, 0) << "box 5 still comes now and then";
}

TEST(PracticeSchedule, UnseenLettersComeInWhenTheLowBoxesAreNearlyEmpty)
{
    struct Case
    {
        int32_t lowLetters; // seen letters in box 1, the others of 0..9 in box 5
        bool unseen;        // the next letter is one not seen yet
    };
    for (const Case c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{10, false}})
    {
        TLetterRecords records;
        for (int32_t letter = 0; letter < 10; ++letter)
            for (int32_t k = 0; k < (letter < c.lowLetters ? 1 : 4); ++k)
                records.Record(letter, letter >= c.lowLetters, 500);
        Randomize(9);
        TPracticeSchedule schedule;
        for (int32_t i = 0; i < 50; ++i)
        {
            const int32_t next = schedule.Next(records, RecordLetters);
            EXPECT_EQ(next >= 10, c.unseen) << c.lowLetters << " low letters, draw " << i;
            if (c.unseen)
            {
                EXPECT_EQ(next, 10) << "the table's order: the first unseen letter";
            }
        }
    }
    // Nothing seen at all: the first letter of the table, then the next.
    TLetterRecords empty;
    TPracticeSchedule schedule;
    EXPECT_EQ(schedule.Next(empty, RecordLetters), 0);
    empty.Record(0, true, 500);
    EXPECT_EQ(schedule.Next(empty, RecordLetters), 1);
    EXPECT_EQ(schedule.Next(empty, 0), -1);
}

TEST_F(PracticeTest, ATimeOutKeepsTheRoundAndShowsItsAnswerThenMovesOn)
{
    Randomize(4);
    game.StartGame();
    ASSERT_TRUE(UntilReady());
    const int32_t letter = game.BurmeseIndex(), right = game.CorrectChoice();
    const std::vector<std::string> choices = game.Choices();
    TimeOut();
    EXPECT_EQ(game.Lives(), 3);
    EXPECT_EQ(game.SessionRound(), 1) << "no new round yet";
    EXPECT_EQ(game.Choices(), choices);
    EXPECT_TRUE(game.ActionManager->IsActive(actTimeOut));
    EXPECT_FALSE(game.ActionManager->IsActive(actIntro));
    EXPECT_EQ(game.MissAnswerSlot, right);
    EXPECT_EQ(game.Progress.Get(letter).Recent, "W");
    engine.ClearCalls();
    game.DrawGame();
    bool yellow = false;
    for (const FakeCall& call : engine.Calls)
        yellow |= call.Op == "pr2d_Rect" && call.Color == 0xFFF000 &&
                  call.X == static_cast<float>(game.ChoiceLeft(right)) && call.Y == ChoiceTop;
    EXPECT_TRUE(yellow) << "the right choice flashes as after a wrong answer";
    for (int32_t t = 0; t < 119; ++t)
        game.UpdateGame();
    EXPECT_FALSE(game.Ready()) << "no answer during the pause";
    game.Answer(right);
    EXPECT_EQ(game.Score(), 0);
    game.UpdateGame();
    EXPECT_EQ(game.SessionRound(), 2) << "the next round after the pause";
}

TEST_F(PracticeTest, EscapeEndsWithASummaryOfWhatMovedAndWhatStayedLow)
{
    Randomize(8);
    game.StartGame();
    std::map<int32_t, bool> lastRight; // from an empty record: box 1 for a miss, up for a hit
    int32_t rights = 0;
    for (int32_t round = 0; round < 7 && UntilReady(); ++round)
    {
        const bool right = round == 5 ? false : round % 3 != 1;
        lastRight[game.BurmeseIndex()] = right;
        rights += right;
        game.Answer(right ? game.CorrectChoice() : WrongSlot());
    }
    game.EndSession();
    EXPECT_TRUE(game.SessionOver());
    EXPECT_TRUE(gameOver.Visible && gameOver.Enabled) << "REPLAY and MENU";
    EXPECT_EQ(engine.Files.count(game.Progress.FileName), 1u) << "the record is saved";
    std::vector<int32_t> up, low;
    for (const auto& [letter, right] : lastRight)
        (right ? up : low).push_back(letter);
    EXPECT_EQ(game.MovedUp(), up);
    EXPECT_EQ(game.StillInBoxOne(), low);
    EXPECT_FALSE(low.empty());
    EXPECT_EQ(game.Score(), rights);
    EXPECT_FALSE(game.IsHiscore() && game.HiscoreEdit->Visible());
}

// A language of longer words: the mode's name keeps left of the status line
// at 210, and what is drilled left of the syllable box, each drawn smaller.
TEST_F(PracticeTest, TheModesNameAndTheDrilledSetShrinkIntoTheirPlaces)
{
    Randomize(8);
    game.StartGame();
    ASSERT_TRUE(UntilReady());
    game.MainFont = reinterpret_cast<zglPFont>(uintptr_t{0x1001}); // any font the fake measures
    engine.GlyphWidth = 70;
    engine.ClearCalls();
    game.DrawGame();
    struct Place
    {
        std::string text;
        float y, width;
    };
    const Place places[] = {{"PRACTICE", 14, 210 - 16 - 10}, {"LETTERS", 62, 470 - 16 - 10}};
    for (const Place& place : places)
    {
        float scale = 0;
        for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
            if (call.Text == place.text && call.X == 16 && call.Y == place.y)
                scale = call.Scale;
        ASSERT_GT(scale, 0) << place.text << " is not drawn";
        EXPECT_LE(static_cast<float>(place.text.size()) * 70 * scale, place.width + 0.01f)
            << place.text;
    }
}

// Escape while a round waits for its answer: that round has no result, so
// the tally and the letters are those of the rounds before it.
TEST_F(PracticeTest, ARoundLeftByEscapeCountsNowhereInTheSummary)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        Randomize(seed);
        game.Progress.Clear();
        // The waiting round's letter is already in box 1 from an earlier session.
        for (int32_t letter = 0; letter < RecordLetters; ++letter)
            game.Progress.Record(letter, false, 900);
        game.StartGame();
        std::set<int32_t> answered;
        ASSERT_TRUE(UntilReady());
        answered.insert(game.BurmeseIndex());
        game.Answer(game.CorrectChoice());
        ASSERT_TRUE(UntilReady());
        answered.insert(game.BurmeseIndex());
        game.Answer(WrongSlot());
        ASSERT_TRUE(UntilReady()) << "the third round waits";
        const int32_t waiting = game.BurmeseIndex();
        game.EndSession();
        engine.ClearCalls();
        game.DrawGame();
        bool tally = false;
        for (const FakeCall& call : engine.Calls)
            tally |= call.Op == "text_DrawEx" && call.Text == "1 right of 2";
        EXPECT_TRUE(tally) << "seed " << seed << ": the summary's tally";
        if (answered.count(waiting))
            continue;
        const std::vector<int32_t> low = game.StillInBoxOne();
        EXPECT_EQ(std::count(low.begin(), low.end(), waiting), 0)
            << "seed " << seed << ": letter " << waiting << " was shown, not practised";
    }
}

// The summary's two lists at the Burmese font's real size (a letter about
// as wide and tall as 0.36 of 160 and 170 logical pixels, "ps" twice as
// wide): however many letters, every one is shown, inside the panel, under
// its own label and clear of the next one, and no two touch.
TEST_F(PracticeTest, TheSummaryListsEveryLetterClearOfTheLabelsAndOfEachOther)
{
    const zglPFont mainFont = reinterpret_cast<zglPFont>(0x1001);
    const zglPFont burmeseFont = reinterpret_cast<zglPFont>(0x1002);
    game.MainFont = mainFont;
    game.BurmeseFont = burmeseFont;
    engine.GlyphWidth = 160;
    engine.LineHeight = 170;
    constexpr float PanelLeft = 80, PanelRight = 720, PanelBottom = 440;
    // Every letter asked moved up; then all of them, or every other one, set
    // back to box 1 as a later miss would.
    for (int32_t pattern = 0; pattern < 3; ++pattern)
    {
        SCOPED_TRACE(testing::Message() << "pattern " << pattern);
        Randomize(30 + uint32_t(pattern));
        game.Progress.Clear();
        for (int32_t letter = 0; letter < RecordLetters; ++letter)
            game.Progress.Record(letter, true, 900); // all seen: box 2
        game.StartGame();
        for (int32_t round = 0; round < PracticeRounds && UntilReady(); ++round)
            game.Answer(game.CorrectChoice());
        ASSERT_TRUE(UntilReady() || game.SessionOver());
        ASSERT_TRUE(game.SessionOver());
        std::vector<int32_t> asked = game.MovedUp();
        for (size_t i = 0; i < asked.size(); ++i)
            if (pattern == 1 || (pattern == 2 && i % 2 == 0))
                game.Progress.Record(asked[i], false, 0);
        const size_t up = game.MovedUp().size(), low = game.StillInBoxOne().size();
        EXPECT_GE(up + low, 20u) << "long lists";
        EXPECT_EQ(pattern == 1 ? low : up, pattern == 2 ? asked.size() / 2 : asked.size());

        engine.ClearCalls();
        game.DrawGame();
        // The labels and the letters (their white copies, not the shadows), in drawing order.
        float lowLabelY = -1;
        std::vector<zglTRect> upInks, lowInks;
        for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
        {
            if (call.Text == "Still in box 1:")
                lowLabelY = call.Y;
            if (call.Handle != burmeseFont || call.Color != 0xFFFFFF)
                continue;
            const zglTRect ink =
                zgl::text_GetInkRect(burmeseFont, call.Text.c_str(), call.Scale, 0, call.Flags);
            (lowLabelY < 0 ? upInks : lowInks)
                .push_back({call.X + ink.X, call.Y + ink.Y, ink.W, ink.H});
        }
        ASSERT_GT(lowLabelY, 0);
        EXPECT_EQ(upInks.size(), up) << "every letter that moved up is shown";
        EXPECT_EQ(lowInks.size(), low) << "every letter still in box 1 is shown";
        for (const zglTRect& ink : upInks)
        {
            EXPECT_GE(ink.X, PanelLeft);
            EXPECT_LE(ink.X + ink.W + 1, PanelRight);
            EXPECT_LE(ink.Y + ink.H + 1, lowLabelY) << "clear of \"Still in box 1:\"";
        }
        for (const zglTRect& ink : lowInks)
        {
            EXPECT_GE(ink.X, PanelLeft);
            EXPECT_LE(ink.X + ink.W + 1, PanelRight);
            EXPECT_GE(ink.Y, lowLabelY + 20) << "under its label";
            EXPECT_LE(ink.Y + ink.H + 1, PanelBottom);
        }
        for (const std::vector<zglTRect>* inks : {&upInks, &lowInks})
            for (size_t a = 0; a < inks->size(); ++a)
                for (size_t b = a + 1; b < inks->size(); ++b)
                {
                    const zglTRect &p = (*inks)[a], &q = (*inks)[b];
                    // Apart by 2 pixels at least, the shadow's pixel added.
                    const bool apart = p.X + p.W + 1 + 2 <= q.X || q.X + q.W + 1 + 2 <= p.X ||
                                       p.Y + p.H + 1 + 2 <= q.Y || q.Y + q.H + 1 + 2 <= p.Y;
                    EXPECT_TRUE(apart) << "letters " << a << " and " << b << " touch";
                }
        game.StopGame();
    }
}

TEST_F(PracticeTest, EachDrillsSummaryHasItsOwnHeading)
{
    const zglPFont mainFont = reinterpret_cast<zglPFont>(0x1001);
    game.MainFont = mainFont;
    for (const auto& [mode, heading] :
         {std::pair{qmPractice, "PRACTICE DONE"}, std::pair{qmListen, "LISTENING DONE"}})
    {
        game.QuizMode = mode;
        game.StartGame();
        ASSERT_TRUE(UntilReady());
        game.EndSession();
        engine.ClearCalls();
        game.DrawGame();
        std::vector<std::string> headings;
        for (const FakeCall& call : engine.CallsOf("text_DrawEx"))
            if (call.Handle == mainFont && call.Text.find(" DONE") != std::string::npos &&
                call.Color != 0)
                headings.push_back(call.Text);
        EXPECT_EQ(headings, std::vector<std::string>{heading}) << "mode " << mode;
        game.StopGame();
    }
}

TEST_F(PracticeTest, TheModeKeyReadsBackAndAnOldFileGivesGame)
{
    const std::string config = game.GetUserFolder() + "config.ini";
    struct Case
    {
        const char* file;
        int32_t mode;
    };
    for (const Case c : {Case{"game|level|1\n", qmGame}, Case{"game|mode|1\n", qmPractice},
                         Case{"game|mode|9\n", qmGame}, Case{"game|mode|-1\n", qmGame}})
    {
        engine.Files[config] = c.file;
        game.QuizMode = qmPractice + 1 - c.mode; // something else before
        game.LoadSettings();
        EXPECT_EQ(game.QuizMode, c.mode) << c.file;
    }
    game.QuizMode = qmPractice;
    game.SaveSettings();
    EXPECT_NE(engine.Files[config].find("game|mode|1\n"), std::string::npos)
        << engine.Files[config];
}
} // namespace
