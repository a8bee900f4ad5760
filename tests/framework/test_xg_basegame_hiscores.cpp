// The title screen's high-score panel and the game object's high-score
// operations, through the quiz with its column offsets, against the fake
// engine: the draw calls row by row, the empty message, the level's table,
// and results reaching the table from the name entry.
#include <gtest/gtest.h>

#include "burmaclass.h"
#include "fake_engine.h"
#include "platform.h"

namespace
{
constexpr double Sep15th2012 = 41167;
const auto PanelFont = reinterpret_cast<zglPFont>(FakeEngine::FontHandleBase + 1);

// The quiz with its score and time set by hand.
class TestQuiz : public TBurmeseClass
{
  public:
    void SetScore(int32_t score) { score_ = score; }
    void SetTime(int32_t time) { time_ = time; }
};

struct HiscorePanelTest : ::testing::Test
{
    FakeEngine engine;
    TestQuiz game;

    // The panel as the title screen draws it; only its text calls.
    std::vector<FakeCall> Draw(int32_t columnShift = 0)
    {
        engine.ClearCalls();
        game.DrawHiscores(PanelFont, 107, 120, 27, columnShift, 1.28f, 18, 0xFFFFFF);
        return engine.CallsOf("text_DrawEx");
    }

    // Slots 0.. of a table with these names and scores, dated 2012-09-15.
    void Fill(int32_t level, const std::vector<std::pair<std::string, int32_t>>& rows)
    {
        for (size_t slot = 0; slot < rows.size(); ++slot)
            game.Hiscores->Tables[static_cast<size_t>(level)][slot] = {
                Sep15th2012, rows[slot].first, rows[slot].second, 0};
    }

