// The options menu against the fake engine: the column of entries for
// several option sets, opening and closing, clicks through the fake mouse
// (accepted while opening, ignored while closing), captions rewritten by
// their own handlers, and the draw calls under the panel's camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_engine.h"
#include "panel_checks.h"
#include "xg_cfg.h"

namespace
{
// One bit for each entry to show. The closing entry does not depend on its bit: the layout cases
// below leave it out and still expect that entry at the end of the column.
constexpr TCfgOptions QuizOptions =
    CfgSet(cfgMusic) | CfgSet(cfgSound) | CfgSet(cfgLevel) | CfgSet(cfgClose);
// An identity to compare with the handle in the text calls. It is const and not constexpr because
// a reinterpret_cast is not allowed in a constant expression.
const auto Font = reinterpret_cast<zglPFont>(0xF0);

// The constructor only fills in the menu's settings. Nothing is visible until a test calls Show,
// which builds the panel and the buttons from them; after that Update takes the clicks and moves
// the panel, and Draw fills the call log.
struct CfgTest : ::testing::Test
{
    FakeEngine engine;
    TConfigMenu menu;
    int sounds = 0;
    std::vector<TCfgOption> handled; // entries whose handler ran, in order

    CfgTest()
    {
        // The quiz's look.
        menu.Options = QuizOptions;
        menu.Left = 285, menu.Top = 160, menu.Width = 230, menu.Height = 340;
        menu.ShowMode = 0;
        menu.Transp = 248;
        menu.ColorNormal = 0xFFFFFF, menu.ColorActive = 0xFFFF00, menu.ColorShadow = 0;
        menu.ColorBkNormal = 0x1855FF, menu.ColorBkActive = 0x3090D0;
        menu.ColorBk = 0x19558E, menu.ColorFrame = 0x8080FF;
        menu.SetFont(Font);
        menu.SetClickSound([this] { ++sounds; });
        // Runs over the nine entries before cfgClose, hidden ones included, so a test may change
        // Options without further setup. The closing entry gets a caption but no handler, because
        // the menu acts on it by itself.
        for (int32_t e = cfgMusic; e < cfgClose; ++e)
        {
            const auto option = static_cast<TCfgOption>(e);
            menu.SetCaption(option, "ENTRY " + std::to_string(e));
            // The option is captured by value, since the loop variable is gone by the time the
            // handler runs.
            menu.SetHandler(option, [this, option] { handled.push_back(option); });
        }
        menu.SetCaption(cfgClose, "CLOSE");
    }
    // Points the mouse at (x, y) and runs one update pass with a click, which
    // ends as the frame loop ends it: the click is gone.
    void ClickAt(int32_t x, int32_t y)
    {
        // The position and the click must be in place before Update, which reads them during that
        // one pass.
        engine.MouseX = x, engine.MouseY = y;
        engine.MouseClick = true;
        menu.Update();
        engine.MouseClick = false;
    }
    // The opening and the closing each last 16 passes, which is where the 16 in many tests comes
    // from.
    void Updates(int n)
    {
        for (int i = 0; i < n; ++i)
            menu.Update();
    }
    // The visible buttons as drawn captions with their tops, in draw order.
    std::vector<std::pair<std::string, float>> DrawnCaptions()
    {
        engine.ClearCalls();
        menu.Draw();
        std::vector<std::pair<std::string, float>> drawn;
        // Shadows are told apart by colour, so this works only while ColorShadow differs from the
        // caption colours, as 0 does here.
        for (const FakeCall& c : engine.CallsOf("text_DrawEx"))
            if (c.Color != menu.ColorShadow) // skip the shadows
                drawn.emplace_back(c.Text, c.Y);
        return drawn;
    }
};

using Captions = std::vector<std::pair<std::string, float>>;
} // namespace

