// The on-screen keyboard against the fake engine: the key layout at the
// game's placement, each kind of key, CAPS, the length limit in bytes, DEL by
// whole UTF-8 characters, showing and hiding with the panel's animation and
// its reversal, and the draw calls under the panel's camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fake_engine.h"
#include "panel_checks.h"
#include "xg_virtkbd.h"

namespace
{
// The captions in key order, four rows of 12, 12, 11 and 11 keys, 46 in all. A character's
// position here is its key's index: 'q' is at 12, the first key of the second row.
const std::string LowerKeys = "1234567890-=qwertyuiop[]asdfghjkl;'zxcvbnm,./\\";
// Matches LowerKeys place for place, since CAPS changes the captions and leaves the indexes alone:
// key 12 is 'q' in one set and 'Q' in the other.
const std::string UpperKeys = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?|";
constexpr int32_t OpenTicks = 16; // the panel's default animation length

// Drives the keyboard the way the game loop would: the helpers put the mouse into the fake engine
// and call Update, so one click costs one tick of the panel's animation. The engine is declared
// before the keyboard and therefore outlives it.
struct KeyboardTest : ::testing::Test
{
    FakeEngine engine;
    TVirtualKeyboard kbd;
    // Counts the click callback's calls. Tests compare it with the number of keys pressed, which
    // also shows when one click set off two keys or none.
    int sounds = 0;

    KeyboardTest()
    {
        // The game's placement.
        kbd.Left = 0, kbd.Top = 299, kbd.Width = 800, kbd.Height = 300;
        kbd.SlideX = 400, kbd.SlideY = 300;
        // An arbitrary non-null handle with no font behind it, so nothing in these tests may read
        // through it.
        kbd.SetFont(reinterpret_cast<zglPFont>(0xF0));
        kbd.SetClickSound([this] { ++sounds; });
    }

    void Tick(int32_t ticks)
    {
        for (int32_t i = 0; i < ticks; ++i)
            kbd.Update();
    }
    // The ASSERT in here ends this helper alone, as in ClickKey and Type; after a failure the
    // calling test still runs on.
    void Open()
    {
        kbd.Show();
        Tick(OpenTicks);
        ASSERT_EQ(kbd.Panel->MenuState(), msShown);
    }
    // One update with a left click at the logical pixel (x, y).
    void ClickAt(int32_t x, int32_t y)
    {
        // The click is held for a single Update and then cleared, or later ticks would press the
        // key again. The mouse itself stays where it was put.
        engine.MouseX = x, engine.MouseY = y, engine.MouseClick = true;
        kbd.Update();
        engine.MouseClick = false;
    }
    // A click in the middle of key index.
    void ClickKey(int32_t index)
    {
        const TButtonData* key = kbd.Keys->Button(index);
        ASSERT_NE(key, nullptr) << "key " << index;
        // The cast drops the fraction: key 0 has its centre at 38.33, 331.4 and is clicked at 38,
        // 331.
        ClickAt(static_cast<int32_t>(key->X + key->W / 2),
                static_cast<int32_t>(key->Y + key->H / 2));
    }
    // Searches the 46 character keys of the set now showing, so 'Q' is found only after CAPS. The
    // space key lies outside the range and is clicked through SpaceIndex instead.
    int32_t KeyOf(char c) const
    {
        for (int32_t i = 0; i < 46; ++i)
            if (kbd.Keys->GetCaption(i) == std::string(1, c))
                return i;
        return -1;
    }
    void Type(const std::string& chars)
    {
        for (char c : chars)
        {
            // Looked up anew for each character, because the captions change with CAPS.
            const int32_t index = KeyOf(c);
            ASSERT_GE(index, 0) << "no key '" << c << "' in the current set";
            ClickKey(index);
        }
    }
    std::string Captions() const
    {
        std::string all;
        for (int32_t i = 0; i < 46; ++i)
            all += kbd.Keys->GetCaption(i);
        return all;
    }
};

// [SECTION] Layout

TEST_F(KeyboardTest, LayoutAtTheGamePlacement)
{
    // Built directly, without Show: the layout needs the placement alone, not a visible panel.
    kbd.BuildKeys(false);
    ASSERT_EQ(kbd.Keys->Count(), 50);
    EXPECT_EQ(kbd.CapsIndex, 46);
    EXPECT_EQ(kbd.SpaceIndex, 47);
    EXPECT_EQ(kbd.DelIndex, 48);
    EXPECT_EQ(kbd.EnterIndex, 49);
    EXPECT_EQ(Captions(), LowerKeys);
    EXPECT_EQ(kbd.Keys->GetCaption(46), "CAPS");
    EXPECT_EQ(kbd.Keys->GetCaption(47), " ");
    EXPECT_EQ(kbd.Keys->GetCaption(48), "DEL");
    EXPECT_EQ(kbd.Keys->GetCaption(49), "ENTER");

    // A key is 95 % of a twelfth of the width. Twelve of them after the margin end at 6.67 + 12 x
    // 63.33 = 766.67; the second row, shifted by 15.83, ends at 782.5, still inside 800.
    const float kw = 800.0f / 12 * 0.95f, margin = 800.0f / 12 * 0.1f;
    EXPECT_NEAR(kw, 63.33, 0.01);
    EXPECT_NEAR(margin, 6.67, 0.01);
    // First key, key count and top of each row; a row starts a quarter key
    // further right than the one above.
    const struct
    {
        int32_t first, count;
        float top;
    } rows[] = {{0, 12, 302}, {12, 12, 360.8f}, {24, 11, 419.6f}, {35, 11, 478.4f}};
    // The rows touch, each top being the last one plus the key height: 302 + 58.8 = 360.8. The
    // special row follows at 478.4 + 58.8 = 537.2 and ends at 596, inside the panel's 299 to 599.
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t i = 0; i < rows[r].count; ++i)
        {
            const TButtonData& key = *kbd.Keys->Button(rows[r].first + i);
            EXPECT_NEAR(key.X, margin + static_cast<float>(r) * kw / 4 + static_cast<float>(i) * kw,
                        0.01)
                << "row " << r + 1 << " key " << i;
            EXPECT_NEAR(key.Y, rows[r].top, 0.01) << "row " << r + 1;
            EXPECT_NEAR(key.W, 63.33, 0.01);
            EXPECT_NEAR(key.H, 58.8, 0.01);
        }
    EXPECT_NEAR(kbd.Keys->Button(11)->X + kw, 766.67, 0.01) << "row 1 ends where ENTER does";

