// Paragraphs broken into lines where they are drawn, and drawn smaller where
// a longer translation would not fit its place otherwise.
#include <gtest/gtest.h>

#include "fake_engine.h"
#include "xg_wrap.h"

namespace
{
using Lines = std::vector<std::string>;

float Characters(const std::string& line)
{
    return static_cast<float>(line.size());
}

TEST(Wrap, LinesBreakAtSpacesToFitTheWidth)
{
    struct Case
    {
        const char* Text;
        float Width;
        Lines Expected;
    };
    const Case cases[] = {
        {"a bb ccc", 4, {"a bb", "ccc"}},
        {"a bb ccc", 8, {"a bb ccc"}},
        {"a bb ccc", 7, {"a bb", "ccc"}},
        {"  aa bb cc", 7, {"  aa bb", "cc"}},           // the indent stays, on the first line only
        {"aa\r\n\r\nbb cc", 3, {"aa", "", "bb", "cc"}}, // line breaks and empty lines stay
        {"aa\nbb\rcc", 10, {"aa", "bb", "cc"}},
        {"abcdefgh ij", 4, {"abcdefgh", "ij"}}, // too long alone: its own line
        {"a   b", 10, {"a b"}},
        {"", 10, {""}},
        {"Привет мир", 12, {"Привет", "мир"}}, // 12 bytes each: measured as the measure says
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapLines(c.Text, c.Width, Characters), c.Expected)
            << "\"" << c.Text << "\" in " << c.Width;
}

struct WrapTest : ::testing::Test
{
    FakeEngine engine; // 10 a character, 20 a line, times the scale
    zglPFont Font = reinterpret_cast<zglPFont>(0x1);
};

TEST_F(WrapTest, AParagraphThatFitsKeepsItsScale)
{
    const TWrapped wrapped = WrapToBox(Font, "one two three four", 100, 100, 1, 0);
    EXPECT_EQ(wrapped.Text, "one two\r\nthree four");
    EXPECT_FLOAT_EQ(wrapped.Scale, 1);
    EXPECT_EQ(wrapped.Lines, 2u);
}

TEST_F(WrapTest, ALongerParagraphShrinksUntilItFitsItsBox)
{
    // 40 characters: 4 lines of 10 at scale 1 are 80 high in a box 50 high.
    const std::string text = "aaaa bbbb cccc dddd eeee ffff gggg hhhh";
    const TWrapped wrapped = WrapToBox(Font, text, 100, 50, 1, 0);
    EXPECT_LT(wrapped.Scale, 1);
    EXPECT_GE(wrapped.Scale, MinWrapShrink);
    EXPECT_LE(static_cast<float>(wrapped.Lines) * 20 * wrapped.Scale, 50) << wrapped.Text;
    for (const std::string& line : WrapLines(wrapped.Text, 1e9f, Characters))
        EXPECT_LE(Characters(line) * 10 * wrapped.Scale, 100) << line;
}

TEST_F(WrapTest, ShrinkingStopsAtTheSmallestScale)
{
    const std::string text(400, 'x');
    const TWrapped wrapped = WrapToBox(Font, text + " " + text, 100, 10, 1, 0);
    EXPECT_GE(wrapped.Scale, MinWrapShrink);
    EXPECT_LT(wrapped.Scale * 0.95f, MinWrapShrink) << "the last step down";
    EXPECT_EQ(wrapped.Lines, 2u);
}

TEST_F(WrapTest, APlaceOfOneLineShrinksTheTextOntoIt)
{
    TWrapped wrapped = WrapToLines(Font, "Page 1 of 17 - Guttural consonants", 400, 1, 1, 0);
    EXPECT_FLOAT_EQ(wrapped.Scale, 1) << "34 characters fit 400 at 10 each";
    EXPECT_EQ(wrapped.Lines, 1u);
    wrapped = WrapToLines(Font, "Seite 3 von 17 - Gutturale Konsonanten", 300, 1, 1, 0);
    EXPECT_EQ(wrapped.Lines, 1u);
    EXPECT_LE(38 * 10 * wrapped.Scale, 300);
    EXPECT_GT(38 * 10 * wrapped.Scale / 0.95f, 300) << "no smaller than it must";
}
} // namespace