TEST_F(CfgTest, EntriesStackDownwardsAndHiddenOnesTakeNoRoom)
{
    struct Case
    {
        const char* name;
        TCfgOptions options;
        float top;
        std::vector<float> tops; // y of entries 0..9, -1 where hidden
    };
    const float h = -1;
    // With the default 20 above the first entry and a step of 60 + 10 = 70, the quiz's column
    // starts at 160 + 20 = 180 and goes on at 250 and 320. The closing entry takes the next place,
    // 390, plus an extra 35, giving 425. Without entries it is 160 + 20 + 35 = 215, and with all
    // nine 20 + 9 x 70 + 35 = 685.
    const Case cases[] = {
        {"the quiz's entries", QuizOptions, 160, {180, 250, 320, h, h, h, h, h, h, 425}},
        {"no entries", 0, 160, {h, h, h, h, h, h, h, h, h, 215}},
        {"the defaults",
         CfgSet(cfgMusic) | CfgSet(cfgSound),
         180,
         {200, 270, h, h, h, h, h, h, h, 375}},
        {"entries the game never shows",
         CfgSet(cfgLanguage) | CfgSet(cfgParam2),
         100,
         {h, h, h, 120, h, h, h, h, 190, 295}},
        {"all ten", 0x3FF, 0, {20, 90, 160, 230, 300, 370, 440, 510, 580, 685}},
    };
    for (const Case& c : cases)
    {
        // A menu of its own, without the fixture's look, so the x, width and height checked below
        // come from the class's defaults.
        TConfigMenu m;
        // Options and Top must be set before Show, which lays out the buttons from them.
        m.Options = c.options;
        m.Top = c.top;
        m.Show();
        // Hidden entries get a button too, so a button's index is the same as its TCfgOption
        // value. The count is asserted because each button is dereferenced below.
        ASSERT_EQ(m.Buttons->Count(), CfgOptionCount) << c.name;
        for (int32_t i = 0; i < CfgOptionCount; ++i)
        {
            const TButtonData& b = *m.Buttons->Button(i);
            const bool shown = c.tops[i] >= 0;
            EXPECT_EQ(b.Visible, shown) << c.name << ", entry " << i;
            EXPECT_EQ(b.Enabled, shown) << c.name << ", entry " << i;
            if (!shown)
                continue;
            EXPECT_FLOAT_EQ(b.Y, c.tops[i]) << c.name << ", entry " << i;
            EXPECT_FLOAT_EQ(b.X, 300) << c.name << ", entry " << i;
            EXPECT_FLOAT_EQ(b.W, 200) << c.name << ", entry " << i;
            EXPECT_FLOAT_EQ(b.H, 60) << c.name << ", entry " << i;
        }
    }
}

TEST_F(CfgTest, ShowHandsTheLookToPanelAndButtons)
{
    // Show corrects the sign in the menu's own fields, not only in the values it hands to the
    // panel.
    menu.Width = -230, menu.Height = -340;
    menu.BtnWidth = 180, menu.BtnHeight = 50, menu.BtnTop = 30, menu.BtnGap = 4;
    menu.Show();
    EXPECT_TRUE(menu.Visible());
    EXPECT_TRUE(menu.IsShown());
    EXPECT_EQ(menu.Panel->MenuState(), msOpening);
    EXPECT_FLOAT_EQ(menu.Width, 230) << "a negative size is made positive";
    EXPECT_FLOAT_EQ(menu.Height, 340);

    const TMenuClass& p = *menu.Panel;
    ExpectPanelLook(p, {285, 160, 230, 340, 400, 300, 248, 0x19558E, 0x8080FF});
    EXPECT_EQ(p.ShowMode, 0);

    const TButtonManagerClass& set = *menu.Buttons;
    EXPECT_TRUE(set.NoImage);
    // Separate from the menu's Transp of 248, which goes to the panel: the buttons have an alpha
    // of their own.
    EXPECT_EQ(set.Transp, 96);
    EXPECT_EQ(set.YCorrection, 12);
    EXPECT_FLOAT_EQ(set.FontScale, 1.8f);
    EXPECT_EQ(set.Font, Font);
    const TButtonData& sound = *set.Button(cfgSound);
    // The step is now 50 + 4 = 54, so the second entry stands at 160 + 30 + 54 = 244. The closing
    // entry follows three visible entries: 190 + 162 + 35 = 387.
    EXPECT_FLOAT_EQ(sound.Y, 160 + 30 + 54);
    EXPECT_FLOAT_EQ(sound.W, 180);
    EXPECT_FLOAT_EQ(sound.H, 50);
    EXPECT_FLOAT_EQ(set.Button(cfgClose)->Y, 160 + 30 + 3 * 54 + 35);
    EXPECT_EQ(sound.Caption, "ENTRY 1");
    EXPECT_EQ(sound.ColorNormal, 0xFFFFFFu);
    EXPECT_EQ(sound.ColorActive, 0xFFFF00u);
    // A closing menu disables its button set. With separate disabled colours the entries would
    // change their look while the panel shrinks.
    EXPECT_EQ(sound.ColorDisabled, 0xFFFFFFu) << "the disabled look is the normal one";
    EXPECT_EQ(sound.ColorShadow, 0u);
    EXPECT_EQ(sound.ColorBkNormal, 0x1855FFu);
    EXPECT_EQ(sound.ColorBkActive, 0x3090D0u);
    EXPECT_EQ(sound.ColorBkDisabled, 0x1855FFu);
    EXPECT_EQ(sound.Texture, nullptr);
}

