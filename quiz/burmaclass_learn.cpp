// The learn book: 17 pages drawn inside the shell's learn panel, under its
// camera, every frame while the panel is on the screen. Nothing here keeps
// state; the page shown is the shell's LearnPage.
#include <algorithm>

#include "burmaclass.h"
#include "glyph_fit.h"
#include "res1.h"
#include "xg_i18n.h"
#include "xg_text.h"
#include "xg_wrap.h"
#include "zgl_api.h"

namespace
{
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t IpaColor = 0xD0F0D0;
constexpr uint32_t HeaderColor = 0xFFFF00;
constexpr uint32_t ToneGreen = 0x70FF70;  // the tone marks of page 10
constexpr uint32_t VowelGreen = 0x60FF60; // the vowel signs of pages 11 and 12
constexpr uint32_t CardFill = 0x0080FF;
constexpr uint8_t CardFillAlpha = 32;
constexpr uint8_t LineAlpha = 140; // card outlines and separator lines
constexpr uint32_t Centred = TEXT_HALIGN_CENTER;

constexpr int32_t TonePage = 10, VowelPage = 11, VowelTonePage = 12;
constexpr int32_t FirstNumeralPage = 13, LastNumeralPage = 14;
constexpr int32_t WordsPage = 15, LastPage = 16;
constexpr float CardBottom = 442;                   // of the cards of 255 from 187
constexpr float LetterY = 216, LetterNameY = 370;   // the big letter and its name below it
constexpr float NumeralY = 222, NumeralNameY = 368; // the big numeral and its name below it
constexpr float BigGlyphScale = 0.84f;
constexpr float WordGap = 10; // between a long word and its meaning
// Page 4's first name is too wide for its card: it is cut after this many characters.
constexpr int32_t SplitNamePage = 4, SplitNameAt = 9;

// The book's text keeps inside the panel (10..790) with a margin, above the
// buttons at its foot; the introduction's English lines break as they always did.
constexpr float TextRight = 775;
constexpr float GroupLabelWidth = 140; // a card is 148 wide, its label starts 8 in
constexpr float ClosingWrapRight = 640, ClosingPitch = 25;

// A paragraph broken into lines from (x, y) up to `right`, in `lines` lines
// at most (smaller where a longer translation would need more), each line
// `pitch` below the one before at the full scale.
void DrawParagraph(zglPFont font, const std::string& text, uint32_t color, float x, float y,
                   float right, size_t lines, float scale, float step, float pitch = 0)
{
    const TWrapped wrapped = WrapToLines(font, text, right - x, lines, scale, step);
    if (pitch <= 0)
    {
        DrawShadowText(font, wrapped.Text, color, x, y, wrapped.Scale, step, 0);
        return;
    }
    const std::vector<std::string> each =
        WrapLines(text, right - x,
                  [&](const std::string& line)
                  { return zgl::text_GetWidth(font, line.c_str(), wrapped.Scale); });
    for (size_t i = 0; i < each.size(); ++i)
        DrawShadowText(font, each[i], color, x, y + pitch * wrapped.Scale / scale * float(i),
                       wrapped.Scale, step, 0);
}

// Left edge of card column j on the five-column pages.
float Column(int32_t j)
{
    return 25 + 151.0f * static_cast<float>(j);
}

void Card(float x, float y, float w, float h)
{
    zgl::pr2d_Rect(x, y, w, h, CardFill, CardFillAlpha, PR2D_FILL);
    zgl::pr2d_Rect(x, y, w, h, White, LineAlpha, 0);
}

void Separator(float x, float y, float length)
{
    zgl::pr2d_Line(x, y, x + length, y, White, LineAlpha, 0);
}

// A syllable in green with its first character, the bare consonant, drawn
// over it in white: only the added marks stay green. Both at the scale at
// which the whole syllable fits its table cell.
void MarkedSyllable(zglPFont font, const std::string& syllable, uint32_t green, float x, float y,
                    float scale, const TInkFrame& cell)
{
    scale = FitScale(font, syllable, x, y, scale, 0, 0, cell);
    DrawShadowText(font, syllable, green, x, y, scale, 0, 0);
    DrawShadowText(font, Utf8Copy(syllable, 1, 1), White, x, y, scale, 0, 0);
}

// The lower edge of a row of label texts (drawn top-left), for the frame of
// what is drawn below them.
float LabelsBottom(std::initializer_list<zglTRect> inks, float fallback)
{
    float bottom = fallback;
    for (const zglTRect& ink : inks)
        if (ink.H > 0)
            bottom = std::max(bottom, ink.Y + ink.H);
    return bottom;
}

// A big glyph between its card's labels and its name: the name fits its card
// first, the glyph then fits above the name's ink.
void DrawGlyphAndName(const TBurmeseClass& game, const std::string& glyph, float glyphX,
                      float glyphY, const std::string& name, float nameY, float cardX,
                      float labelsBottom, float nameBottom)
{
    constexpr float CardWidth = 148;
    const TInkFrame nameFrame{cardX, labelsBottom, cardX + CardWidth, nameBottom};
    const float nameScale =
        FitScale(game.BurmeseFont, name, cardX + 74, nameY, 0.2f, 0, Centred, nameFrame);
    const zglTRect nameInk =
        InkAt(game.BurmeseFont, name, cardX + 74, nameY, nameScale, 0, Centred);
    const TInkFrame glyphFrame{cardX, labelsBottom, cardX + CardWidth,
                               nameInk.H > 0 ? nameInk.Y : nameY};
    DrawShadowText(
        game.BurmeseFont, glyph, White, glyphX, glyphY,
        FitScale(game.BurmeseFont, glyph, glyphX, glyphY, BigGlyphScale, 0, Centred, glyphFrame), 0,
        Centred);
    DrawShadowText(game.BurmeseFont, name, White, cardX + 74, nameY, nameScale, 0, Centred);
}

std::string SplitName(const std::string& name)
{
    const int32_t length = zgl::utf8_Length(name.c_str());
    return Utf8Copy(name, 1, SplitNameAt) + "\r\n" +
           Utf8Copy(name, SplitNameAt + 1, length - SplitNameAt);
}

void DrawGroupLabels(zglPFont font)
{
    struct Label
    {
        int32_t Word; // index into GroupWords
        float X, Y;
    };
    static const Label labels[] = {{0, 33, 155},  {2, 184, 125}, {0, 184, 155}, {1, 335, 155},
                                   {2, 486, 125}, {1, 486, 155}, {3, 637, 155}};
    for (const Label& label : labels)
    {
        // A longer word of another language stays above its own card.
        const std::string word = Tr(GroupWords[label.Word]);
        DrawShadowText(font, word, White, label.X, label.Y,
                       FitToWidth(font, word, 1.3f, 0.33f, GroupLabelWidth), 0.33f, 0);
    }
}

void DrawLetterCards(const TBurmeseClass& game, int32_t page)
{
    if (page <= 6)
        DrawGroupLabels(game.MainFont);
    const TLetterRange range = PageLetterRange[page];
    for (int32_t k = range.First; k <= range.Last; ++k)
    {
        const float x = Column(k - range.First);
        const size_t letter = static_cast<size_t>(k);
        Card(x, 187, 148, 255);
        DrawShadowText(game.MainFont, LetterEnglish[letter], White, x + 8, 195, 1.5f, 0, 0);
        DrawShadowText(game.TextFont, LetterIPA[letter], IpaColor, x + 70, 195, 1, 0, 0);
        const float labels =
            LabelsBottom({InkAt(game.MainFont, LetterEnglish[letter], x + 8, 195, 1.5f, 0, 0),
                          InkAt(game.TextFont, LetterIPA[letter], x + 70, 195, 1, 0, 0)},
                         195);
        const bool split = page == SplitNamePage && k == range.First;
        const std::string name = split ? SplitName(LetterName[letter]) : LetterName[letter];
        DrawGlyphAndName(game, LetterBurmese[letter], x + 79, LetterY, name, LetterNameY, x, labels,
                         CardBottom);
    }
}

// Four consonants, each with its three tones.
void DrawTonePage(const TBurmeseClass& game)
{
    static const float syllableY[3] = {163, 271, 374};
    static const float rowEdges[4] = {142, 238, 333, 442}; // card top, separators, card bottom
    for (int32_t k = 1; k <= 4; ++k)
    {
        const float x = 25 + 178.0f * static_cast<float>(k - 1);
        Card(x, 142, 175, 300);
        for (int32_t t = 1; t <= 3; ++t)
        {
            const TToneExample& example = ToneExamples[3 * (k - 1) + t];
            const float y = 150 + 95.0f * static_cast<float>(t - 1);
            DrawShadowText(game.MainFont, example.English, White, x + 8, y, 1.25f, 0, 0);
            DrawShadowText(game.TextFont, example.IPA, IpaColor, x + 102, y, 1, 0, 0);
            const float labels =
                LabelsBottom({InkAt(game.MainFont, example.English, x + 8, y, 1.25f, 0, 0),
                              InkAt(game.TextFont, example.IPA, x + 102, y, 1, 0, 0)},
                             rowEdges[t - 1]);
            MarkedSyllable(game.BurmeseFont, example.Burmese, ToneGreen, x + 60, syllableY[t - 1],
                           0.5f, {x, labels, x + 175, rowEdges[t]});
        }
        Separator(x, 238, 175);
        Separator(x, 333, 175);
    }
}

// One example built on KA: its transliteration, IPA and syllable, top at y,
// in the cell of a card 148 wide down to `bottom`.
void DrawVowelExample(const TBurmeseClass& game, const TVowelExample& example, float x, float y,
                      float englishScale, float ipaDx, float syllableDy, float syllableScale,
                      float bottom)
{
    const std::string& ka = LetterBurmese[0];
    DrawShadowText(game.MainFont, example.English, White, x + 8, y, englishScale, 0, 0);
    DrawShadowText(game.TextFont, example.IPA, IpaColor, x + ipaDx, y, 1, 0, 0);
    const float labels =
        LabelsBottom({InkAt(game.MainFont, example.English, x + 8, y, englishScale, 0, 0),
                      InkAt(game.TextFont, example.IPA, x + ipaDx, y, 1, 0, 0)},
                     y);
    MarkedSyllable(game.BurmeseFont, ka + example.Sign, VowelGreen, x + 37, y + syllableDy,
                   syllableScale, {x, labels, x + 148, bottom});
}

void DrawVowelPage(const TBurmeseClass& game)
{
    for (int32_t j = 0; j < 5; ++j)
    {
        Card(Column(j), 187, 148, 255);
        DrawVowelExample(game, VowelExamples[j], Column(j), 195, 1.5f, 70, 57, 0.83f, CardBottom);
    }
}

void DrawVowelTonePage(const TBurmeseClass& game)
{
    for (int32_t j = 0; j < 5; ++j)
    {
        const float x = Column(j);
        Card(x, 142, 148, 300);
        static const float rowBottoms[4] = {0, 240, 340, 442}; // separators, card bottom
        for (int32_t r = 1; r <= 3; ++r)
            DrawVowelExample(game, VowelToneExamples[r][j], x,
                             150 + 100.0f * static_cast<float>(r - 1), 1.24f, 88, 25, 0.39f,
                             rowBottoms[r]);
        Separator(x, 240, 148);
        Separator(x, 340, 148);
    }
}

void DrawNumeralPage(const TBurmeseClass& game, int32_t page)
{
    const int32_t first = (page - FirstNumeralPage) * 5;
    for (int32_t j = 0; j < 5; ++j)
    {
        const int32_t n = first + j;
        const float x = Column(j);
        const std::string digit(1, DigitChars[n]);
        Card(x, 187, 148, 255);
        DrawShadowText(game.MainFont, digit, White, x + 8, 195, 1.5f, 0, 0);
        const float labels =
            LabelsBottom({InkAt(game.MainFont, digit, x + 8, 195, 1.5f, 0, 0)}, 195);
        const zglTRect ipa = InkAt(game.TextFont, NumeralIPA[n], x + 74, 407, 1, 0, Centred);
        DrawGlyphAndName(game, digit, x + 77, NumeralY, NumeralNames[n], NumeralNameY, x, labels,
                         ipa.H > 0 ? ipa.Y : 407);
        DrawShadowText(game.TextFont, NumeralIPA[n], IpaColor, x + 74, 407, 1, 0, Centred);
    }
}

// Nine words in three columns, filled top to bottom.
void DrawWordsPage(const TBurmeseClass& game)
{
    // TRANSLATORS: the line above the book's page of words.
    DrawParagraph(game.MainFont, Tr("And here are yet examples of some simple words:"), White, 25,
                  139, TextRight, 1, 1.2f, 0);
    for (int32_t w = 1; w <= BonusWordCount; ++w)
    {
        const int32_t column = (w - 1) / 3;
        const float x = 25 + 264.0f * static_cast<float>(column);
        const float y = 145 + 90.0f * static_cast<float>((w - 1) % 3);
        DrawShadowText(game.BurmeseFont, BonusWords[w].Burmese, White, x, y, 0.59f, 0, 0);
        // The meanings of a column line up clear of its longest word.
        float widest = 0;
        for (int32_t other = 3 * column + 1; other <= 3 * column + 3; ++other)
            widest = std::max(
                widest, zgl::text_GetWidth(game.BurmeseFont, BonusWords[other].Burmese, 0.59f));
        DrawShadowText(game.MainFont, std::string("= ") + Tr(BonusWords[w].English), White,
                       x + std::max(120.0f, widest + WordGap), y + 42, 1.24f, 0, 0);
    }
}

void DrawClosingPage(const TBurmeseClass& game)
{
    // TRANSLATORS: the book's last page, above the word Myanmar in Burmese.
    DrawParagraph(game.MainFont, Tr("And this is how you write Myanmar (Myanma) in Burmese:"),
                  White, 25, 139, TextRight, 1, 1.2f, 0);
    DrawShadowText(game.BurmeseFont, MyanmarWord, White, 105, 174, 0.55f, 0, 0);
    // TRANSLATORS: one paragraph of the book's last page; the game breaks it
    // into lines, so write it without line breaks.
    DrawParagraph(game.MainFont,
                  Tr("I've barely scratched the surface of the subject here, so remember: there is "
                     "much, much more to learn!"),
                  White, 25, 289, ClosingWrapRight, 2, 1.2f, 0, ClosingPitch);
    // TRANSLATORS: the book's last page, before a Burmese phrase.
    DrawParagraph(game.MainFont, Tr("For example:"), White, 25, 339, TextRight, 1, 1.2f, 0);
    DrawShadowText(game.BurmeseFont, ClosingPhrase, White, 105, 344, 0.55f, 0, 0);
}
} // namespace