    const struct
    {
        // The special keys are 2, 6, 2 and 2 key widths wide, 12 together like the first row. Each
        // starts where the one before ends: 6.67 + 126.67 = 133.33, then 513.33, then 640.
        int32_t index;
        float x, w;
    } bottom[] = {
        {46, 6.67f, 126.67f}, {47, 133.33f, 380}, {48, 513.33f, 126.67f}, {49, 640, 126.67f}};
    for (const auto& want : bottom)
    {
        const TButtonData& key = *kbd.Keys->Button(want.index);
        EXPECT_NEAR(key.X, want.x, 0.01) << "key " << want.index;
        EXPECT_NEAR(key.W, want.w, 0.01) << "key " << want.index;
        EXPECT_NEAR(key.Y, 537.2, 0.01) << "key " << want.index;
        EXPECT_NEAR(key.H, 58.8, 0.01);
    }
    EXPECT_NEAR(kbd.Keys->Button(49)->X + kbd.Keys->Button(49)->W, 766.67, 0.01);

    for (int32_t i = 0; i < 50; ++i)
        for (int32_t j = i + 1; j < 50; ++j)
        {
            const TButtonData& a = *kbd.Keys->Button(i);
            const TButtonData& b = *kbd.Keys->Button(j);
            // Two keys are apart when one ends at or before the other's start on either axis, so
            // touching edges pass. There is no tolerance: rounding that pushed an edge past its
            // neighbour's start would fail.
            const bool apart =
                a.X + a.W <= b.X || b.X + b.W <= a.X || a.Y + a.H <= b.Y || b.Y + b.H <= a.Y;
            EXPECT_TRUE(apart) << "keys " << i << " and " << j << " overlap";
        }
}