TEST_F(CfgTest, BeforeShowRunsOncePerOpeningAndItsCaptionsAreShown)
{
    int calls = 0;
    menu.BeforeShow = [&]
    {
        ++calls;
        menu.SetCaption(cfgMusic, "MUSIC " + std::to_string(calls));
    };
    menu.Show();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(menu.Buttons->GetCaption(cfgMusic), "MUSIC 1")
        << "captions refreshed before building";

    Updates(5);
    // The menu is in its opening here. The counter starts at 16 and five passes have brought it to
    // 11; a restart would put it back to 16.
    menu.Show();
    EXPECT_EQ(calls, 1) << "Show while open changes nothing";
    EXPECT_EQ(menu.Panel->MenuState(), msOpening);
    EXPECT_EQ(menu.Panel->Actions->GetCounter(0), 11) << "the opening is not restarted";

    // The remaining 11 of the 16 opening passes, so that Hide starts from a fully shown panel.
    Updates(11);
    menu.Hide();
    Updates(16);
    EXPECT_FALSE(menu.IsShown());
    menu.Hide();
    EXPECT_FALSE(menu.Visible()) << "Hide while closed changes nothing";
    EXPECT_EQ(menu.Panel->MenuState(), msHidden);
    Updates(3);
    EXPECT_FALSE(menu.IsShown());

    // Changed while the menu is closed, and picked up by the next Show. Level is now the only
    // entry above the closing one, so it moves up to the first place, 160 + 20 = 180.
    menu.Options = CfgSet(cfgLevel);
    menu.Show();
    EXPECT_EQ(calls, 2) << "every opening refreshes the captions";
    EXPECT_EQ(menu.Buttons->GetCaption(cfgMusic), "MUSIC 2");
    EXPECT_FALSE(menu.Buttons->Button(cfgMusic)->Visible) << "rebuilt with the new options";
    EXPECT_FLOAT_EQ(menu.Buttons->Button(cfgLevel)->Y, 180);
}

TEST_F(CfgTest, ClicksCallTheirEntrysHandlerWithTheClickSound)
{
    menu.Options = QuizOptions | CfgSet(cfgJoystick);
    // An entry without a handler must still be clickable, so Update has to check for the handler
    // before calling it.
    menu.SetHandler(cfgJoystick, nullptr);
    menu.Show();
    Updates(16);
    ASSERT_EQ(menu.Panel->MenuState(), msShown);

    struct Case
    {
        int32_t x, y;
        std::vector<TCfgOption> handled;
        int sounds;
    };
    // The joystick entry takes the place at y 390 to 449 and pushes the closing entry down to 390
    // + 70 + 35 = 495, which is why a click at 470 hits nothing. The column spans x 300 to 499,
    // and each entry is 60 high: sound covers 250 to 309.
    const Case cases[] = {
        {300, 180, {cfgMusic}, 1}, // top-left corner of music
        {499, 309, {cfgSound}, 1}, // last pixel of sound
        {400, 310, {}, 0},         // the gap between sound and level
        {400, 330, {cfgLevel}, 1}, // level
        {400, 400, {}, 1},         // the joystick entry has no handler: only the sound
        {500, 200, {}, 0},         // right of the column
        {400, 470, {}, 0},         // above the closing entry
    };
    for (const Case& c : cases)
    {
        handled.clear();
        sounds = 0;
        ClickAt(c.x, c.y);
        EXPECT_EQ(handled, c.handled) << "click at " << c.x << "," << c.y;
        EXPECT_EQ(sounds, c.sounds) << "click at " << c.x << "," << c.y;
        EXPECT_TRUE(menu.Visible()) << "click at " << c.x << "," << c.y;
    }

    handled.clear();
    // The pointer is over the music entry, so only the missing click keeps its handler from
    // running.
    engine.MouseX = 400, engine.MouseY = 200;
    Updates(3);
    EXPECT_TRUE(handled.empty()) << "pointing without a click does nothing";
}

