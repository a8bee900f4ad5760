// A text drawn again elsewhere (the title's drifting syllables), in another
// colour or opacity, keeps the layout and glyphs it had: it must look the
// same as the text drawn anew there, and look none of its glyphs up again.
// One laid out differently (another scale, step or box width) is laid out
// anew.
#include <string>

#include "engine_fixture.h"

namespace
{
const std::string kGfx = std::string(KAVELUNE_DATA_DIR) + "/gfx/";

// Burmese words in the font's own codes: glyphs shaped from its code table,
// marks on their bases.
const char* const kSyllables = "u}uD; u}uD;";

class TextMoving : public EngineWindow
{
};

struct Call
{
    bool InRect;
    float X, Y, W, H, Scale, Step;
    uint32_t Color;
    uint8_t Alpha;
    uint32_t Flags;
};

void Draw(zglPFont font, const char* text, const Call& c)
{
    if (c.InRect)
        text_DrawInRectEx(font, {c.X, c.Y, c.W, c.H}, c.Scale, c.Step, text, c.Alpha, c.Color,
                          c.Flags);
    else
        text_DrawEx(font, c.X, c.Y, c.Scale, c.Step, text, c.Alpha, c.Color, c.Flags);
}

TEST_F(TextMoving, ATextDrawnElsewhereLooksAsDrawnAnewThere)
{
    const uint32_t centred = TEXT_HALIGN_CENTER | TEXT_VALIGN_CENTER;
    const char* const words = "Drift along the river, slowly";
    struct Case
    {
        const char* Name;
        const char* Font;
        const char* Text;
        Call From, To;
    };
    const Case cases[] = {
        {"whole pixels right and down",
         "font.zfi",
         words,
         {false, 20, 20, 0, 0, 1, 0, 0xFFFFFF, 255, 0},
         {false, 33, 41, 0, 0, 1, 0, 0xFFFFFF, 255, 0}},
        {"a fraction of a pixel",
         "font.zfi",
         words,
         {false, 20, 20, 0, 0, 1, 0, 0xFFFFFF, 255, 0},
         {false, 20.3f, 20.7f, 0, 0, 1, 0, 0xFFFFFF, 255, 0}},
        {"in from beyond the right edge",
         "Burma-128pt.zfi",
         kSyllables,
         {false, 395, 60, 0, 0, 0.5f, 0, 0xFFFF00, 200, 0},
         {false, 150, 60, 0, 0, 0.5f, 0, 0xFFFF00, 200, 0}},
        {"another colour and opacity, the same place",
         "Burma-128pt.zfi",
         kSyllables,
         {false, 40, 40, 0, 0, 0.5f, 0, 0xFFFF00, 255, 0},
         {false, 40, 40, 0, 0, 0.5f, 0, 0x40C0FF, 120, 0}},
        {"centred in a box that moved",
         "font.zfi",
         words,
         {true, 10, 10, 150, 120, 1, 0, 0xFFFFFF, 255, centred},
         {true, 37.5f, 90, 150, 120, 1, 0, 0xFFFFFF, 255, centred}},
        {"at another scale",
         "font.zfi",
         words,
         {false, 20, 20, 0, 0, 1, 0, 0xFFFFFF, 255, 0},
         {false, 25, 30, 0, 0, 1.5f, 0, 0xFFFFFF, 255, 0}},
        {"with another step",
         "font.zfi",
         words,
         {false, 20, 20, 0, 0, 1, 0, 0xFFFFFF, 255, 0},
         {false, 25, 30, 0, 0, 1, 3, 0xFFFFFF, 255, 0}},
        {"in a box of another width",
         "font.zfi",
         words,
         {true, 10, 10, 250, 150, 1, 0, 0xFFFFFF, 255, 0},
         {true, 30, 10, 110, 150, 1, 0, 0xFFFFFF, 255, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // 1.8 real pixels a logical one: pens fall between real pixels.
        Open(720, 540, 400, 300);
        zglPFont font = font_LoadFromFile((kGfx + c.Font).c_str());
        ASSERT_NE(font, nullptr);
        zgl_testing_SetDamageTracking(false); // each frame drawn whole, from its own lists
        const auto frame = [&](const char* text, const Call& call)
        {
            text_DrawEx(font, 5, 5, 1, 0, "still", 255, 0x808080, 0); // a text before it
            Draw(font, text, call);
            Present();
        };
        frame(c.Text, c.From);
        frame(c.Text, c.To);
        const std::vector<uint8_t> moved = Pixels;
        frame("another text in its place", c.From);
        frame(c.Text, c.To);
        const std::vector<uint8_t>& anew = Pixels;
        const auto lit = std::count_if(anew.begin(), anew.end(), [](uint8_t v) { return v > 100; });
        EXPECT_GT(lit, 400) << "the text shows";
        size_t differ = 0, first = anew.size();
        for (size_t i = 0; i < anew.size(); ++i)
            if (moved[i] != anew[i] && differ++ == 0)
                first = i;
        EXPECT_EQ(differ, 0u) << "channels differ from the text drawn anew, the first at pixel ("
                              << first / 4 % size_t(Width) << ", " << first / 4 / size_t(Width)
                              << ")";
        zgl_testing_Close();
    }
}

TEST_F(TextMoving, ATextThatOnlyMovedLooksNoGlyphUpAgain)
{
    Open(720, 540, 400, 300);
    zglPFont font = font_LoadFromFile((kGfx + "Burma-128pt.zfi").c_str());
    ASSERT_NE(font, nullptr);
    text_DrawEx(font, 60, 100, 0.5f, 0, kSyllables, 255, 0xFFFF00, 0);
    Present();
    const int64_t before = zgl_testing_GlyphLookups();
    for (int step = 1; step <= 3; ++step)
    {
        text_DrawEx(font, 60 - float(step), 100 + 0.5f * float(step), 0.5f, 0, kSyllables,
                    uint8_t(255 - 40 * step), 0xFFFF00, 0);
        Present();
    }
    EXPECT_EQ(zgl_testing_GlyphLookups() - before, 0) << "a text that only moved looked glyphs up";
    // At another scale it is laid out anew, its glyphs looked up again.
    text_DrawEx(font, 60, 100, 0.75f, 0, kSyllables, 255, 0xFFFF00, 0);
    Present();
    EXPECT_GT(zgl_testing_GlyphLookups() - before, 0) << "a text at another scale looked none up";
}
} // namespace
