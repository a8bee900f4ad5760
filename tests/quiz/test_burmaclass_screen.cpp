// The quiz screen's draw calls at the moments of a round, driven through the
// real rules (StartGame, ticks, Answer, SecondTick), against the fake engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "burmaclass.h"
#include "fake_engine.h"
#include "res1.h"
#include "xg_random.h"

namespace
{
// Turns a plain number into a handle of the wanted pointer type. Such a handle points at no
// object, so it may be passed along and compared but must not be dereferenced.
template <typename Handle> Handle FakeHandle(uintptr_t value)
{
    return reinterpret_cast<Handle>(value);
}

// Each handle has its own value, so a recorded call's Handle shows which font or texture it was
// drawn with.
const zglPFont MainFont = FakeHandle<zglPFont>(0x1001);
const zglPFont BurmeseFont = FakeHandle<zglPFont>(0x1002);
const zglPTexture LifeTexture = FakeHandle<zglPTexture>(0x2001);
const zglPTexture Background = FakeHandle<zglPTexture>(0x2002);
const zglPTexture ExitTexture = FakeHandle<zglPTexture>(0x2003);

// Keeps the four drawing operations and drops whatever else the engine records. Positions in a
// filtered list therefore count draw calls alone, which is what lets a test say that calls[1]
// directly follows the background.
bool IsDraw(const FakeCall& call)
{
    return call.Op == "pr2d_Rect" || call.Op == "ssprite2d_Draw" || call.Op == "text_DrawEx" ||
           call.Op == "text_DrawInRectEx";
}

// Compares floats exactly, which works because the coordinates looked for are whole numbers. A
// filled box and its outline share one rectangle and both match, so callers tell them apart by
// Flags.
bool IsRect(const FakeCall& call, float x, float y, float w, float h)
{
    return call.Op == "pr2d_Rect" && call.X == x && call.Y == y && call.W == w && call.H == h;
}

// Members are built in the order declared, so the fake engine exists before the game and outlives
// it. Time moves only when a test calls Tick, UpdateGame or SecondTick, directly or through a
// helper; Draw records a frame without advancing anything.
struct QuizScreenTest : ::testing::Test
{
    FakeEngine engine;
    TBurmeseClass game;
    TButtonManagerClass gameOver;

    QuizScreenTest()
    {
        // About the real font's widths: the English texts fit their places
        // at their own scales, as on the screen.
        engine.GlyphWidth = 7.3f;
        game.MainFont = MainFont;
        game.BurmeseFont = BurmeseFont;
        game.LifeTexture = LifeTexture;
        game.BackgroundTexture = Background;
        // The exit button is recognised later by this texture, so it must differ from the life and
        // background textures.
        game.InGameButtons->Texture = ExitTexture;
        // Without an image the button shows up as a pr2d_Rect at its own place, 100, 500, 200 x
        // 50, which is how the game-over test finds it.
        gameOver.NoImage = true;
        TButtonData replay;
        replay.X = 100, replay.Y = 500, replay.W = 200, replay.H = 50;
        gameOver.Add(replay);
        // The game gets a pointer to the fixture's own manager, not a copy made here. One test
        // sets it back to null to cover a game without these buttons.
        game.GameOverButtons = &gameOver;
        // A fixed seed before any round starts. The tests still ask the game for its letter,
        // choices and correct slot instead of relying on particular random results.
        Randomize(7);
    }

    // The level counts from 0, while the status line shows it from 1: Start(0) gives "LEVEL: 1".
    // The level is set first, so that StartGame already begins with it.
    void Start(int32_t level)
    {
        game.SetLevel(level);
        game.StartGame();
    }
    void Tick(int32_t ticks)
    {
        for (int32_t t = 0; t < ticks; ++t)
            game.UpdateGame();
    }
    // Ticks until the choices accept clicks (the intro or a flash is over).
    void UntilReady()
    {
        // The limit of 300 ticks turns a game that never gets ready into a failure instead of an
        // endless loop, and a lost game ends the wait early.
        for (int32_t t = 0; t < 300 && !game.Ready() && !game.Lost(); ++t)
            game.UpdateGame();
        // A failed ASSERT returns from this helper only; the calling test goes on and may report
        // further failures that follow from this one.
        ASSERT_TRUE(game.Ready()) << "the choices never became ready";
    }
    // Takes the slot after the correct one and wraps round: with four choices and the correct one
    // in slot 3, (3 + 1) % 4 gives 0. This differs from the correct slot as long as there are at
    // least two choices.
    int32_t WrongSlot() const { return (game.CorrectChoice() + 1) % game.ChoiceCount(); }
    // Three wrong answers, each flash run out; returns the mistakes in the order made.
    std::vector<TMistake> LoseGame()
    {
        std::vector<TMistake> made;
        // Three rounds match the three life icons a new game shows, so the last wrong answer loses
        // the game.
        for (int32_t k = 0; k < 3; ++k)
        {
            UntilReady();
            const int32_t slot = WrongSlot();
            // Noted before Answer is called, because the letter and the choices may belong to the
            // next round once the flash has run out.
            made.push_back({game.Burmese(), game.English(), game.Choices()[slot]});
            game.Answer(slot);
            // The flash lasts 130 ticks, so 200 leaves room and still bounds the loop. Running out
            // the third flash as well leaves the game-over screen without a flash in progress.
            for (int32_t t = 0; t < 200 && game.ActionManager->IsActive(actWrong); ++t)
                game.UpdateGame();
        }
        return made;
    }

