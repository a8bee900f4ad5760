// Damage tracking: the software renderer draws again only where a frame
// differs from the last one. Sequences of frames are drawn with damage
// tracking and with full redraws, and the presented pixels must agree frame
// by frame; the rectangles presented for a small move must hold only it,
// and for a cursor over a picture SDL stretches, that picture and no more.
#include <algorithm>
#include <cmath>
#include <functional>

#include "damage_fixture.h"

namespace
{

struct Box
{
    int Left = 0, Top = 0, Right = -1, Bottom = -1; // inclusive; empty when Right < Left

    bool Empty() const { return Right < Left; }
    void Add(int x, int y)
    {
        if (Empty())
        {
            *this = {x, y, x, y};
            return;
        }
        Left = std::min(Left, x), Right = std::max(Right, x);
        Top = std::min(Top, y), Bottom = std::max(Bottom, y);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "[" << b.Left << ".." << b.Right << "] x [" << b.Top << ".." << b.Bottom << "]";
}

TEST_F(Damage, SyllablesDriftingBehindTranslucentPanelsLookAsFullRedraws)
{
    ExpectSameAsFullRedraws(
        40,
        [this](int f)
        {
            ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
            for (int i = 0; i < 4; ++i)
            {
                // As on the title screen: whole logical pixels to the left,
                // a wave up and down, some passing under the logo.
                const float x = float(700 - 37 * f - 90 * i);
                const float y = float(20 + 110 * i) + 40 * std::sin(x / 30 + float(i));
                text_DrawEx(Burmese, x, y, 0.8f, 0, kSyllables[i], 144, 0xFFFFFF, 0);
            }
            ssprite2d_Draw(Logo, 0, 0, 800, 64, 0, 255, FX_BLEND);
            // Cursors blinking over stretched pictures, flipped (drawn
            // stretched at every frame, not from a copy), one shrunk, one
            // blown up.
            ssprite2d_Draw(Logo, 0, 520, 800, 64, 0, 200, FX_BLEND | FX2D_FLIPX);
            ssprite2d_Draw(Life, 620, 300, 120, 200, 0, 255, FX_BLEND | FX2D_FLIPY);
            if (f % 2)
            {
                pr2d_Rect(403, 541, 7, 9, 0xFFFFFF, 255, PR2D_FILL);
                pr2d_Rect(672, 390, 7, 9, 0xFFFFFF, 255, PR2D_FILL);
            }
            pr2d_Rect(97, 105, 496, 410, 0x202020, 216, PR2D_FILL);
            pr2d_Rect(97, 105, 496, 410, 0xFFFFFF, 216, 0);
            const uint32_t pulse = uint32_t((f * 9) & 127) | 128;
            text_DrawEx(Main, 107, 112, 1.5f, 1, "Heading", 255, pulse * 0x10100, 0);
            ssprite2d_Draw(Life, 300 + float(f % 3), 300, 20, 48, 0, 224, FX_BLEND);
        });
}

TEST_F(Damage, ChangingTextCameraZoomAndReplacedTexturesLookAsFullRedraws)
{
    zglTCamera2D camera{0, 0, 0, 1, 1};
    BeforeFrame = [this](int f)
    {
        if (f == 12)
        {
            // A picture deleted and another loaded in its place between frames.
            tex_Del(&Logo);
            Logo = Picture("ear.png");
        }
        if (f == 20)
            zgl_testing_PushExpose();
    };
    ExpectSameAsFullRedraws(
        30,
        [&](int f)
        {
            ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
            // The score grows a digit now and then; the next line keeps still.
            const std::string score = "Score " + std::to_string(f * f * 7);
            text_DrawEx(Main, 20, 20, 1.2f, 0, score.c_str(), 255, 0xFFFF00, 0);
            text_DrawEx(Main, 20, 60, 1.2f, 0, "Lives", 255, 0xFFFFFF, 0);
            // A zoom in for a few frames, then still.
            camera.ZoomX = camera.ZoomY = 1 + 0.05f * float(std::clamp(f - 4, 0, 6));
            cam2d_Set(&camera);
            pr2d_Rect(350, 250, 100, 100, 0x3060C0, 160, PR2D_FILL);
            text_DrawEx(Burmese, 360, 260, 0.6f, 0, kSyllables[1], 255, 0xFFFFFF, 0);
            ssprite2d_Draw(Life, 410, 270, 30, 70, 0, 255, FX_BLEND);
            cam2d_Set(nullptr);
            // A cursor blinking over the zoomed picture while it settles:
            // then it is stretched at every frame, which SDL samples
            // differently where a clip cuts it, so it is drawn again whole.
            if (f > 10 && f < 24 && f % 2)
                pr2d_Rect(421, 301, 4, 4, 0xFFFFFF, 255, PR2D_FILL);
            ssprite2d_Draw(Logo, 500, 400, 200, 150, 0, 255, FX_BLEND);
            // Frames 24 to 29 are all alike: nothing is drawn again.
            if (f < 24)
                pr2d_Rect(float(10 * f), 560, 30, 30, 0xFF0000, 255, PR2D_FILL);
        });
}

// Glyphs are rasterized at the size they are drawn at and copied 1:1, so a
// region may cut through them anywhere: small squares sliding across still
// texts at odd scales (one partly off the left edge, one under a panel) cut
// them at every frame, as a full redraw draws them. Where the background
// covers a region it is drawn without black below; where it covers only
// part of the screen, the rest is black as before.
TEST_F(Damage, RegionsCuttingThroughTextAtAnyScaleLookAsFullRedraws)
{
    const struct
    {
        float scale;
        float x, y;
    } texts[] = {{0.37f, 40, 80}, {0.8f, -30, 200}, {1.13f, 300, 120}, {2.9f, 420, 300}};
    for (const float backgroundWidth : {800.0f, 560.0f})
    {
        SCOPED_TRACE(testing::Message() << "background " << backgroundWidth << " wide");
        ExpectSameAsFullRedraws(
            24,
            [&](int f)
            {
                ssprite2d_Draw(Background, 0, 0, backgroundWidth, 600, 0, 255, FX_BLEND);
                for (const auto& t : texts)
                {
                    text_DrawEx(Burmese, t.x, t.y, t.scale, 0, kSyllables[3], 144, 0xFFFFFF, 0);
                    text_DrawEx(Main, t.x + 20, t.y + 40, t.scale, 0, "Kavelune", 255, 0xFFFF00, 0);
                }
                pr2d_Rect(380, 280, 300, 200, 0x202020, 216, PR2D_FILL);
                for (int i = 0; i < 3; ++i)
                    pr2d_Rect(float(31 * f + 7 * i), float(60 + 170 * i), 13, 11, 0xFF4040, 255,
                              PR2D_FILL);
            });
    }
}

// The software renderer draws glyphs, solid rectangles and pictures copied
// 1:1 with its own pixel loops, in SDL's arithmetic: SDL drawing every quad
// of the same frames, whole, is the reference. At 800 x 600 pictures drawn
// at their size are copied 1:1 too; at 480 x 360 they are stretched by SDL.
TEST_F(Damage, OwnPixelLoopsDrawWhatSDLDraws)
{
    const auto scene = [this](int f) { EveryKindOfQuad(f); };
    for (const int width : {800, 480})
    {
        SCOPED_TRACE(testing::Message() << "window " << width << " wide");
        WindowWidth = width, WindowHeight = width * 3 / 4;
        OwnBlits = false;
        const auto sdl = Record(false, 12, scene);
        OwnBlits = true;
        const int64_t before = zgl_testing_OwnBlitQuads();
        const auto own = Record(true, 12, scene);
        EXPECT_GT(zgl_testing_OwnBlitQuads() - before, 12 * 8) << "the own loops drew";
        ExpectSameFrames(sdl, own);
    }
}

// The plain C++ row kernels, the SSE2 and the AVX2 ones (where there are
// such) give the same pixels: every kind of quad the pixel loops draw, and
// pictures stretched into their copies (the background on threads in the
// wider window), both ways, frame by frame.
TEST_F(Damage, EveryKindOfRowKernelsDrawsTheSamePixels)
{
    const auto scene = [this](int f)
    {
        EveryKindOfQuad(f);
        ssprite2d_Draw(Logo, 150, 120, 371, 163, 0, 255, FX_BLEND); // stretched into a copy
    };
    int compared = 0;
    for (const int width : {800, 1283})
    {
        SCOPED_TRACE(testing::Message() << "window " << width << " wide");
        WindowWidth = width, WindowHeight = width * 3 / 4;
        ASSERT_TRUE(zgl_testing_UseRowKernels("scalar"));
        const auto scalar = Record(true, 6, scene);
        for (const char* kind : {"sse2", "avx2"})
        {
            if (!zgl_testing_UseRowKernels(kind))
                continue;
            SCOPED_TRACE(kind);
            ExpectSameFrames(scalar, Record(true, 6, scene));
            ++compared;
        }
        ASSERT_TRUE(zgl_testing_UseRowKernels("best"));
    }
    if (compared == 0)
        GTEST_SKIP() << "this build has only the scalar row kernels";
}

TEST_F(Damage, OneSyllableMovePresentsOnlyItsOldAndNewPlace)
{
    Open(480, 360, 800, 600);
    Load();
    // The syllable's own pixels at each place, drawn alone on black.
    auto inkAt = [&](float x)
    {
        text_DrawEx(Burmese, x, 200, 0.8f, 0, kSyllables[2], 255, 0xFFFFFF, 0);
        Present();
        Box box;
        for (int y = 0; y < Height; ++y)
            for (int px = 0; px < Width; ++px)
                if (At(px, y).R > 0)
                    box.Add(px, y);
        return box;
    };
    const Box before = inkAt(300), after = inkAt(340);
    ASSERT_FALSE(before.Empty());
    ASSERT_FALSE(after.Empty());

    // The same move in a full scene: a background, a translucent panel over
    // the syllable, a stretched translucent picture and text elsewhere.
    auto scene = [&](float x)
    {
        ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
        text_DrawEx(Burmese, x, 200, 0.8f, 0, kSyllables[2], 144, 0xFFFFFF, 0);
        pr2d_Rect(97, 105, 496, 410, 0x202020, 216, PR2D_FILL);
        ssprite2d_Draw(Logo, 0, 0, 800, 64, 0, 255, FX_BLEND);
        text_DrawEx(Main, 107, 450, 1.5f, 1, "Heading", 255, 0xFFFF00, 0);
    };
    // The first frames draw everything (the background's copy at the
    // window's size is made in the first); then the frame is not presented.
    bool presented = true;
    for (int frame = 0; frame < 4 && presented; ++frame)
    {
        scene(300);
        presented = zgl_testing_Present();
    }
    EXPECT_FALSE(presented) << "an unchanged frame is presented again";
    scene(340);
    ASSERT_TRUE(zgl_testing_Present());
    const std::vector<Rect> rects = PresentedRects();
    ASSERT_FALSE(rects.empty());

    // Every pixel of both places is presented...
    for (const Box& place : {before, after})
        for (int y = place.Top; y <= place.Bottom; ++y)
            for (int x = place.Left; x <= place.Right; ++x)
                EXPECT_TRUE(std::any_of(rects.begin(), rects.end(),
                                        [&](const Rect& r) { return r.Holds(x, y); }))
                    << "(" << x << ", " << y << ") of " << place << " not presented";
    // ...and nothing beyond them but a margin: the glyph's quad holds a
    // transparent texel round its ink (scaled by 0.6 here) and its bounds
    // a pixel for the rasterizer's rounding either way.
    constexpr int kMargin = 4;
    const Box both{std::min(before.Left, after.Left) - kMargin,
                   std::min(before.Top, after.Top) - kMargin,
                   std::max(before.Right, after.Right) + kMargin,
                   std::max(before.Bottom, after.Bottom) + kMargin};
    for (const Rect& r : rects)
        EXPECT_TRUE(r.X >= both.Left && r.Y >= both.Top && r.X + r.W - 1 <= both.Right &&
                    r.Y + r.H - 1 <= both.Bottom)
            << "presented " << r.X << "," << r.Y << " " << r.W << "x" << r.H << " beyond " << both;
}

// A cursor blinking over a picture stretched at every frame (flipped, so
// drawn from no copy at its size): SDL samples such a picture differently
// where a clip cuts it, so the redrawn area grows to hold the picture whole,
// and no further, wherever the cursor is: inside it, on its edges from
// either side, half over an edge. A translucent picture stretched upright
// is drawn the same whatever cuts it (by our own pixel loops, or by SDL
// whole through a scratch copy), also when its bounds touch the window's
// corner: a cursor over it redraws the cursor alone.
TEST_F(Damage, ACursorOverAStretchedPictureRedrawsThatPictureAndNoMore)
{
    constexpr float kCursor = 40.0f / 3; // 8 x 8 window pixels
    // Window pixels of the flipped picture at 620, 300, 120 x 200.
    const Box flipped{372, 180, 443, 299};
    struct Case
    {
        float x, y;
        bool holdsFlipped; // else the cursor's place alone
        const char* where;
    };
    const Case cases[] = {
        {670, 390, true, "in the middle"},
        {620, 390, true, "on the left edge, inside"},
        {740 - kCursor, 500 - kCursor, true, "in the bottom right corner, inside"},
        {620 - kCursor, 390, true, "on the left edge, outside"},
        {670, 300 - kCursor, true, "on the top edge, outside"},
        {740 - kCursor / 2, 440, true, "half over the right edge"},
        {100, 10, false, "over the upright picture at the window's corner"},
        {2, 2, false, "on the upright picture's corner, the window's"},
    };
    const auto expectRedrawn = [&](const Case& c)
    {
        auto scene = [&](bool cursor)
        {
            ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
            // Two in a row, drawn as one run and so from no copy at their
            // size; the first one's bounds, a pixel round it, start at the
            // window's corner.
            ssprite2d_Draw(Logo, 2, 2, 380, 32, 0, 200, FX_BLEND);
            ssprite2d_Draw(Logo, 400, 2, 380, 32, 0, 200, FX_BLEND);
            ssprite2d_Draw(Life, 620, 300, 120, 200, 0, 255, FX_BLEND | FX2D_FLIPY);
            if (cursor)
                pr2d_Rect(c.x, c.y, kCursor, kCursor, 0xFFFFFF, 255, PR2D_FILL);
        };
        bool presented = true;
        for (int frame = 0; frame < 4 && presented; ++frame)
        {
            scene(false);
            presented = zgl_testing_Present();
        }
        ASSERT_FALSE(presented) << c.where << ": an unchanged frame is presented again";
        scene(true);
        ASSERT_TRUE(zgl_testing_Present()) << c.where;
        // The cursor (and the flipped picture), with the pixel either way
        // that a quad's bounds hold for the rasterizer's rounding, and one more.
        Box allowed = c.holdsFlipped ? flipped : Box{};
        allowed.Add(int(std::floor(c.x * 0.6f)), int(std::floor(c.y * 0.6f)));
        allowed.Add(int(std::ceil((c.x + kCursor) * 0.6f)), int(std::ceil((c.y + kCursor) * 0.6f)));
        allowed = {allowed.Left - 2, allowed.Top - 2, allowed.Right + 2, allowed.Bottom + 2};
        int64_t area = 0;
        for (const Rect& r : PresentedRects())
        {
            area += int64_t(r.W) * r.H;
            EXPECT_TRUE(r.X >= allowed.Left && r.Y >= allowed.Top &&
                        r.X + r.W - 1 <= allowed.Right && r.Y + r.H - 1 <= allowed.Bottom)
                << c.where << ": presented " << r.X << "," << r.Y << " " << r.W << "x" << r.H
                << " beyond " << allowed;
        }
        EXPECT_LE(area,
                  int64_t(allowed.Right - allowed.Left + 1) * (allowed.Bottom - allowed.Top + 1))
            << c.where << ": " << area << " pixels presented";
        EXPECT_GE(area, 64) << c.where << ": the cursor at least";
    };
    for (const bool ownLoops : {true, false})
    {
        SCOPED_TRACE(ownLoops ? "own pixel loops" : "SDL draws every quad");
        Open(480, 360, 800, 600); // 0.6 window pixels per logical pixel
        Load();
        zgl_testing_SetOwnBlits(ownLoops);
        for (const Case& c : cases)
            expectRedrawn(c);
        zgl_testing_Close();
    }
    zgl_testing_SetOwnBlits(true);
}

// A wider window than the logical screen: black bars left and right, which
// nothing is drawn on. Syllables drifting in past the right edge draw only
// inside the screen, and the frames still look as full redraws.
TEST_F(Damage, SyllablesEnteringPastTheEdgeDrawNothingInTheBars)
{
    const auto scene = [this](int f)
    {
        ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
        for (int i = 0; i < 3; ++i)
            text_DrawEx(Burmese, float(770 - 23 * f + 40 * i), float(60 + 150 * i), 0.8f, 0,
                        kSyllables[i], 144, 0xFFFFFF, 0);
    };
    WindowWidth = 640; // the screen is 480 x 360 at x = 80
    ExpectSameAsFullRedraws(12, scene);

    Open(640, 360, 800, 600);
    Load();
    scene(0);
    zgl_testing_Present(); // the first frame is drawn whole
    for (int f = 1; f < 12; ++f)
    {
        scene(f);
        ASSERT_TRUE(zgl_testing_Present()) << "frame " << f;
        for (const Rect& r : PresentedRects())
            EXPECT_TRUE(r.X >= 80 && r.X + r.W <= 560)
                << "frame " << f << ": presented " << r.X << "," << r.Y << " " << r.W << "x" << r.H
                << " reaches into a bar";
    }
}

// Text is laid on whole screen pixels: a syllable drifting by less than a
// screen pixel draws the same quads, and the frame costs nothing; the move
// that crosses a pixel shows.
TEST_F(Damage, ASyllableMovingLessThanAScreenPixelIsNotDrawnAgain)
{
    Open(480, 360, 800, 600); // 0.6 screen pixels per logical pixel
    Load();
    auto frame = [&](float x)
    {
        ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
        text_DrawEx(Burmese, x, 200, 0.8f, 0, kSyllables[0], 144, 0xFFFFFF, 0);
        return zgl_testing_Present();
    };
    for (int settle = 0; settle < 3; ++settle)
        frame(300);
    const struct
    {
        float x;
        bool shows;
    } moves[] = {{300.3f, false}, {300.6f, false}, {302, true}, {302.4f, false}};
    for (const auto& move : moves)
        EXPECT_EQ(frame(move.x), move.shows) << "to x = " << move.x;
}

// A quiz's countdown shows a digit not drawn before: its glyph is added to
// the atlas the other texts of that font and size are drawn from too, but
// their texels did not change, so only the countdown is drawn again.
TEST_F(Damage, AGlyphNewToItsAtlasRedrawsOnlyTheTextThatShowsIt)
{
    auto scene = [&](int digit)
    {
        ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
        text_DrawEx(Main, 20, 20, 1.6f, 0, "LEVEL: 1   SCORE: 0", 255, 0xFFFFFF, 0);
        const std::string countdown = "TIME LEFT: " + std::to_string(digit);
        text_DrawEx(Main, 20, 500, 1.6f, 0, countdown.c_str(), 255, 0xFFFFFF, 0);
    };
    Open(480, 360, 800, 600);
    Load();
    bool presented = true;
    for (int frame = 0; frame < 4 && presented; ++frame)
    {
        scene(1);
        presented = zgl_testing_Present();
    }
    ASSERT_FALSE(presented) << "an unchanged frame is presented again";
    for (int digit = 2; digit <= 9; ++digit) // each a glyph new to the atlas
    {
        scene(digit);
        ASSERT_TRUE(zgl_testing_Present()) << digit;
        for (const Rect& r : PresentedRects())
            EXPECT_GE(r.Y, 500 * 6 / 10 - 10) << digit << ": presented " << r.X << "," << r.Y << " "
                                              << r.W << "x" << r.H << ", above the countdown";
    }
    ExpectSameAsFullRedraws(10, [&](int frame) { scene(frame); });
}
} // namespace