TEST_F(KeyboardTest, KeysTakeTheKeyboardsLookAndTheUpperSet)
{
    // Every value differs from the others, so two settings swapped on their way to the keys would
    // show. They are set before BuildKeys, which hands them on.
    kbd.YCorrection = 9, kbd.FontScale = 1.5f, kbd.Transp = 77;
    kbd.ColorNormal = 0x010101, kbd.ColorActive = 0x020202, kbd.ColorShadow = 0x030303;
    kbd.ColorBkNormal = 0x040404, kbd.ColorBkActive = 0x050505;
    kbd.BuildKeys(true);
    EXPECT_EQ(Captions(), UpperKeys);
    EXPECT_EQ(kbd.Keys->GetCaption(46), "CAPS") << "the special keys are the same in both sets";
    EXPECT_EQ(kbd.Keys->YCorrection, 9);
    EXPECT_EQ(kbd.Keys->FontScale, 1.5f);
    EXPECT_EQ(kbd.Keys->Transp, 77);
    EXPECT_TRUE(kbd.Keys->NoImage);
    for (int32_t i = 0; i < 50; ++i)
    {
        const TButtonData& key = *kbd.Keys->Button(i);
        EXPECT_TRUE(key.Visible && key.Enabled) << "key " << i;
        EXPECT_EQ(key.ColorNormal, 0x010101u);
        EXPECT_EQ(key.ColorActive, 0x020202u);
        // The disabled colours repeat the normal ones, here for the caption and below for the
        // background.
        EXPECT_EQ(key.ColorDisabled, 0x010101u);
        EXPECT_EQ(key.ColorShadow, 0x030303u);
        EXPECT_EQ(key.ColorBkNormal, 0x040404u);
        EXPECT_EQ(key.ColorBkActive, 0x050505u);
        EXPECT_EQ(key.ColorBkDisabled, 0x040404u);
    }
    kbd.BuildKeys(false);
    EXPECT_EQ(kbd.Keys->Count(), 50) << "a rebuild replaces the keys";
}

// Along the first, middle and last pixel lines of each row, every whole
// pixel lies in at most one key under the button set's own half-open hit
// test; x 640, where DEL ends and ENTER begins, is ENTER's alone.
TEST_F(KeyboardTest, EachPixelHitsAtMostOneKey)
{
    kbd.BuildKeys(false);
    std::vector<int32_t> lines;
    for (int32_t row = 0; row < 5; ++row)
    {
        // For the fourth row this picks key 36, the second in a row that starts at 35; any key of
        // the row will do, since only Y and H are used.
        const TButtonData& key = *kbd.Keys->Button(row == 4 ? 46 : row * 12);
        // The last line is the last whole pixel above the lower edge. The second row, 360.8 to
        // 419.6, gives 361, 390 and 419.
        for (float y :
             {std::ceil(key.Y), std::round(key.Y + key.H / 2), std::ceil(key.Y + key.H) - 1})
            lines.push_back(static_cast<int32_t>(y));
    }
    for (int32_t y : lines)
    {
        int32_t covered = 0;
        for (int32_t x = 0; x < 800; ++x)
        {
            engine.MouseX = x, engine.MouseY = y;
            int32_t hits = 0;
            for (int32_t i = 0; i < 50; ++i)
            {
                const TButtonData& key = *kbd.Keys->Button(i);
                hits += kbd.Keys->MouseIn(key.X, key.Y, key.W, key.H) ? 1 : 0;
            }
            ASSERT_LE(hits, 1) << "pixel " << x << ", " << y;
            covered += hits;
        }
        // Keeps the check above from passing with no hits at all. The shortest rows hold 11 keys,
        // 11 x 63.33 = 696.67 pixels, so 690 leaves a little for rounding.
        EXPECT_GT(covered, 690) << "line " << y << " lies across a row of keys";
    }

    Open();
    kbd.Text = "ab";
    // The edge shared by DEL and ENTER, 6.67 + 10 x 63.33. Had DEL taken the click too, the text
    // would be "a" and the sounds two.
    ClickAt(640, 560);
    EXPECT_FALSE(kbd.Visible()) << "ENTER";
    EXPECT_EQ(kbd.Text, "ab") << "DEL did not act as well";
    EXPECT_EQ(sounds, 1);
}

// [SECTION] Keys