    // Clearing the log first makes the result exactly one frame, in drawing order. The calls are
    // copies, so a kept result stays valid after a later Draw, whereas engine.Calls then holds the
    // newer frame.
    std::vector<FakeCall> Draw()
    {
        engine.ClearCalls();
        game.DrawGame();
        std::vector<FakeCall> calls;
        std::copy_if(engine.Calls.begin(), engine.Calls.end(), std::back_inserter(calls), IsDraw);
        return calls;
    }
    // The filled choice boxes, left to right.
    static std::vector<FakeCall> ChoiceBoxes(const std::vector<FakeCall>& calls)
    {
        // A choice's outline has the same top but no PR2D_FILL, so testing the flag counts each
        // choice once.
        std::vector<FakeCall> boxes;
        for (const FakeCall& call : calls)
            if (call.Op == "pr2d_Rect" && call.Y == ChoiceTop && call.Flags == PR2D_FILL)
                boxes.push_back(call);
        return boxes;
    }
    // Choice texts are picked out by their operation alone, since the screen's other texts are
    // looked up as text_DrawEx. The alphas come in drawing order, which is slot order.
    static std::vector<uint32_t> ChoiceAlphas(const std::vector<FakeCall>& calls)
    {
        std::vector<uint32_t> alphas;
        for (const FakeCall& call : calls)
            if (call.Op == "text_DrawInRectEx")
                alphas.push_back(call.Alpha);
        return alphas;
    }
    // One colour per choice, so the index in the result is the slot number and can be set against
    // HitSlot or CorrectChoice.
    static std::vector<uint32_t> BoxColors(const std::vector<FakeCall>& calls)
    {
        std::vector<uint32_t> colors;
        for (const FakeCall& call : ChoiceBoxes(calls))
            colors.push_back(call.Color);
        return colors;
    }
    // Returns the first exact match, or null. The position matters as much as the text: a shadow
    // repeats its text one pixel right and down, so (16, 14) finds "LIVES:" and (17, 15) its
    // shadow. The pointer leads into the given list, so with a temporary list it may only be
    // tested for null within the same expression.
    static const FakeCall* Find(const std::vector<FakeCall>& calls, const std::string& op,
                                const std::string& text, float x, float y)
    {
        for (const FakeCall& call : calls)
            if (call.Op == op && call.Text == text && call.X == x && call.Y == y)
                return &call;
        return nullptr;
    }
    // The call must be an element of this very list, as the index is a pointer difference. A
    // missing call gives -1, which would pass a "comes before" check, so tests assert that a call
    // was found before comparing its position.
    static ptrdiff_t IndexOf(const std::vector<FakeCall>& calls, const FakeCall* call)
    {
        return call ? call - calls.data() : -1;
    }
};

// [SECTION] The intro

TEST_F(QuizScreenTest, IntroFadesTheBoxInThenTheChoicesOneByOne)
{
    // Level 0: step 0 of 38 ticks, then four steps of 8, one per choice.
    struct Case
    {
        int32_t ticks; // since StartGame
        uint32_t text, fill;
        std::vector<uint32_t> choices;
    };
    // Step 0 fades the box: at tick 19 of 38 the text is at 240 * 19 / 38 = 120 and the fill at
    // 192 / 2 = 96. The choices then take ticks 38 to 45, 46 to 53, 54 to 61 and 62 to 69. Tick 50
    // is 4 of 8 into the second, giving 120, and tick 64 is 2 of 8 into the fourth, giving 60.
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0, 0}},
        {19, 120, 96, {0, 0, 0, 0}},
        {38, 240, 192, {0, 0, 0, 0}},     // step 1 has just begun
        {50, 240, 192, {240, 120, 0, 0}}, // halfway through step 2
        {64, 240, 192, {240, 240, 240, 60}},
        {70, 240, 192, {240, 240, 240, 240}}, // the intro is over
    };
    Start(0);
    int32_t ticked = 0;
    for (const Case& c : cases)
    {
        // One intro runs through all the cases, so only the difference is ticked and the cases
        // must stand in rising order.
        Tick(c.ticks - ticked);
        ticked = c.ticks;
        const std::vector<FakeCall> calls = Draw();
        const FakeCall* fill = nullptr;
        const FakeCall* frame = nullptr;
        // Fill and frame cover the same rectangle; the conditional picks which of the two pointers
        // receives the address.
        for (const FakeCall& call : calls)
            if (IsRect(call, 470, 90, 270, 270))
                (call.Flags == PR2D_FILL ? fill : frame) = &call;
        ASSERT_TRUE(fill && frame) << "tick " << c.ticks << ": no syllable box";
        EXPECT_EQ(fill->Alpha, c.fill) << "box fill at tick " << c.ticks;
        EXPECT_EQ(frame->Alpha, c.text) << "box frame at tick " << c.ticks;
        // The letter is placed at the middle of the box: 470 + 270 / 2 = 605 and 90 + 270 / 2 =
        // 225. Its name starts 15 pixels right of and 5 below the box's top left corner.
        const FakeCall* letter = Find(calls, "text_DrawEx", game.Burmese(), 605, 225);
        const FakeCall* name =
            Find(calls, "text_DrawEx", LetterName.at(game.BurmeseIndex()), 485, 95);
        ASSERT_TRUE(letter && name) << "tick " << c.ticks;
        EXPECT_EQ(letter->Alpha, c.text) << "letter at tick " << c.ticks;
        EXPECT_EQ(name->Alpha, c.text) << "letter name at tick " << c.ticks;
        EXPECT_EQ(ChoiceAlphas(calls), c.choices) << "choice texts at tick " << c.ticks;
        EXPECT_EQ(ChoiceBoxes(calls).size(), 4u) << "the boxes are there from the start";
    }
    EXPECT_TRUE(game.Ready());
}

