// Feedback a learner can read: the right answer's text on the yellow flash
// after a wrong answer, and the timed-out letter's answer during the
// time-out pause, keep a contrast of 4.5:1 or more against their box at
// every tick, measured from the draw calls with the relative-luminance rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "burmaclass.h"
#include "fake_engine.h"
#include "xg_random.h"

namespace
{
double Channel(uint32_t color, int shift)
{
    const double c = static_cast<double>((color >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t color)
{
    return 0.2126 * Channel(color, 16) + 0.7152 * Channel(color, 8) + 0.0722 * Channel(color, 0);
}

double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct FeedbackTest : ::testing::Test
{
    FakeEngine engine;
    TBurmeseClass game;

    FeedbackTest() { Randomize(11); }
    void UntilReady()
    {
        for (int32_t t = 0; t < 300 && !game.Ready(); ++t)
            game.UpdateGame();
        ASSERT_TRUE(game.Ready());
    }
    // The filled box at (x, y) and the text drawn in it, from one frame.
    struct Box
    {
        bool Found = false;
        uint32_t Fill = 0, TextColor = 0;
        std::string Text;
    };
    Box Drawn(float x, float y)
    {
        engine.ClearCalls();
        game.DrawGame();
        Box box;
        for (const FakeCall& call : engine.Calls)
        {
            if (call.Op == "pr2d_Rect" && call.Flags == PR2D_FILL && call.X == x && call.Y == y)
                box.Fill = call.Color, box.Found = true;
            if (call.Op == "text_DrawInRectEx" && call.X == x && call.Y == y)
                box.TextColor = call.Color, box.Text = call.Text;
        }
        return box;
    }
};

TEST_F(FeedbackTest, TheRightAnswerStaysReadableOnEveryTickOfTheWrongFlash)
{
    for (int32_t level = 0; level <= 3; ++level)
    {
        game.SetLevel(level);
        game.StartGame();
        UntilReady();
        const int32_t right = game.CorrectChoice(), wrong = (right + 1) % game.ChoiceCount();
        const float rightX = static_cast<float>(game.ChoiceLeft(right));
        const float wrongX = static_cast<float>(game.ChoiceLeft(wrong));
        game.Answer(wrong);
        std::vector<uint32_t> fills;
        for (int32_t tick = 0; tick < 130; ++tick)
        {
            const Box box = Drawn(rightX, ChoiceTop);
            ASSERT_TRUE(box.Found) << "tick " << tick;
            EXPECT_EQ(box.Text, game.English());
            EXPECT_GE(Contrast(box.TextColor, box.Fill), 4.5)
                << "level " << level << ", tick " << tick << ": text " << std::hex << box.TextColor
                << " on " << box.Fill;
            EXPECT_EQ(Drawn(wrongX, ChoiceTop).TextColor, 0xFF9010u)
                << "the clicked box keeps its orange text";
            fills.push_back(box.Fill);
            game.UpdateGame();
        }
        EXPECT_EQ(fills.front(), 0xFFF000u) << "the design's yellow box";
        EXPECT_NE(fills.back(), fills.front()) << "and its fade";
        EXPECT_EQ(Drawn(rightX, ChoiceTop).TextColor, 0xFF9010u) << "the next round is orange";
    }
}

TEST_F(FeedbackTest, ATimeOutShowsTheMissedAnswerThroughThePause)
{
    game.StartGame();
    UntilReady();
    const std::string burmese = game.Burmese(), english = game.English();
    while (game.Lives() == 3)
        game.SecondTick();
    ASSERT_TRUE(game.ActionManager->IsActive(actTimeOut));
    ASSERT_TRUE(game.ActionManager->IsActive(actIntro)) << "the next round starts at once";
    EXPECT_EQ(game.TimedOut().Burmese, burmese);
    EXPECT_EQ(game.TimedOut().English, english);

    constexpr float CardX = 340, CardY = 177;
    for (int32_t tick = 0; tick < 120; ++tick)
    {
        const Box card = Drawn(CardX, CardY);
        ASSERT_TRUE(card.Found) << "tick " << tick << " of the pause";
        EXPECT_EQ(card.Text, english);
        EXPECT_GE(Contrast(card.TextColor, card.Fill), 4.5)
            << "tick " << tick << ": text " << std::hex << card.TextColor << " on " << card.Fill;
        if (tick == 0)
        {
            EXPECT_EQ(card.Fill, 0xFFF000u);
            const std::vector<FakeCall> texts = engine.CallsOf("text_DrawEx");
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const FakeCall& call)
                                    { return call.Text == burmese && call.Y == CardY; }))
                << "the timed-out letter beside its answer";
        }
        game.UpdateGame();
    }
    EXPECT_FALSE(game.ActionManager->IsActive(actTimeOut));
    EXPECT_FALSE(Drawn(CardX, CardY).Found) << "gone with the pause";
}
} // namespace
