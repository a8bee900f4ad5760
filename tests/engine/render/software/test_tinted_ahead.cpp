// Glyphs tinted ahead: a glyph drawn at the same tint frame after frame is
// tinted once and blended from there. Its frames must be those of tinting
// every glyph as it is drawn, whole or cut by a region, while the tint, the
// text and the glyph atlas change, and the kept glyphs stay within their budget.
#include <algorithm>
#include <string>

#include "damage_fixture.h"

namespace
{
class GlyphsTintedAhead : public Damage
{
  protected:
    // The frames tinting every glyph as drawn and redrawn whole (the
    // reference) against those of glyphs tinted ahead, damage tracked.
    void ExpectSameAsTintingEachFrame(int count, const std::function<void(int)>& scene)
    {
        TintedAhead = false;
        const auto reference = Record(false, count, scene);
        TintedAhead = true;
        const int64_t before = zgl_testing_TintedAheadGlyphs();
        const auto ahead = Record(true, count, scene);
        EXPECT_GT(zgl_testing_TintedAheadGlyphs() - before, count)
            << "glyphs were drawn from their tinted copies";
        ExpectSameFrames(reference, ahead);
    }
};

TEST_F(GlyphsTintedAhead, DrawWhatTintingEachFrameDraws)
{
    const struct
    {
        const char* name;
        int width, height;
    } windows[] = {{"logical size", 800, 600}, {"smaller window", 480, 360}};
    for (const auto& window : windows)
    {
        SCOPED_TRACE(window.name);
        WindowWidth = window.width, WindowHeight = window.height;
        ExpectSameAsTintingEachFrame(
            30,
            [this](int f)
            {
                ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
                // Syllables drifting at 144, one faded in step by step, one
                // tinted blue and half off the left edge.
                for (int i = 0; i < 3; ++i)
                {
                    const float x = float(640 - 11 * f - 150 * i);
                    const float y = float(40 + 120 * i) + 30 * std::sin(x / 30 + float(i));
                    text_DrawEx(Burmese, x, y, 0.8f, 0, kSyllables[i], 144, 0xFFFFFF, 0);
                }
                text_DrawEx(Burmese, 300, 420, 0.6f, 0, kSyllables[3], uint8_t(8 * f), 0xFFFFFF, 0);
                text_DrawEx(Burmese, -40, 300, 0.7f, 0, kSyllables[1], 200, 0x3060FF, 0);
                // A panel whose shadowed text small squares cut at every frame.
                pr2d_Rect(97, 105, 496, 410, 0x202020, 216, PR2D_FILL);
                text_DrawEx(Main, 109, 152, 1.28f, 0, "Practice some basics", 160, 0x000000, 0);
                text_DrawEx(Main, 107, 150, 1.28f, 0, "Practice some basics", 255, 0xFFFFFF, 0);
                for (int i = 0; i < 2; ++i)
                    pr2d_Rect(float(100 + 17 * f), float(150 + 9 * i), 7, 5, 0xFF4040, 255,
                              PR2D_FILL);
                // A heading whose glow changes its tint at every frame, and a
                // score whose new digits add glyphs to the atlas that its
                // other glyphs share.
                const uint32_t pulse = uint32_t((f * 9) & 127) | 128;
                text_DrawEx(Main, 107, 112, 1.5f, 1, "Heading", 255, pulse * 0x10100, 0);
                const std::string score = "Score " + std::to_string(f * f * 37);
                text_DrawEx(Main, 420, 480, 1.1f, 0, score.c_str(), 230, 0xFFFF60, 0);
            });
    }
}

// Large syllables drifting, far more of them tinted than the budget holds:
// those beyond it are tinted as drawn, with the same pixels.
TEST_F(GlyphsTintedAhead, MoreGlyphsThanTheBudgetHoldsDrawTheSameAndKeepWithinIt)
{
    WindowWidth = 800, WindowHeight = 600;
    int64_t mostKept = 0;
    ExpectSameAsTintingEachFrame(
        12,
        [&](int f)
        {
            mostKept = std::max(mostKept, zgl_testing_TintedAheadBytes());
            ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
            for (int i = 0; i < 16; ++i)
                text_DrawEx(Burmese, float(20 + 190 * (i % 4) - f), float(10 + 145 * (i / 4)), 1.1f,
                            0, kSyllables[i % 4], uint8_t(100 + 9 * i), 0xFFFFFF, 0);
        });
    EXPECT_GT(mostKept, 256 * 1024) << "glyphs were kept up to near the budget";
    EXPECT_LE(mostKept, 512 * 1024);
}
// A text that stands still is drawn again only where something moves over
// it: its glyphs (each letter once, so that no glyph seems to move from one
// of its places to another) are tinted as drawn, none kept, while a
// syllable drifting beside it is kept.
TEST_F(GlyphsTintedAhead, OnlyGlyphsThatMoveAreKept)
{
    WindowWidth = 800, WindowHeight = 600;
    const auto scene = [this](int f, bool drifting)
    {
        ssprite2d_Draw(Background, 0, 0, 800, 600, 0, 255, FX_BLEND);
        text_DrawEx(Main, 42, 202, 1.3f, 0, "shadowy", 160, 0x000000, 0);
        text_DrawEx(Main, 40, 200, 1.3f, 0, "shadowy", 255, 0xFFFFFF, 0);
        pr2d_Rect(float(40 + 9 * f), 205, 60, 30, 0xFF4040, 255, PR2D_FILL);
        if (drifting)
            text_DrawEx(Burmese, float(600 - 3 * f), 300, 0.8f, 0, kSyllables[0], 144, 0xFFFFFF, 0);
    };
    for (const bool drifting : {false, true})
    {
        SCOPED_TRACE(drifting ? "with a drifting syllable" : "still text alone");
        int64_t mostKept = 0;
        ExpectSameFrames(Record(false, 10, [&](int f) { scene(f, drifting); }),
                         Record(true, 10,
                                [&](int f)
                                {
                                    mostKept = std::max(mostKept, zgl_testing_TintedAheadBytes());
                                    scene(f, drifting);
                                }));
        if (drifting)
            EXPECT_GT(mostKept, 0);
        else
            EXPECT_EQ(mostKept, 0);
    }
}
} // namespace