// [SECTION] Answering

TEST_F(QuizScreenTest, AnsweringDrawsEveryLayerInOrderWithItsExactLook)
{
    Start(0);
    UntilReady();
    // One second off the 20 of level 0 gives the 19 expected in the status line below.
    game.SecondTick();
    const std::vector<FakeCall> calls = Draw();

    ASSERT_FALSE(calls.empty());
    // The background fills the whole 800 x 600 screen, so anything drawn before it would be
    // covered.
    const FakeCall& background = calls.front();
    EXPECT_EQ(background.Op, "ssprite2d_Draw");
    EXPECT_EQ(background.Handle, Background);
    EXPECT_EQ(std::vector<float>({background.X, background.Y, background.W, background.H}),
              std::vector<float>({0, 0, 800, 600}));
    EXPECT_EQ(background.Alpha, 255u);
    EXPECT_EQ(background.Flags, static_cast<uint32_t>(FX_BLEND));

    ASSERT_GE(calls.size(), 2u);
    EXPECT_TRUE(IsRect(calls[1], 0, 0, 800, 54)) << "the top bar follows the background";
    EXPECT_EQ(calls[1].Color, 0x202020u);
    EXPECT_EQ(calls[1].Flags, static_cast<uint32_t>(PR2D_FILL));

    const std::string status = "LEVEL: 1   SCORE:0   TIME LEFT: 19";
    EXPECT_EQ(game.GetStatusLine(), status);
    const FakeCall* lives = Find(calls, "text_DrawEx", "LIVES:", 16, 14);
    const FakeCall* livesShadow = Find(calls, "text_DrawEx", "LIVES:", 17, 15);
    const FakeCall* line = Find(calls, "text_DrawEx", status, 210, 14);
    const FakeCall* lineShadow = Find(calls, "text_DrawEx", status, 211, 15);
    ASSERT_TRUE(lives && livesShadow && line && lineShadow);
    for (const FakeCall* text : {lives, line})
    {
        EXPECT_EQ(text->Handle, MainFont);
        EXPECT_EQ(text->Color, 0xFFFFFFu);
        EXPECT_EQ(text->Alpha, 255u);
        EXPECT_FLOAT_EQ(text->Scale, 1.6f);
        // For a text call, W holds the step between letters, not a width.
        EXPECT_FLOAT_EQ(text->W, 0.5f) << "step";
        EXPECT_EQ(text->Flags, 0u);
    }
    EXPECT_EQ(livesShadow->Color, 0u);
    EXPECT_EQ(lineShadow->Color, 0u);

    std::vector<float> icons;
    for (const FakeCall& call : calls)
        if (call.Op == "ssprite2d_Draw" && call.Handle == LifeTexture)
        {
            icons.push_back(call.X);
            EXPECT_EQ(std::vector<float>({call.Y, call.W, call.H}),
                      std::vector<float>({4, 20, 48}));
            EXPECT_EQ(call.Alpha, 224u);
            EXPECT_EQ(call.Flags, static_cast<uint32_t>(FX_BLEND));
        }
    // Icons 20 wide stand 22 apart, leaving gaps of 2 pixels. Comparing the whole list also checks
    // their number and order.
    EXPECT_EQ(icons, std::vector<float>({102, 124, 146}));
    EXPECT_LT(IndexOf(calls, livesShadow), IndexOf(calls, line));

    const FakeCall* letter = Find(calls, "text_DrawEx", game.Burmese(), 605, 225);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->Handle, BurmeseFont);
    EXPECT_FLOAT_EQ(letter->Scale, 1.45f);
    EXPECT_EQ(letter->Flags, 0x22u);
    const FakeCall* name = Find(calls, "text_DrawEx", LetterName.at(game.BurmeseIndex()), 485, 95);
    ASSERT_TRUE(name);
    EXPECT_FLOAT_EQ(name->Scale, 0.32f);
    EXPECT_EQ(name->Flags, 0u);
    EXPECT_LT(IndexOf(calls, line), IndexOf(calls, letter)) << "the box lies above the top bar";

    for (const FakeCall& call : calls)
    {
        if (IsRect(call, 470, 90, 270, 270))
        {
            EXPECT_EQ(call.Color, call.Flags == PR2D_FILL ? 0xD0C020u : 0xFFFFFFu);
        }
    }

    // Each choice: filled box, its outline, then its text in the same rectangle.
    int32_t slot = 0;
    // Walks the frame for the groups of three that make up a choice. Other calls are passed over,
    // but within a group nothing may come between box, outline and text.
    for (size_t at = 0; at < calls.size(); ++at)
    {
        if (!(calls[at].Op == "pr2d_Rect" && calls[at].Y == ChoiceTop))
            continue;
        ASSERT_LT(slot, 4);
        // Checked before at + 1 and at + 2 are read, so a frame that breaks off inside a group
        // fails instead of reading past the end.
        ASSERT_LT(at + 2, calls.size());
        const FakeCall& box = calls[at];
        const FakeCall& outline = calls[at + 1];
        const FakeCall& text = calls[at + 2];
        const float x = static_cast<float>(game.ChoiceLeft(slot));
        EXPECT_TRUE(IsRect(box, x, 404, 96, 96)) << "slot " << slot;
        EXPECT_EQ(std::vector<uint32_t>({box.Color, box.Alpha, box.Flags}),
                  std::vector<uint32_t>({0x003070, 224, PR2D_FILL}));
        EXPECT_TRUE(IsRect(outline, x, 404, 96, 96));
        EXPECT_EQ(std::vector<uint32_t>({outline.Color, outline.Alpha, outline.Flags}),
                  std::vector<uint32_t>({0x60E0FF, 248, 0}));
        EXPECT_EQ(text.Op, "text_DrawInRectEx");
        EXPECT_EQ(std::vector<float>({text.X, text.Y, text.W, text.H}),
                  std::vector<float>({x, 404, 96, 96}));
        EXPECT_EQ(text.Text, game.Choices()[slot]);
        EXPECT_EQ(text.Handle, MainFont);
        EXPECT_FLOAT_EQ(text.Scale, 2.2f);
        EXPECT_EQ(std::vector<uint32_t>({text.Color, text.Alpha, text.Flags}),
                  std::vector<uint32_t>({0xFF9010, 240, 0x22}));
        // Together with the loop's own step this moves past the outline and the text; otherwise
        // the outline, having the same top, would be taken for the next box.
        at += 2;
        ++slot;
    }
    // Without this a frame with no choices at all would pass, as the checks above run only for
    // boxes that were found.
    EXPECT_EQ(slot, 4);

    // The exit button comes last: its sprite, then only its caption.
    const FakeCall* exit = nullptr;
    for (const FakeCall& call : calls)
        if (call.Op == "ssprite2d_Draw" && call.Handle == ExitTexture)
            exit = &call;
    ASSERT_TRUE(exit) << "no exit button";
    EXPECT_EQ(std::vector<float>({exit->X, exit->Y}), std::vector<float>({748, 4}));
    // The exit button has no caption, so its text calls are empty, and they are the only calls
    // allowed after the sprite. The cast cannot turn -1 into a huge index because the button was
    // asserted just before.
    for (size_t at = static_cast<size_t>(IndexOf(calls, exit)) + 1; at < calls.size(); ++at)
        EXPECT_TRUE(calls[at].Op == "text_DrawEx" && calls[at].Text.empty())
            << "call " << at << " (" << calls[at].Op << ") after the exit button";
    // 11 rectangles: the top bar, the syllable box's fill and frame, and fill and outline for four
    // choices. The engine's log still holds the frame drawn above, since nothing has cleared it
    // since.
    EXPECT_EQ(engine.CallsOf("pr2d_Rect").size(), 1u + 2u + 4u * 2u)
        << "no mistakes panel or game-over buttons while playing";
}