TEST_F(KeyboardTest, CharacterAndSpaceKeysAppendOneByteUpToMaxLen)
{
    kbd.MaxLen = 4;
    Open();
    Type("a1");
    ClickKey(kbd.SpaceIndex);
    EXPECT_EQ(kbd.Text, "a1 ");
    EXPECT_TRUE(kbd.Keys->Any);
    Type("=");
    EXPECT_EQ(kbd.Text, "a1 =");
    EXPECT_EQ(sounds, 4);

    Type("q");
    ClickKey(kbd.SpaceIndex);
    EXPECT_EQ(kbd.Text, "a1 =") << "at MaxLen bytes nothing is added";
    EXPECT_EQ(sounds, 6) << "a key at the limit still clicks";
    ClickKey(kbd.DelIndex);
    EXPECT_EQ(kbd.Text, "a1 ");

    // MaxLen counts bytes: a name with a two-byte letter leaves less room.
    kbd.Text = "Zo\xC3\xAB";
    Type("x");
    EXPECT_EQ(kbd.Text, "Zo\xC3\xAB") << "4 bytes already";
    kbd.MaxLen = 5;
    Type("xy");
    EXPECT_EQ(kbd.Text, "Zo\xC3\xABx");

    kbd.Update();
    EXPECT_FALSE(kbd.Keys->Any) << "no key in this pass";
    ClickAt(3, 300); // inside the panel, above the first row
    EXPECT_FALSE(kbd.Keys->Any);
    EXPECT_EQ(kbd.Text, "Zo\xC3\xABx");
}

// DEL removes the last whole UTF-8 character; a broken sequence loses a byte.
TEST_F(KeyboardTest, DelRemovesTheLastWholeCharacter)
{
    const struct
    {
        // A whole character goes only if its lead byte fits the number of tail bytes after it. In
        // the last case E2 announces two but four follow, so a single byte is removed.
        std::string before, after;
    } cases[] = {
        {"", ""},
        {"abc", "ab"},
        {"Zo\xC3\xAB", "Zo"},                         // two-byte e with diaeresis
        {"x\xE2\x82\xAC", "x"},                       // three-byte euro sign
        {"\xF0\x9F\x98\x80", ""},                     // four-byte emoji
        {"\xC3\xAB\xC3\xAB", "\xC3\xAB"},             // only the last of two
        {"ab\xC3", "ab"},                             // a lead byte without its tail
        {"a\x80", "a"},                               // a stray continuation byte
        {"a\x80\x80\x80\x80", "a\x80\x80\x80"},       // longer than any character
        {"\xE2\x82\xAC\x82\xAC", "\xE2\x82\xAC\x82"}, // a tail too long for its lead
    };
    for (const auto& c : cases)
    {
        kbd.Text = c.before;
        // Called directly, with the keyboard still hidden: it works on Text alone.
        kbd.Backspace();
        EXPECT_EQ(kbd.Text, c.after) << "from \"" << c.before << "\"";
    }

    Open();
    kbd.Text = "Zo\xC3\xAB";
    ClickKey(kbd.DelIndex);
    EXPECT_EQ(kbd.Text, "Zo") << "the DEL key";
    kbd.Text.clear();
    ClickKey(kbd.DelIndex);
    EXPECT_EQ(kbd.Text, "");
    EXPECT_TRUE(kbd.Keys->Any) << "DEL on an empty text is still a key click";
}

TEST_F(KeyboardTest, CapsSwitchesTheSetAndTheNextShowKeepsIt)
{
    Open();
    Type("q");
    ClickKey(kbd.CapsIndex);
    EXPECT_TRUE(kbd.Caps);
    EXPECT_EQ(Captions(), UpperKeys);
    EXPECT_EQ(kbd.Text, "q") << "CAPS types nothing";
    EXPECT_EQ(sounds, 2);
    Type("Q!");
    EXPECT_EQ(kbd.Text, "qQ!");

    ClickKey(kbd.EnterIndex);
    Tick(OpenTicks);
    ASSERT_EQ(kbd.Panel->MenuState(), msHidden);
    kbd.Show();
    EXPECT_EQ(Captions(), UpperKeys) << "reopened with the set last chosen";
    // Clicked straight after Show, while the panel is still opening.
    ClickKey(kbd.CapsIndex);
    EXPECT_FALSE(kbd.Caps);
    EXPECT_EQ(Captions(), LowerKeys);
    EXPECT_EQ(kbd.Text, "qQ!");
}