TEST_F(CfgTest, ClicksCountWhileOpeningAndNotWhileClosing)
{
    menu.Show();
    ClickAt(400, 200);
    EXPECT_EQ(menu.Panel->MenuState(), msOpening);
    EXPECT_EQ(handled, std::vector<TCfgOption>{cfgMusic}) << "accepted in the first opening pass";

    // Six passes have run by now, so the click on the closing entry, which covers y 425 to 484,
    // arrives in the middle of the opening.
    Updates(5);
    ClickAt(400, 450);
    EXPECT_FALSE(menu.Visible()) << "the closing entry closes";
    EXPECT_TRUE(menu.IsShown()) << "but the panel is still on the screen";
    EXPECT_EQ(menu.Panel->MenuState(), msClosing);
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(handled.size(), 1u) << "the closing entry calls no handler";

    handled.clear();
    sounds = 0;
    // One click inside each of the four visible entries. These four passes also move the closing
    // on, and it is still running after them.
    for (const int32_t y : {200, 270, 340, 450})
        ClickAt(400, y);
    EXPECT_TRUE(handled.empty()) << "a closing menu takes no clicks";
    EXPECT_EQ(sounds, 0);
    EXPECT_FALSE(menu.Buttons->Enabled);
    EXPECT_EQ(menu.Panel->MenuState(), msClosing) << "and the close is not restarted";

    Updates(16);
    EXPECT_FALSE(menu.IsShown());
    ClickAt(400, 200);
    EXPECT_TRUE(handled.empty()) << "a closed menu takes no clicks";
}

TEST_F(CfgTest, HandlerRewritingItsOwnCaptionShowsInTheSamePass)
{
    bool on = true;
    // The handler changes its caption from inside Update, while that pass is still handling the
    // click.
    menu.SetHandler(cfgSound,
                    [&]
                    {
                        on = !on;
                        menu.SetCaption(cfgSound, on ? "SOUND: ON" : "SOUND: OFF");
                    });
    menu.SetCaption(cfgSound, "SOUND: ON");
    menu.Show();
    Updates(16);
    ClickAt(400, 270);
    EXPECT_EQ(menu.Caption(cfgSound), "SOUND: OFF");
    // SetCaption has to reach the built button as well as the stored caption, because the open
    // menu is not built again until the next Show.
    EXPECT_EQ(menu.Buttons->GetCaption(cfgSound), "SOUND: OFF");
    // Each y is the entry's top plus the buttons' YCorrection of 12: 180 + 12 = 192, and for the
    // closing entry 425 + 12 = 437.
    EXPECT_EQ(DrawnCaptions(),
              (Captions{{"ENTRY 0", 192}, {"SOUND: OFF", 262}, {"ENTRY 2", 332}, {"CLOSE", 437}}));
    ClickAt(400, 270);
    EXPECT_EQ(DrawnCaptions()[1].first, "SOUND: ON");
}

TEST_F(CfgTest, CaptionsOutsideTheTenEntriesAreIgnored)
{
    auto captions = [this]
    {
        std::vector<std::string> all;
        for (int32_t e = 0; e < CfgOptionCount; ++e)
            all.push_back(menu.Caption(static_cast<TCfgOption>(e)));
        return all;
    };
    const std::vector<std::string> before = captions();
    // Just below the range, the first value past its end, and one far outside.
    for (const int32_t outside : {-1, CfgOptionCount, 1000})
    {
        menu.SetCaption(static_cast<TCfgOption>(outside), "X");
        menu.SetHandler(static_cast<TCfgOption>(outside), [] { FAIL() << "never called"; });
        EXPECT_EQ(menu.Caption(static_cast<TCfgOption>(outside)), "") << outside;
    }
    EXPECT_EQ(captions(), before) << "the ten entries are untouched";
    // Showing the menu copies the captions into the buttons, so a write that had slipped into a
    // neighbouring entry would appear here.
    menu.Show();
    ASSERT_EQ(menu.Buttons->Count(), CfgOptionCount);
    for (int32_t e = 0; e < CfgOptionCount; ++e)
        EXPECT_EQ(menu.Buttons->GetCaption(e), before[static_cast<size_t>(e)]) << "button " << e;
}