// [SECTION] Answer flashes

TEST_F(QuizScreenTest, RightAnswerFlashesItsBoxGreenToLightBlue)
{
    Start(0);
    UntilReady();
    const int32_t right = game.CorrectChoice();
    game.Answer(right);
    ASSERT_EQ(game.HitSlot, right);

    // Starting from normal boxes in all four slots also proves that the flash leaves the other
    // three alone.
    std::vector<uint32_t> expected(4, 0x003070);
    expected[right] = 0x00FF00;
    EXPECT_EQ(BoxColors(Draw()), expected) << "at the flash's start";

    // After 40 of 80 ticks Value is 128 of 255: byte-wise mix 127/255 green, 128/255 blue.
    Tick(40);
    // The green byte 0xBF is 191: 127 left of the starting green plus 64 from the second colour.
    // Red 0x18 and blue 0x60 come from the second colour alone, as the first has neither.
    expected[right] = 0x18BF60;
    EXPECT_EQ(BoxColors(Draw()), expected) << "halfway";
    EXPECT_EQ(ChoiceAlphas(Draw()), std::vector<uint32_t>(4, 240));

    // The flash's end starts the next round: normal boxes, empty choices.
    Tick(40);
    EXPECT_EQ(BoxColors(Draw()), std::vector<uint32_t>(4, 0x003070));
    EXPECT_EQ(ChoiceAlphas(Draw()), std::vector<uint32_t>(4, 0));
    // The spaces after the 1 belong to the search, so a score such as 10 would not match.
    EXPECT_NE(game.GetStatusLine().find("SCORE:1   "), std::string::npos) << game.GetStatusLine();
}