TEST_F(KeyboardTest, EnterClosesKeepsTheTextAndStopsTheKeys)
{
    Open();
    Type("ok");
    ClickKey(kbd.EnterIndex);
    EXPECT_FALSE(kbd.Visible());
    EXPECT_EQ(kbd.Text, "ok");
    // Visible() turns false at the click, while the panel still has its closing animation to run;
    // the two must not be taken for the same thing.
    EXPECT_EQ(kbd.Panel->MenuState(), msClosing);
    EXPECT_EQ(sounds, 3);

    // The panel goes on drawing while it closes, but no key reacts.
    Type("q");
    // The keys still exist while closing, or Type would have failed to find 'q'; they just no
    // longer react.
    EXPECT_EQ(kbd.Text, "ok");
    EXPECT_EQ(sounds, 3);
    engine.ClearCalls();
    kbd.Draw();
    EXPECT_FALSE(engine.CallsOf("cam2d_Set").empty());

    // More ticks than the closing has left, since Type used one; the surplus must leave the panel
    // hidden.
    Tick(OpenTicks);
    EXPECT_EQ(kbd.Panel->MenuState(), msHidden);
    engine.ClearCalls();
    kbd.Draw();
    EXPECT_TRUE(engine.Calls.empty()) << "a closed keyboard draws nothing";
    kbd.Hide();
    EXPECT_EQ(kbd.Panel->MenuState(), msHidden) << "Hide on a hidden keyboard does nothing";
}

// [SECTION] Showing, hiding and the animation

TEST_F(KeyboardTest, ShowHandsThePlacementAndLookToThePanel)
{
    EXPECT_FALSE(kbd.Visible());
    EXPECT_EQ(kbd.Keys->Count(), 0) << "no keys before the first Show";
    EXPECT_EQ(kbd.Panel->ShowMode, 4);
    // Show must correct the signs before it builds the keys and fills the panel, as both use the
    // size.
    kbd.Width = -800, kbd.Height = -300;
    kbd.Transp = 200, kbd.ColorBk = 0x123456, kbd.ColorFrame = 0x654321;
    kbd.Show();
    EXPECT_TRUE(kbd.Visible());
    EXPECT_EQ(kbd.Width, 800) << "a negative size is made positive";
    EXPECT_EQ(kbd.Height, 300);
    const TMenuClass& panel = *kbd.Panel;
    ExpectPanelLook(panel, {0, 299, 800, 300, 400, 300, 200, 0x123456, 0x654321});
    EXPECT_EQ(panel.MenuState(), msOpening);
    // Minus SlideY: with the camera at -300 the panel's top, 299, is drawn at 599. The slide ends
    // with the camera at 0.
    EXPECT_EQ(panel.Camera.Y, -300) << "starts one slide below its place";
    EXPECT_EQ(kbd.Keys->Count(), 50);
    EXPECT_NEAR(kbd.Keys->Button(0)->Y, 302, 0.01) << "keys built from the positive size";
}

TEST_F(KeyboardTest, AClickDuringTheOpeningCounts)
{
    kbd.Show();
    Tick(3);
    ASSERT_EQ(kbd.Panel->MenuState(), msOpening);
    // Type aims at the key's place at rest although the panel is still sliding, so the hit test
    // goes by the layout and not by the camera.
    Type("w");
    EXPECT_EQ(kbd.Text, "w");
    EXPECT_TRUE(kbd.Keys->Enabled);
    EXPECT_EQ(sounds, 1);
}

TEST_F(KeyboardTest, ShowOnAnOpenKeyboardNeitherRebuildsNorRestarts)
{
    kbd.Show();
    Tick(5);
    const float cameraY = kbd.Panel->Camera.Y;
    // A caption that no set contains: a rebuild would wipe it out. Setting Caps by hand changes
    // the flag without touching the keys.
    kbd.Keys->SetCaption(0, "marker");
    kbd.Caps = true;
    kbd.Show();
    EXPECT_EQ(kbd.Keys->GetCaption(0), "marker") << "keys were rebuilt";
    EXPECT_EQ(kbd.Panel->Camera.Y, cameraY) << "the camera was preset again";
    // 5 + 11 = 16 ticks in all, just enough for the first opening; one restarted by the second
    // Show would still be under way.
    Tick(OpenTicks - 5);
    EXPECT_EQ(kbd.Panel->MenuState(), msShown) << "the opening was restarted";
    kbd.Show();
    EXPECT_EQ(kbd.Panel->MenuState(), msShown);
}

