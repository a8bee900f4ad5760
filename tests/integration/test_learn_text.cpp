// The two introduction pages of the learn book, broken into lines, measured
// and drawn with the real main font as the game does: the English lines
// break where they always did, every line stays inside the learn panel (x 25
// to 775) and the eight lines end above the page buttons (y 530).
//
// The content module needs no engine, so it is compiled into this test as it
// is: the words checked are the words the game draws.
#include <sstream>

#include "main_font_window.h"
#include "res1.h"
#include "xg_wrap_lines.h"

namespace
{
constexpr float TextX = LearnIntroX, TextY = LearnIntroY, Scale = LearnIntroScale,
                Step = LearnIntroStep;
constexpr float MaxLineWidth = 750, Bottom = 530;
constexpr float PanelLeft = 10; // a glyph's side bearing may reach a pixel left of TextX

// The page's lines as the game breaks them: no wider, ink and letter step
// included, than LearnIntroWidth.
std::vector<std::string> Lines(zglPFont font, int page)
{
    return WrapLines(std::string(LearnIntroIndent) + LearnIntro[page], LearnIntroWidth,
                     [font](const std::string& line)
                     {
                         const zglTRect ink = text_GetInkRect(font, line.c_str(), Scale, Step, 0);
                         return ink.X + ink.W;
                     });
}

using LearnIntroText = MainFontWindow;
} // namespace

TEST_F(LearnIntroText, EightLinesTheFirstIndentedNoneWiderThanThePanel)
{
    for (int page = 0; page < 2; ++page)
    {
        const std::vector<std::string> lines = Lines(Font, page);
        ASSERT_EQ(lines.size(), 8u) << "page " << page;
        EXPECT_EQ(lines[0].substr(0, 3).find_first_not_of(' '), 2u)
            << "page " << page << ": the first line starts with exactly two spaces";
        for (const std::string& line : lines)
        {
            // The drawn line also has the letter step after every glyph but the last.
            const float width = text_GetWidth(Font, line.c_str(), Scale) +
                                Step * Scale * static_cast<float>(utf8_Length(line.c_str()) - 1);
            EXPECT_LT(width, MaxLineWidth) << "page " << page << ": " << line;
        }
        EXPECT_LT(TextY + text_GetHeight(Font, 0, JoinLines(lines).c_str(), Scale, Step), Bottom)
            << "page " << page;
    }
}

// The English pages look as they always did: each paragraph breaks into the
// eight lines the pages had when their lines were written by hand.
TEST_F(LearnIntroText, TheEnglishLinesBreakWhereTheyAlwaysDid)
{
    const std::vector<std::string> pages[2] = {
        {"  Burmese arranges its stop consonants in groups of five by",
         "the place in the mouth where they are made. In each group",
         "the first letter is the plain (tenuis) consonant, the second",
         "its aspirated form, the third and the fourth are the voiced",
         "forms and the fifth is the nasal. This pattern holds for the",
         "first 25 letters: guttural, palatal, alveolar, dental and",
         "labial consonants. The remaining 8 letters form no group:",
         "Burmese calls them the letters without group."},
        {"  The onset of a syllable is the consonant or the cluster of",
         "consonants before its vowel. The script has 33 letters for",
         "the initial consonant and four diacritics that add further",
         "consonants to the onset. Vowels are written as diacritics",
         "above, below, before or after the consonant. A consonant",
         "without any vowel sign carries the inherent vowel A, so the",
         "letter KA alone is read as the syllable KA. Tone marks show",
         "how the pitch and the voice of the vowel change."},
    };
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(Lines(Font, page), pages[page]) << "page " << page;
}

TEST_F(LearnIntroText, DrawnInkStaysInsideThePanel)
{
    for (int page = 0; page < 2; ++page)
    {
        text_DrawEx(Font, TextX, TextY, Scale, Step, JoinLines(Lines(Font, page)).c_str(), 255,
                    0xFFFFFF, 0);
        Present();
        int left = Width, right = -1, top = Height, bottom = -1;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (At(x, y).R > 40)
                {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "page " << page << " drew nothing";
        EXPECT_GT(left, PanelLeft) << "page " << page;
        EXPECT_LT(right, TextX + MaxLineWidth) << "page " << page;
        EXPECT_GT(top, TextY) << "page " << page;
        EXPECT_LT(bottom, Bottom) << "page " << page;
        std::ostringstream box;
        box << "ink x " << left << ".." << right << ", y " << top << ".." << bottom;
        RecordProperty("page" + std::to_string(page), box.str());
    }
}