void TBurmeseClass::DrawLearn(int32_t)
{
    if (LearnPage)
        DrawLearnPage(*LearnPage);
    if (LearnButtons)
        LearnButtons->Draw();
}

void TBurmeseClass::DrawLearnPage(int32_t page)
{
    if (page < 0 || page >= PageCount)
        return;
    // TRANSLATORS: the heading of a page of the book: its number, the number
    // of pages and the page's title.
    const std::string heading =
        Format(Tr("Page %1$d of %2$d - %3$s"), page + 1, PageCount, Tr(PageTitles[page]));
    DrawParagraph(MainFont, heading, HeaderColor, 25, 100, TextRight, 1, 1.1f, 0.8f);

    if (page < FirstLetterPage)
    {
        const TWrapped intro = WrapToBox(
            MainFont, std::string(LearnIntroIndent) + Tr(LearnIntro[page]), LearnIntroWidth,
            LearnIntroBottom - LearnIntroY, LearnIntroScale, LearnIntroStep);
        DrawShadowText(MainFont, intro.Text, White, LearnIntroX, LearnIntroY, intro.Scale,
                       LearnIntroStep, 0);
    }
    else if (page <= LastLetterPage)
        DrawLetterCards(*this, page);
    else if (page == TonePage)
        DrawTonePage(*this);
    else if (page == VowelPage)
        DrawVowelPage(*this);
    else if (page == VowelTonePage)
        DrawVowelTonePage(*this);
    else if (page <= LastNumeralPage)
        DrawNumeralPage(*this, page);
    else if (page == WordsPage)
        DrawWordsPage(*this);
    else if (page == LastPage)
        DrawClosingPage(*this);
}