    // Texts drawn in white, in order (each has its shadow before it).
    static std::vector<std::string> Texts(const std::vector<FakeCall>& calls)
    {
        std::vector<std::string> texts;
        for (const FakeCall& call : calls)
            if (call.Color == 0xFFFFFF)
                texts.push_back(call.Text);
        return texts;
    }
};

// Every text is a black copy one pixel right and down, then the text itself.
void ExpectShadowPairs(const std::vector<FakeCall>& calls)
{
    ASSERT_EQ(calls.size() % 2, 0u);
    for (size_t i = 0; i < calls.size(); i += 2)
    {
        const FakeCall& shadow = calls[i];
        const FakeCall& text = calls[i + 1];
        EXPECT_EQ(shadow.Text, text.Text);
        EXPECT_EQ(shadow.Color, 0x000000u) << text.Text;
        EXPECT_EQ(text.Color, 0xFFFFFFu) << text.Text;
        EXPECT_EQ(shadow.X, text.X + 1) << text.Text;
        EXPECT_EQ(shadow.Y, text.Y + 1) << text.Text;
        EXPECT_EQ(shadow.Flags, text.Flags) << text.Text;
        for (const FakeCall* call : {&shadow, &text})
        {
            EXPECT_EQ(call->Alpha, 255u) << text.Text;
            EXPECT_FLOAT_EQ(call->Scale, 1.28f) << text.Text;
            EXPECT_EQ(call->W, 0) << "step of " << text.Text;
            EXPECT_EQ(call->Handle, PanelFont) << text.Text;
        }
    }
}

TEST_F(HiscorePanelTest, AnEmptyTableShowsOnlyItsMessageWhereTheFirstRowWouldBe)
{
    const std::vector<FakeCall> calls = Draw();
    ASSERT_EQ(calls.size(), 2u);
    ExpectShadowPairs(calls);
    EXPECT_EQ(calls[1].Text, "No high scores yet...");
    EXPECT_EQ(calls[1].X, 132);
    EXPECT_EQ(calls[1].Y, 174);
    EXPECT_EQ(calls[1].Flags, 0u);
}

TEST_F(HiscorePanelTest, AFullTableDrawsTenRowsAtTheirColumns)
{
    std::vector<std::pair<std::string, int32_t>> rows;
    for (int32_t i = 0; i < 10; ++i)
        rows.push_back({"P" + std::to_string(i), 1000 - 100 * i});
    rows[9] = {"", -5}; // an empty name, a negative score
    Fill(0, rows);
    game.Hiscores->Tables[0][3].Date = 2958465;

    const std::vector<FakeCall> calls = Draw();
    ASSERT_EQ(calls.size(), 80u) << "four texts a row, each with its shadow, no empty message";
    ExpectShadowPairs(calls);
    for (size_t row = 0; row < 10; ++row)
    {
        const float y = 174 + 27 * static_cast<float>(row);
        const FakeCall* text = &calls[row * 8];
        const std::string score = row == 9 ? "-5" : std::to_string(1000 - 100 * row);
        const std::string date = row == 3 ? "9999-12-31" : "2012-09-15";
        const struct
        {
            std::string text;
            float x;
            uint32_t flags;
        } expected[] = {{std::to_string(row + 1) + ".", 132, 4},
                        {score, 227, 4},
                        {row == 9 ? "" : "P" + std::to_string(row), 237, 0},
                        {date, 462, 0}};
        for (size_t column = 0; column < 4; ++column)
        {
            const FakeCall& call = text[column * 2 + 1];
            EXPECT_EQ(call.Text, expected[column].text) << "row " << row;
            EXPECT_EQ(call.X, expected[column].x) << "row " << row << " " << call.Text;
            EXPECT_EQ(call.Y, y) << "row " << row << " " << call.Text;
            EXPECT_EQ(call.Flags, expected[column].flags) << "row " << row << " " << call.Text;
        }
    }
    EXPECT_EQ(calls[73].Text, "10.");
    EXPECT_EQ(calls[73].X, calls[65].X) << "10. ends where 9. ends";

    // The shift moves the score, name and date columns, not the places.
    const std::vector<FakeCall> shifted = Draw(10);
    ASSERT_EQ(shifted.size(), 80u);
    EXPECT_EQ(shifted[1].X, 132);
    EXPECT_EQ(shifted[3].X, 237);
    EXPECT_EQ(shifted[5].X, 247);
    EXPECT_EQ(shifted[7].X, 472);
}

TEST_F(HiscorePanelTest, OnlyOccupiedSlotsDrawAndTheMessageFollowsSlotZero)
{
    Fill(0, {{"Ann", 300}, {"Bob", 200}, {"Cy", 100}});
    EXPECT_EQ(Texts(Draw()),
              (std::vector<std::string>{"1.", "300", "Ann", "2012-09-15", "2.", "200", "Bob",
                                        "2012-09-15", "3.", "100", "Cy", "2012-09-15"}));

    // A dated slot with value 0 (from a hand-edited file) still shows.
    game.Hiscores->Tables[0][3] = {Sep15th2012, "Zed", 0, 0};
    EXPECT_EQ(Texts(Draw()).size(), 16u);

    // The message depends on slot 0 alone, as empty slots sort last.
    game.Hiscores->Tables[0][0] = {};
    const std::vector<FakeCall> calls = Draw();
    const std::vector<std::string> texts = Texts(calls);
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[0], "2.");
    EXPECT_EQ(calls[1].Y, 201);
    EXPECT_EQ(texts.back(), "No high scores yet...");
    EXPECT_EQ(calls.back().Y, 174);
}

TEST_F(HiscorePanelTest, NothingWhileAGameRuns)
{
    Fill(0, {{"Ann", 300}});
    game.StartGame();
    ASSERT_TRUE(game.Running());
    EXPECT_TRUE(Draw().empty());
    game.StopGame();
    EXPECT_EQ(Texts(Draw()).size(), 4u);
}

TEST_F(HiscorePanelTest, TheLevelChoosesTheTable)
{
    Fill(0, {{"Ann", 300}});
    Fill(2, {{"Bob", 20}, {"Cy", 10}});
    EXPECT_EQ(Texts(Draw())[2], "Ann");
    game.SetLevel(2);
    EXPECT_EQ(Texts(Draw()), (std::vector<std::string>{"1.", "20", "Bob", "2012-09-15", "2.", "10",
                                                       "Cy", "2012-09-15"}));
    game.NextLevel(); // level 3: empty
    EXPECT_EQ(Texts(Draw()), std::vector<std::string>{"No high scores yet..."});

    // In time mode the time is shown.
    game.Hiscores->Mode = 1;
    game.Hiscores->Tables[3][0] = {Sep15th2012, "Tim", 0, 95};
    EXPECT_EQ(Texts(Draw())[1], "95");
}

TEST_F(HiscorePanelTest, TheFileAtStartFillsThePanel)
{
    engine.Files[game.Hiscores->FileName] = "1|40|Ann|2012-09-15\r\n"
                                            "1|70|Bob|2012-09-16\r\n"
                                            "1|0||1899-12-30\r\n"
                                            "9|99|Far|2012-09-15\r\n";
    game.LoadUserData();
    EXPECT_EQ(Texts(Draw()), std::vector<std::string>{"No high scores yet..."});
    game.SetLevel(1);
    EXPECT_EQ(Texts(Draw()), (std::vector<std::string>{"1.", "70", "Bob", "2012-09-16", "2.", "40",
                                                       "Ann", "2012-09-15"}));
}