TEST_F(QuizScreenTest, WrongAnswerFlashesItRedAndTheRightBoxYellow)
{
    Start(1); // five choices
    UntilReady();
    // Both slots are read before answering, while they still belong to the round being answered.
    const int32_t wrong = WrongSlot(), right = game.CorrectChoice();
    game.Answer(wrong);

    std::vector<uint32_t> expected(5, 0x003070);
    expected[wrong] = 0xFF0000;
    expected[right] = 0xFFF000;
    const std::vector<FakeCall> calls = Draw();
    EXPECT_EQ(BoxColors(calls), expected);
    int32_t icons = 0;
    // Each comparison counts as 0 or 1, so the sum is the number of life icons.
    for (const FakeCall& call : calls)
        icons += call.Op == "ssprite2d_Draw" && call.Handle == LifeTexture;
    EXPECT_EQ(icons, 2) << "the life goes at once";

    // The flash is 130 ticks long. Checking after 129 and again after one more pins its end to the
    // exact tick, in both directions.
    Tick(129);
    const std::vector<uint32_t> last = BoxColors(Draw());
    EXPECT_NE(last[wrong], 0x003070u) << "still flashing on the flash's last tick";
    Tick(1);
    EXPECT_EQ(BoxColors(Draw()), std::vector<uint32_t>(5, 0x003070));
}

TEST_F(QuizScreenTest, OverlappingFlashSlotsTheLaterTestWins)
{
    Start(0);
    UntilReady();
    struct Case
    {
        int32_t hit, miss, missAnswer;
        std::vector<uint32_t> colors;
    };
    // The colours are laid on in the order hit, miss, right answer, and a later one replaces an
    // earlier. In the second case all three name slot 2, which turns green, then red, and ends
    // yellow.
    const Case cases[] = {
        {1, 1, 3, {0x003070, 0xFF0000, 0x003070, 0xFFF000}}, // red over green
        {2, 2, 2, {0x003070, 0x003070, 0xFFF000, 0x003070}}, // yellow over red and green
        {0, 3, 1, {0x00FF00, 0xFFF000, 0x003070, 0xFF0000}},
    };
    for (const Case& c : cases)
    {
        // The slots are set directly, because ordinary play does not give such overlaps on demand.
        // Both flashes restart for each case and no tick follows, so the pure starting colours are
        // seen.
        game.HitSlot = c.hit, game.MissSlot = c.miss, game.MissAnswerSlot = c.missAnswer;
        game.ActionManager->Start(actRight, 0);
        game.ActionManager->Start(actWrong, 0);
        EXPECT_EQ(BoxColors(Draw()), c.colors)
            << "hit " << c.hit << ", miss " << c.miss << ", right " << c.missAnswer;
    }
}

// [SECTION] Game over

// A language of longer words: the game-over panel's texts and the status
// line are drawn smaller, each inside its place, about the same point.
TEST_F(QuizScreenTest, LongerWordsShrinkIntoTheirPlaces)
{
    Start(0);
    LoseGame();
    // Widened only after the game is lost. Drawing again is enough to shrink the texts, so the fit
    // is worked out while drawing.
    engine.GlyphWidth = 30;
    const std::vector<FakeCall> calls = Draw();
    struct Place
    {
        std::string text;
        float x, y, scale, width;
    };
    // The widths end short of a neighbour: the title at 90 + 620 = 710 inside the panel's edge at
    // 720, the row labels at 90 + 155 = 245 before the leftmost column at 255, and the status line
    // at 210 + 535 = 745 before the exit button at 748. At 30 per letter each text is too wide at
    // full scale; "GAME OVER" would take 9 * 30 * 3 = 810 of its 760.
    const Place places[] = {
        {"Where you made mistakes (or ran out of time):", 90, 225, 1.2f, 620},
        {"Correct is:", 90, 380, 1.2f, 155},
        {"You selected:", 90, 410, 1.2f, 155},
        {"GAME OVER", 400, 70, 3, 760},
        {game.GetStatusLine(), 210, 14, 1.6f, 535},
        {"LIVES:", 16, 14, 1.6f, 102 - 16 - 6}, // clear of the first life
    };
    for (const Place& place : places)
    {
        const FakeCall* text = Find(calls, "text_DrawEx", place.text, place.x, place.y);
        ASSERT_TRUE(text) << place.text;
        EXPECT_LT(text->Scale, place.scale) << place.text;
        // The text's width is its letter count times 30 times the scale. The extra 0.01 allows for
        // float rounding when a text fills its place exactly.
        EXPECT_LE(static_cast<float>(place.text.size()) * 30 * text->Scale, place.width + 0.01f)
            << place.text;
    }
}