TEST_F(KeyboardTest, ShowDuringTheClosingTurnsRoundAndEndsOpen)
{
    Open();
    ClickKey(kbd.EnterIndex);
    Tick(4);
    ASSERT_EQ(kbd.Panel->MenuState(), msClosing);
    const float closingY = kbd.Panel->Camera.Y;
    kbd.Show();
    EXPECT_TRUE(kbd.Visible());
    EXPECT_EQ(kbd.Panel->MenuState(), msOpening);
    kbd.Update();
    // The camera climbs from a negative Y towards 0 as the panel opens, so it may not drop by a
    // pixel here. A fresh start would throw it back to about -300.
    EXPECT_GT(kbd.Panel->Camera.Y, closingY - 1) << "the panel did not start again from below";
    // Starts at 1 for the Update above. The bound in the loop ends it even if the panel never gets
    // to msShown.
    int32_t ticks = 1;
    while (kbd.Panel->MenuState() != msShown && ticks < OpenTicks)
    {
        EXPECT_TRUE(kbd.Panel->IsShown()) << "the panel vanished in between";
        kbd.Update();
        ++ticks;
    }
    EXPECT_EQ(kbd.Panel->MenuState(), msShown);
    EXPECT_LE(ticks, 5) << "reopened from where the closing was";
    EXPECT_EQ(kbd.Panel->Camera.Y, 0);
    EXPECT_TRUE(kbd.Keys->Enabled);
    Type("k");
    EXPECT_EQ(kbd.Text, "k");
}

// [SECTION] Drawing

TEST_F(KeyboardTest, DrawsThePanelAndEveryKeyUnderTheCamera)
{
    kbd.Draw();
    EXPECT_TRUE(engine.Calls.empty()) << "nothing before Show";

    kbd.Transp = 200;
    kbd.Show();
    kbd.Update();
    // No Update follows the move, so the highlight checked below has to come from the mouse
    // position at the time of drawing.
    engine.MouseX = 700, engine.MouseY = 560; // over ENTER
    engine.ClearCalls();
    kbd.Draw();
    const std::vector<FakeCall>& calls = engine.Calls;
    // Camera, background and frame, 50 keys of 4 calls, camera back.
    ASSERT_EQ(calls.size(), 1u + 2 + 50 * 4 + 1);
    EXPECT_EQ(calls.front().Op, "cam2d_Set");
    EXPECT_EQ(calls.front().Handle, &kbd.Panel->Camera);
    EXPECT_LT(calls.front().Y, -250) << "one tick into the slide from below";
    EXPECT_EQ(calls.back().Op, "cam2d_Set");
    // The null camera undoes the shift, so that whatever is drawn after the keyboard stays in
    // place.
    EXPECT_EQ(calls.back().Handle, nullptr);

    const FakeCall& background = calls[1];
    EXPECT_EQ(background.Op, "pr2d_Rect");
    EXPECT_EQ(background.Y, 299);
    EXPECT_EQ(background.H, 300);
    EXPECT_EQ(background.Color, 0x808080u);
    EXPECT_EQ(background.Alpha, 200u);
    EXPECT_EQ(background.Flags, static_cast<uint32_t>(PR2D_FILL));
    EXPECT_EQ(calls[2].Color, 0x202020u) << "frame";

    for (int32_t i = 0; i < 50; ++i)
    {
        // Calls 0 to 2 are the camera, background and frame; key i then takes four from 3 + 4i,
        // its fill first and its caption last. ENTER, key 49, has 199 to 202, and 203 resets the
        // camera.
        const FakeCall& fill = calls[3 + i * 4];
        const TButtonData& key = *kbd.Keys->Button(i);
        ASSERT_EQ(fill.Op, "pr2d_Rect") << "key " << i;
        EXPECT_EQ(fill.X, key.X);
        EXPECT_EQ(fill.Y, key.Y);
        EXPECT_EQ(fill.W, key.W);
        EXPECT_EQ(fill.Alpha, 200u) << "key backgrounds take Transp";
        EXPECT_EQ(fill.Color, i == kbd.EnterIndex ? 0x6060F0u : 0x606060u) << "key " << i;
        const FakeCall& caption = calls[3 + i * 4 + 3];
        ASSERT_EQ(caption.Op, "text_DrawEx");
        EXPECT_EQ(caption.Text, kbd.Keys->GetCaption(i));
        EXPECT_EQ(caption.Y, key.Y + 7) << "YCorrection";
        EXPECT_EQ(caption.Scale, 2.2f);
        EXPECT_EQ(caption.Color, i == kbd.EnterIndex ? 0xFFFF00u : 0xFFFFFFu);
    }

    Tick(OpenTicks);
    engine.ClearCalls();
    kbd.Draw();
    ASSERT_FALSE(engine.Calls.empty());
    EXPECT_EQ(engine.Calls.front().Y, 0) << "open: the camera is at rest";
    EXPECT_EQ(engine.Calls.front().W, 1);
}

} // namespace