TEST_F(CfgTest, DrawsPanelAndButtonsUnderThePanelCamera)
{
    menu.Draw();
    EXPECT_TRUE(engine.Calls.empty()) << "closed: nothing drawn";

    menu.Show();
    menu.Update();
    // Moved after the last Update, so the active colours expected below show that Draw looks at
    // the pointer itself.
    engine.MouseX = 350, engine.MouseY = 330; // over the level entry
    engine.ClearCalls();
    menu.Draw();
    // At least two calls, so that the first and the last are different ones: the camera being set
    // and then reset with null.
    ASSERT_GE(engine.Calls.size(), 2u);
    const FakeCall& camera = engine.Calls.front();
    EXPECT_EQ(camera.Op, "cam2d_Set");
    EXPECT_EQ(camera.Handle, &menu.Panel->Camera);
    EXPECT_NEAR(camera.W, 0.154f, 1e-5) << "zooming in with the panel";
    EXPECT_EQ(engine.Calls.back().Op, "cam2d_Set");
    EXPECT_EQ(engine.Calls.back().Handle, nullptr);
    EXPECT_EQ(engine.CallsOf("cam2d_Set").size(), 2u) << "the buttons share the panel's camera";

    // The panel's fill and frame, then per visible entry its fill and outline.
    const std::vector<FakeCall> rects = engine.CallsOf("pr2d_Rect");
    ASSERT_EQ(rects.size(), 2u + 4 * 2);
    EXPECT_EQ(rects[0].Color, 0x19558Eu);
    EXPECT_EQ(rects[0].Alpha, 248u);
    EXPECT_FLOAT_EQ(rects[0].Y, 160);
    EXPECT_FLOAT_EQ(rects[0].H, 340);
    EXPECT_EQ(rects[1].Color, 0x8080FFu);
    // The entry order is music, sound, level, close. The pointer at y 330 is in level, so only the
    // third has the active background.
    const uint32_t fills[] = {0x1855FF, 0x1855FF, 0x3090D0, 0x1855FF};
    const float tops[] = {180, 250, 320, 425};
    for (int i = 0; i < 4; ++i)
    {
        // Each button adds a fill and an outline after the panel's two rectangles, so entry i has
        // its fill at 2 + 2i: level, i = 2, is at 6.
        const FakeCall& fill = rects[2 + 2 * i];
        EXPECT_EQ(fill.Color, fills[i]) << "entry " << i;
        EXPECT_EQ(fill.Alpha, 96u) << "entry " << i;
        EXPECT_FLOAT_EQ(fill.X, 300) << "entry " << i;
        EXPECT_FLOAT_EQ(fill.Y, tops[i]) << "entry " << i;
    }

    const std::vector<FakeCall> texts = engine.CallsOf("text_DrawEx");
    // Each of the four entries draws its shadow at 2i and its caption at 2i + 1, so level has 4
    // and 5.
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[5].Text, "ENTRY 2");
    EXPECT_EQ(texts[5].Color, 0xFFFF00u) << "the entry under the pointer is active";
    EXPECT_FLOAT_EQ(texts[5].X, 400);
    EXPECT_FLOAT_EQ(texts[5].Y, 332);
    EXPECT_FLOAT_EQ(texts[5].Scale, 1.8f);
    EXPECT_EQ(texts[5].Handle, Font);
    EXPECT_EQ(texts[4].Color, 0u) << "its shadow";
    EXPECT_FLOAT_EQ(texts[4].X, 401);
    EXPECT_EQ(texts[1].Color, 0xFFFFFFu);
}

TEST_F(CfgTest, ClosingMenuIsDrawnInTheNormalColoursUntilItIsGone)
{
    menu.Show();
    Updates(16);
    ClickAt(400, 450);
    // One pass of the closing, enough for the camera's zoom to be below 1 when it is checked.
    menu.Update();
    engine.MouseX = 400, engine.MouseY = 200; // over music: no active look now
    engine.ClearCalls();
    menu.Draw();
    const std::vector<FakeCall> texts = engine.CallsOf("text_DrawEx");
    ASSERT_EQ(texts.size(), 8u);
    // The odd indexes are the captions; the even ones are their shadows.
    for (size_t i = 1; i < texts.size(); i += 2)
        EXPECT_EQ(texts[i].Color, 0xFFFFFFu) << texts[i].Text;
    // Rectangles 0 and 1 belong to the panel, so index 2 is the fill of the music entry, the one
    // under the pointer.
    EXPECT_EQ(engine.CallsOf("pr2d_Rect")[2].Color, 0x1855FFu);
    EXPECT_LT(engine.Calls.front().W, 1) << "shrinking";

    // Together with the single pass above this makes the 16 passes of the closing.
    Updates(15);
    engine.ClearCalls();
    menu.Draw();
    EXPECT_TRUE(engine.Calls.empty()) << "gone once the closing has run";
}