TEST_F(QuizScreenTest, LostGameShowsTheMistakesPanelAndGameOverLayer)
{
    Start(0);
    const std::vector<TMistake> made = LoseGame();
    ASSERT_TRUE(game.Lost());
    const std::vector<FakeCall> calls = Draw();

    for (const FakeCall& call : calls)
    {
        EXPECT_FALSE(IsRect(call, 470, 90, 270, 270)) << "syllable box after the game is lost";
        EXPECT_NE(call.Op, "text_DrawInRectEx") << "a choice after the game is lost";
        EXPECT_FALSE(call.Op == "ssprite2d_Draw" && call.Handle == LifeTexture) << "a life icon";
    }
    EXPECT_TRUE(ChoiceBoxes(calls).empty());

    std::vector<const FakeCall*> panel;
    for (const FakeCall& call : calls)
        if (IsRect(call, 80, 215, 640, 226))
            panel.push_back(&call);
    // The fill must come first and the outline second, since the checks below go by position.
    ASSERT_EQ(panel.size(), 2u);
    EXPECT_EQ(std::vector<uint32_t>({panel[0]->Color, panel[0]->Alpha, panel[0]->Flags}),
              std::vector<uint32_t>({0x303030, 200, PR2D_FILL}));
    EXPECT_EQ(std::vector<uint32_t>({panel[1]->Color, panel[1]->Alpha, panel[1]->Flags}),
              std::vector<uint32_t>({0xFFFFFF, 240, 0}));

    struct Label
    {
        std::string text;
        float x, y;
        uint32_t color;
        float scale, step;
        uint32_t flags;
        zglPFont font;
    };
    std::vector<Label> labels = {
        {"Where you made mistakes (or ran out of time):", 90, 225, 0xFFFFFF, 1.2f, 0.8f, 0,
         MainFont},
        {"Correct is:", 90, 380, 0x40F040, 1.2f, 0.7f, 0, MainFont},
        {"You selected:", 90, 410, 0xFFA0A0, 1.2f, 0.7f, 0, MainFont},
        {"GAME OVER", 400, 70, 0xF02000, 3, 0.75f, 2, MainFont},
    };
    // The first mistake sits in slot 3, the rightmost column.
    const float columns[] = {575, 415, 255};
    // Mistakes fill the columns from right to left, 160 pixels apart. LoseGame returns three, one
    // for each entry of columns; more would read past the array.
    for (size_t k = 0; k < made.size(); ++k)
    {
        labels.push_back({made[k].Burmese, columns[k], 246, 0xFFFFFF, 0.73f, 0.6f, 0, BurmeseFont});
        labels.push_back({made[k].English, columns[k], 380, 0x40F040, 1.2f, 0.7f, 0, MainFont});
        labels.push_back({made[k].Selected, columns[k], 410, 0xFFA0A0, 1.2f, 0.7f, 0, MainFont});
    }
    for (const Label& label : labels)
    {
        const FakeCall* text = Find(calls, "text_DrawEx", label.text, label.x, label.y);
        const FakeCall* shadow = Find(calls, "text_DrawEx", label.text, label.x + 1, label.y + 1);
        ASSERT_TRUE(text && shadow) << "\"" << label.text << "\" at " << label.x << ", " << label.y;
        EXPECT_EQ(text->Color, label.color) << label.text;
        EXPECT_EQ(shadow->Color, 0u) << label.text;
        EXPECT_EQ(text->Handle, label.font) << label.text;
        EXPECT_FLOAT_EQ(text->Scale, label.scale) << label.text;
        EXPECT_FLOAT_EQ(text->W, label.step) << label.text;
        EXPECT_EQ(text->Flags, label.flags) << label.text;
        // If a shadow came before the panel's outline, the panel's fill could cover it.
        EXPECT_GT(IndexOf(calls, shadow), IndexOf(calls, panel[1])) << label.text;
    }

    // Whether the score qualifies is left to the game. If it does, the message appears twice, as
    // text and shadow; if not, it must be absent.
    const bool qualifies = game.IsHiscore();
    const auto hiscoreTexts =
        std::count_if(calls.begin(), calls.end(),
                      [](const FakeCall& call) { return call.Text == "New high score!"; });
    EXPECT_EQ(hiscoreTexts, qualifies ? 2 : 0);

    // REPLAY and MENU over the game-over text, the exit button over everything.
    const FakeCall* gameOverText = Find(calls, "text_DrawEx", "GAME OVER", 400, 70);
    const FakeCall* buttons = nullptr;
    const FakeCall* exit = nullptr;
    for (const FakeCall& call : calls)
    {
        // Keeps the first rectangle of the button but the last exit sprite, so the order checks
        // below measure from the button's earliest call.
        if (IsRect(call, 100, 500, 200, 50) && !buttons)
            buttons = &call;
        if (call.Op == "ssprite2d_Draw" && call.Handle == ExitTexture)
            exit = &call;
    }
    ASSERT_TRUE(buttons) << "the game-over buttons were not drawn";
    ASSERT_TRUE(exit);
    EXPECT_LT(IndexOf(calls, gameOverText), IndexOf(calls, buttons));
    EXPECT_LT(IndexOf(calls, buttons), IndexOf(calls, exit));
}

