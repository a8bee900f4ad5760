// The software renderer's tests of what it draws again: a window drawing
// scenes frame by frame through the loop, with damage tracking, the own pixel
// loops and glyphs tinted ahead each on or off, and the comparison of the
// frames' pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

inline const std::string kGfx = std::string(KAVELUNE_DATA_DIR) + "/gfx/";
inline const char* const kSyllables[] = {"\xE1\x80\x80", "\xE1\x80\x81\xE1\x80\xAD",
                                         "\xE1\x80\x82\xE1\x80\xAF", "\xE1\x80\x84\xE1\x80\xAC"};

struct Rect
{
    int X, Y, W, H;
    bool Holds(int x, int y) const { return x >= X && y >= Y && x < X + W && y < Y + H; }
};

inline std::vector<Rect> PresentedRects()
{
    std::vector<int> xywh(4 * 64);
    const int count = zgl_testing_PresentedRects(xywh.data(), 64);
    std::vector<Rect> rects;
    for (int i = 0; i < std::min(count, 64); ++i)
        rects.push_back({xywh[4 * i], xywh[4 * i + 1], xywh[4 * i + 2], xywh[4 * i + 3]});
    return rects;
}

class Damage : public EngineWindow
{
  protected:
    // Loads what the scenes draw; called after each Open.
    void Load()
    {
        Background = Picture("bk1.jpg");
        Logo = Picture("logo1.png");
        Life = Picture("life.png");
        Main = font_LoadFromFile((kGfx + "font.zfi").c_str());
        Burmese = font_LoadFromFile((kGfx + "Burma-128pt.zfi").c_str());
        ASSERT_NE(Background, nullptr);
        ASSERT_NE(Logo, nullptr);
        ASSERT_NE(Life, nullptr);
        ASSERT_NE(Main, nullptr);
        ASSERT_NE(Burmese, nullptr);
    }
    static zglPTexture Picture(const char* name)
    {
        return tex_LoadFromFile((kGfx + name).c_str(), uint32_t(TEX_NO_COLORKEY), TEX_DEFAULT_2D);
    }

    // Draws frames 0..count-1 of the scene through the loop (a draw handler
    // and a fixed clock), with damage tracking on or off, and returns the
    // window's pixels after each.
    std::vector<std::vector<uint8_t>> Record(bool tracking, int count,
                                             const std::function<void(int)>& scene)
    {
        std::vector<std::vector<uint8_t>> frames;
        int64_t clock = 1000;
        zgl_testing_SetClock(clock); // the first frame is due at once
        Open(WindowWidth, WindowHeight, 800, 600);
        Load();
        if (HasFatalFailure())
            return frames;
        zgl_testing_SetDamageTracking(tracking);
        zgl_testing_SetOwnBlits(OwnBlits);
        zgl_testing_SetTintedAhead(TintedAhead);
        static const std::function<void(int)>* s_scene;
        static int s_frame;
        s_scene = &scene;
        s_frame = 0;
        zgl_Reg(
            SYS_DRAW, +[] { (*s_scene)(s_frame); });
        for (s_frame = 0; s_frame < count; ++s_frame)
        {
            BeforeFrame(s_frame);
            zgl_testing_SetClock(clock);
            zgl_testing_Pass();
            clock += 100; // every pass is due for a frame
            frames.emplace_back(size_t(Width) * Height * 4);
            EXPECT_TRUE(zgl_testing_ReadPixels(0, 0, Width, Height, frames.back().data()));
        }
        zgl_testing_SetClock(-1);
        zgl_testing_Close();
        return frames;
    }

    // Runs the scene both ways and compares every frame.
    void ExpectSameAsFullRedraws(int count, const std::function<void(int)>& scene)
    {
        ExpectSameFrames(Record(false, count, scene), Record(true, count, scene));
    }