// [SECTION] Results into the table

TEST_F(HiscorePanelTest, IsHiscoreAsksWithTheScoreOrTheTime)
{
    game.SetLevel(1);
    struct Case
    {
        int32_t score;
        bool expected;
    };
    for (const Case& c : {Case{0, false}, Case{-2, false}, Case{1, true}})
    {
        game.SetScore(c.score);
        EXPECT_EQ(game.IsHiscore(), c.expected) << "score " << c.score << " on an empty table";
    }
    std::vector<std::pair<std::string, int32_t>> rows;
    for (int32_t i = 0; i < 10; ++i)
        rows.push_back({"P", 2000 - 200 * i}); // ... 200 last
    Fill(1, rows);
    for (const Case& c : {Case{199, false}, Case{200, true}, Case{201, true}})
    {
        game.SetScore(c.score);
        EXPECT_EQ(game.IsHiscore(), c.expected) << "score " << c.score << ", last entry 200";
    }
    game.SetLevel(0);
    game.SetScore(199);
    EXPECT_TRUE(game.IsHiscore()) << "level 0's table is still empty";

    game.Hiscores->Mode = 1;
    game.SetScore(0);
    game.SetTime(30);
    game.Hiscores->Tables[0][9] = {Sep15th2012, "T", 0, 25};
    EXPECT_FALSE(game.IsHiscore()) << "30 s against a last time of 25 s";
    game.SetTime(25);
    EXPECT_TRUE(game.IsHiscore());
    game.Hiscores->Mode = 2;
    EXPECT_FALSE(game.IsHiscore());
}

TEST_F(HiscorePanelTest, TheNameEntryPutsTheResultIntoTheLevelsTable)
{
    game.SetLevel(2);
    game.SetScore(12);
    game.HiscoreEdit->Player = "Jo|e";
    game.HiscoreEdit->BeginEdit();
    game.HiscoreEdit->EndEdit();
    EXPECT_EQ(game.Player, "Jo|e") << "the player keeps the name as typed";
    const THighScore entry = game.GetHiscoreEntry(0);
    EXPECT_EQ(entry.Name, "Joe");
    EXPECT_EQ(entry.Score, 12);
    const platform::TDate today = platform::LocalDate();
    EXPECT_NEAR(entry.Date, DateToDays(today.Year, today.Month, today.Day), 1);
    EXPECT_EQ(game.Hiscores->Tables[0][0].Date, 0) << "only the current level's table";

    // A name of four three-byte letters keeps its three whole letters.
    game.SetScore(30);
    game.HiscoreEdit->Player = "\xE1\x80\x80\xE1\x80\x81\xE1\x80\x82\xE1\x80\x83";
    game.HiscoreEntered();
    EXPECT_EQ(game.GetHiscoreEntry(0).Name, "\xE1\x80\x80\xE1\x80\x81\xE1\x80\x82");
    EXPECT_EQ(game.GetHiscoreEntry(1).Name, "Joe");

    // Stopping the game with the entry still open keeps the name typed so far.
    game.SetScore(20);
    game.HiscoreEdit->BeginEdit();
    game.HiscoreEdit->Player = "Ann";
    game.StopGame();
    EXPECT_FALSE(game.HiscoreEdit->Visible());
    EXPECT_EQ(Texts(Draw())[6], "Ann") << "second row";

    // In time mode the time goes in (into a new file: a save keeps what the
    // file holds, and those entries were saved in score mode).
    engine.Files.erase(game.Hiscores->FileName);
    game.Hiscores->Mode = 1;
    game.Hiscores->Clear();
    game.SetTime(42);
    game.AddHiscore("Tim");
    EXPECT_EQ(game.GetHiscoreEntry(0).Time, 42);
    EXPECT_EQ(game.GetHiscoreEntry(0).Score, 0);

    // The table reaches the file at exit.
    game.SaveHiscores();
    const std::string& file = engine.Files[game.Hiscores->FileName];
    EXPECT_EQ(file.size(), 40 * 17 + 4u) << file;
    EXPECT_EQ(file.substr(20 * 17, 8), "2|42|Tim") << file;
}
} // namespace