TEST_F(QuizScreenTest, MistakesWhoseLetterWouldReachTheCorrectRowAreDrawnSmaller)
{
    Start(0);
    const std::vector<TMistake> made = LoseGame();
    ASSERT_TRUE(game.Lost());
    ASSERT_FALSE(made.empty());
    // The fake's ink is the line box, LineHeight x scale below the letter's
    // top at 246; 3 pixels above the "Correct is:" row at 380 leave 131.
    struct Case
    {
        float LineHeight, Scale;
    } cases[] = {{20, 0.73f}, {178, 0.73f}, {200, 131.0f / 200}};
    const float columns[] = {575, 415, 255};
    // At the full scale of 0.73 a line height of 178 takes 129.94 pixels and still fits into 131,
    // while 200 would take 146 and is cut to 131 / 200 = 0.655. The middle case thus guards
    // against shrinking too early.
    for (const Case& c : cases)
    {
        // The same lost game is redrawn with another line height, so a scale kept from an earlier
        // frame would show up as a failure.
        engine.LineHeight = c.LineHeight;
        const std::vector<FakeCall> calls = Draw();
        for (size_t k = 0; k < made.size(); ++k)
        {
            const FakeCall* letter = Find(calls, "text_DrawEx", made[k].Burmese, columns[k], 246);
            const FakeCall* shadow =
                Find(calls, "text_DrawEx", made[k].Burmese, columns[k] + 1, 247);
            ASSERT_TRUE(letter && shadow) << "line height " << c.LineHeight << ", mistake " << k;
            EXPECT_FLOAT_EQ(letter->Scale, c.Scale) << "line height " << c.LineHeight;
            EXPECT_FLOAT_EQ(shadow->Scale, c.Scale) << "line height " << c.LineHeight;
            EXPECT_FLOAT_EQ(letter->W, 0.6f) << "the letter step stays";
            const FakeCall* correct = Find(calls, "text_DrawEx", made[k].English, columns[k], 380);
            ASSERT_NE(correct, nullptr);
            EXPECT_FLOAT_EQ(correct->Scale, 1.2f);
        }
    }
}

TEST_F(QuizScreenTest, GameOverWithoutLinksPassesNullHandlesAndSkipsTheButtons)
{
    // The links are cleared before the game starts, so the whole game runs without them. The exit
    // button keeps its texture and can still be found.
    game.MainFont = nullptr;
    game.BurmeseFont = nullptr;
    game.LifeTexture = nullptr;
    game.BackgroundTexture = nullptr;
    game.GameOverButtons = nullptr;
    Start(0);
    LoseGame();
    ASSERT_TRUE(game.Lost());
    const std::vector<FakeCall> calls = Draw();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().Op, "ssprite2d_Draw");
    // The background is still drawn, with a null handle, rather than left out.
    EXPECT_EQ(calls.front().Handle, nullptr);
    const FakeCall* gameOver = Find(calls, "text_DrawEx", "GAME OVER", 400, 70);
    ASSERT_TRUE(gameOver);
    EXPECT_EQ(gameOver->Handle, nullptr);
    const auto exit =
        std::find_if(calls.begin(), calls.end(),
                     [](const FakeCall& call)
                     { return call.Op == "ssprite2d_Draw" && call.Handle == ExitTexture; });
    EXPECT_NE(exit, calls.end()) << "the exit button is drawn without game-over buttons";
}

// [SECTION] Geometry, choices, top bar, status line