    void ExpectSameFrames(const std::vector<std::vector<uint8_t>>& full,
                          const std::vector<std::vector<uint8_t>>& tracked)
    {
        ASSERT_EQ(full.size(), tracked.size());
        for (size_t f = 0; f < full.size(); ++f)
        {
            const auto lit = std::count_if(full[f].begin(), full[f].end(),
                                           [](uint8_t channel) { return channel > 0; });
            ASSERT_GT(size_t(lit), full[f].size() / 2) << "frame " << f << " shows the scene";
            int worst = 0, differing = 0, firstX = -1, firstY = -1;
            for (size_t i = 0; i < full[f].size(); ++i)
            {
                const int d = std::abs(int(full[f][i]) - int(tracked[f][i]));
                if (d > 0 && i % 4 != 3)
                {
                    if (!differing++)
                        firstX = int(i / 4) % Width, firstY = int(i / 4) / Width;
                    worst = std::max(worst, d);
                }
            }
            EXPECT_EQ(differing, 0)
                << "frame " << f << ": " << differing << " channels differ, by up to " << worst
                << ", first at (" << firstX << ", " << firstY << ")";
        }
    }

    // Every kind of quad the pixel loops draw, moving a little each frame.
    void EveryKindOfQuad(int f)
    {
        ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
        // Glyphs plain, faded, tinted, tinted and faded, and as shadows, at
        // sizes too far apart to borrow each other's glyphs (a borrowed
        // size is stretched, which these loops do their own way).
        const float x = float(600 - 23 * f);
        text_DrawEx(Burmese, x, 40, 0.8f, 0, kSyllables[0], 144, 0xFFFFFF, 0);
        text_DrawEx(Burmese, 500 - x, 200, 0.5f, 0, kSyllables[2], 255, 0xFFFFFF, 0);
        text_DrawEx(Main, 20, 300 + float(f), 0.8f, 0, "Kavelune", 255, 0xFFFF00, 0);
        text_DrawEx(Main, 22, 352, 1.3f, 0, "shadow", 160, 0x000000, 0);
        text_DrawEx(Main, 20, 350, 1.3f, 0, "shadow", 255, 0xFFFFFF, 0);
        text_DrawEx(Main, 300, 20, 2.1f, 1, "Heading", 200, uint32_t(128 + 4 * f) * 0x10100, 0);
        // Solid rectangles opaque and translucent, on whole and odd pixels.
        pr2d_Rect(97, 105, 496, 410, 0x202020, 216, PR2D_FILL);
        pr2d_Rect(97.3f, 105.6f, 40.5f, 30.2f, 0xC08040, 255, PR2D_FILL);
        pr2d_Rect(float(3 * f) + 0.7f, 500, 33.3f, 17.9f, 0x40FF80, 1 + 12 * f, PR2D_FILL);
        pr2d_Rect(97, 105, 496, 410, 0xFFFFFF, 216, 0);
        // Pictures stretched: opaque-edged, faded, tinted.
        ssprite2d_Draw(Life, 620, 300, 70, 100, 0, 255, FX_BLEND);
        ssprite2d_Draw(Life, 520 + float(f), 420, 70, 100, 0, 100, FX_BLEND);
        fx2d_SetColor(0x80FF40);
        ssprite2d_Draw(Life, 700, 420, 70, 100, 0, 230, FX_BLEND | FX_COLOR);
        text_DrawEx(Burmese, 330, 330, 0.3f, 0, kSyllables[3], 255, 0x2040FF, 0);
        // The same at their own size (40 x 96), which the loops blend 1:1 in
        // an 800-wide window.
        ssprite2d_Draw(Life, 20, 440, 40, 96, 0, 255, FX_BLEND);
        ssprite2d_Draw(Life, 70 + float(f), 440, 40, 96, 0, 100, FX_BLEND);
        fx2d_SetColor(0x80FF40);
        ssprite2d_Draw(Life, 130, 440, 40, 96, 0, 230, FX_BLEND | FX_COLOR);
    }

    std::function<void(int)> BeforeFrame = [](int) {};
    int WindowWidth = 480, WindowHeight = 360;
    bool OwnBlits = true;
    bool TintedAhead = true;
    zglPTexture Background = nullptr, Logo = nullptr, Life = nullptr;
    zglPFont Main = nullptr, Burmese = nullptr;
};