TEST_F(QuizScreenTest, ChoiceBoxesAreRightAlignedAtEveryLevel)
{
    struct Case
    {
        int32_t level;
        std::vector<float> lefts;
    };
    // Boxes of 96 stand 105 apart, counted back from the right: the last starts at 740 - 96 = 644,
    // the one before at 539. With seven choices the first lands at 644 - 6 * 105 = 14.
    const Case cases[] = {
        {0, {329, 434, 539, 644}},
        {1, {224, 329, 434, 539, 644}},
        {3, {14, 119, 224, 329, 434, 539, 644}},
    };
    for (const Case& c : cases)
    {
        Start(c.level);
        const int32_t count = game.ChoiceCount();
        ASSERT_EQ(count, static_cast<int32_t>(c.lefts.size())) << "level " << c.level;
        std::vector<float> drawn;
        for (const FakeCall& box : ChoiceBoxes(Draw()))
            drawn.push_back(box.X);
        EXPECT_EQ(drawn, c.lefts) << "level " << c.level;
        for (int32_t i = 0; i < count; ++i)
        {
            EXPECT_EQ(static_cast<float>(game.ChoiceLeft(i)), c.lefts[i]);
            EXPECT_EQ(game.GetChoice(i), game.Choices()[i]);
        }
        // 740 is also the right edge of the syllable box, 470 + 270.
        EXPECT_EQ(game.ChoiceLeft(count - 1) + ChoiceSize, 740);
        // A slot just outside either end gives an empty string, so callers need not check the
        // range first.
        EXPECT_EQ(game.GetChoice(-1), "");
        EXPECT_EQ(game.GetChoice(count), "");
    }
}

TEST_F(QuizScreenTest, TopBarOpacityFollowsTheLevel)
{
    const uint32_t alphas[] = {96, 192, 96, 192};
    for (int32_t level = 0; level < 4; ++level)
    {
        Start(level);
        // Drawn at tick 0, when the syllable box is still invisible, so the bar has its full
        // opacity from the start and takes no part in the intro's fade.
        const std::vector<FakeCall> calls = Draw();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_TRUE(IsRect(calls[1], 0, 0, 800, 54));
        EXPECT_EQ(calls[1].Alpha, alphas[level]) << "level " << level;
    }
}

TEST_F(QuizScreenTest, StatusLineKeepsItsSpacingWithMultiDigitValues)
{
    struct Case
    {
        int32_t level, rightAnswers, seconds;
        std::string expected;
    };
    // The levels start with different times: level 0 has 20 seconds, so 5 ticks leave 15; level 3
    // has 5, so 2 leave 3; level 1 begins at 15.
    const Case cases[] = {
        {0, 12, 5, "LEVEL: 1   SCORE:12   TIME LEFT: 15"},
        {3, 105, 2, "LEVEL: 4   SCORE:105   TIME LEFT: 3"},
        {1, 0, 0, "LEVEL: 2   SCORE:0   TIME LEFT: 15"},
    };
    for (const Case& c : cases)
    {
        Start(c.level);
        for (int32_t k = 0; k < c.rightAnswers; ++k)
        {
            UntilReady();
            game.Answer(game.CorrectChoice());
        }
        // Lets the last answer's flash and the next intro pass, so the seconds are taken from a
        // fresh round.
        UntilReady();
        for (int32_t s = 0; s < c.seconds; ++s)
            game.SecondTick();
        EXPECT_EQ(game.GetStatusLine(), c.expected);
        EXPECT_TRUE(Find(Draw(), "text_DrawEx", c.expected, 210, 14)) << c.expected;
    }
}

TEST_F(QuizScreenTest, NoTimeIsLeftOnceTheGameOrTheSessionIsOver)
{
    // Both modes end in Lost(), but by different ways: a game through three wrong answers, a
    // practice session through EndSession.
    for (int32_t mode : {qmGame, qmPractice})
    {
        game.QuizMode = mode;
        Start(1);
        UntilReady();
        game.SecondTick();
        // First shows that the time was in the line, 15 less one second, so that its absence after
        // the end means something.
        ASSERT_NE(game.GetStatusLine().find("TIME LEFT: 14"), std::string::npos)
            << game.GetStatusLine();
        if (mode == qmGame)
            LoseGame();
        else
            game.EndSession();
        ASSERT_TRUE(game.Lost());
        const std::string status = game.GetStatusLine();
        EXPECT_EQ(status.find("TIME LEFT"), std::string::npos) << status;
        EXPECT_NE(status.find(mode == qmGame ? "SCORE:" : "RIGHT: "), std::string::npos) << status;
        EXPECT_TRUE(Find(Draw(), "text_DrawEx", status, 210, 14)) << status;
        // Ends this run before the loop switches the mode and starts again.
        game.StopGame();
    }
}

TEST_F(QuizScreenTest, UpdateGameTicksOnlyWhileRunning)
{
    // An action is started by hand with no game running, so its counter would drop below 80 if
    // UpdateGame ticked regardless. Once the game runs, a single update takes the intro's first
    // step from 38 to 37.
    game.ActionManager->Start(actRight, 0);
    game.UpdateGame();
    EXPECT_EQ(game.ActionManager->GetCounter(actRight), 80) << "ticked before the game runs";

    Start(0);
    game.UpdateGame();
    EXPECT_EQ(game.ActionManager->GetCounter(actIntro), 37);
}
} // namespace
