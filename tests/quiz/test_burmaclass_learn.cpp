// The learn book's draw calls, page by page, against the fake engine: the
// header, the cards and their texts at their places, fonts and colours, the
// shadow under every text, and the learn buttons drawn over the page.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "burmaclass.h"
#include "fake_engine.h"
#include "res1.h"
#include "xg_wrap_lines.h"

namespace
{
// Three distinct font handles; the fake engine only passes them on.
const zglPFont MainFont = reinterpret_cast<zglPFont>(uintptr_t{0x1001});
const zglPFont BurmeseFont = reinterpret_cast<zglPFont>(uintptr_t{0x1002});
const zglPFont TextFont = reinterpret_cast<zglPFont>(uintptr_t{0x1003});
// The expected colours are written out here and not read from the game, so a changed colour in the
// drawing code shows up as a failure.
constexpr uint32_t White = 0xFFFFFF, Ipa = 0xD0F0D0, Yellow = 0xFFFF00;
constexpr uint32_t ToneGreen = 0x70FF70, VowelGreen = 0x60FF60;

struct Rect
{
    float X, Y, W, H;
};

// What one page drew: its texts without their shadows, its cards and its lines.
struct Page
{
    // Kept in the order they were drawn: the header is the first, and the tests for overlaid
    // syllables use the position to tell which text lies on top.
    std::vector<FakeCall> Texts;
    std::vector<Rect> Cards;
    std::vector<FakeCall> Lines;

    // Compares coordinates exactly, so callers must give the very numbers the page uses. The
    // pointer leads into this page's Texts and is valid only as long as the Page exists, which is
    // why tests keep the page in a variable before they use the result.
    const FakeCall* Find(const std::string& text, float x, float y) const
    {
        for (const FakeCall& call : Texts)
            if (call.Text == text && call.X == x && call.Y == y)
                return &call;
        return nullptr;
    }
    std::string List() const
    {
        std::ostringstream out;
        for (const FakeCall& call : Texts)
            out << "\n  \"" << call.Text << "\" at (" << call.X << ", " << call.Y << ")";
        return out.str();
    }
};

// Fixture that runs the drawing code against the fake engine and reads back the recorded calls.
// Draw() sorts the calls of one page into texts, cards and lines and checks on the way what holds
// for every page; the tests then compare positions, fonts, scales and colours.
struct LearnPagesTest : ::testing::Test
{
    FakeEngine engine;
    TBurmeseClass game;
    TButtonManagerClass buttons;
    uint8_t learnPage = 0;

    LearnPagesTest()
    {
        game.MainFont = MainFont;
        game.BurmeseFont = BurmeseFont;
        game.TextFont = TextFont;
        buttons.NoImage = true;
        TButtonData next;
        // One button is enough: DrawLearn needs something to draw over the page, or the order of
        // the two could not be checked.
        next.X = 650, next.Y = 456, next.W = 128, next.H = 76;
        buttons.Add(next);
        game.LearnButtons = &buttons;
        // The game gets a pointer and not a number, so a test turns the page by changing learnPage
        // and the next DrawLearn follows.
        game.LearnPage = &learnPage;
    }

    // Draws one page and sorts its calls; every text must come with its
    // shadow (black, one pixel right and down, just before it) and every
    // card fill with its outline.
    Page Draw(int32_t page)
    {
        // Without this the calls of an earlier page would be sorted into this one and be counted
        // twice.
        engine.ClearCalls();
        game.DrawLearnPage(page);
        Page drawn;
        const std::vector<FakeCall>& calls = engine.Calls;
        for (size_t i = 0; i < calls.size(); ++i)
        {
            const FakeCall& call = calls[i];
            if (call.Op == "text_DrawEx")
            {
                // The shadow comes first and the text itself second, so a call met here is taken
                // as the shadow and the one after it as the text. The first half of the condition
                // keeps the last call from reading past the end.
                EXPECT_TRUE(i + 1 < calls.size() && IsShadowOf(call, calls[i + 1]))
                    << "page " << page << ": \"" << call.Text << "\" has no shadow pair";
                // Stores the second of the pair and steps over it, so a text is listed once. Even
                // when the pair does not match the text is kept, which lets the later checks
                // report what was drawn.
                if (i + 1 < calls.size())
                    drawn.Texts.push_back(calls[++i]);
            }
            else if (call.Op == "pr2d_Rect")
            {
                // A fill has to come first. An outline is normally consumed together with its
                // fill, so one that arrives here had no card before it.
                EXPECT_EQ(call.Flags, PR2D_FILL)
                    << "page " << page << ": an outline without a card";
                EXPECT_EQ(call.Color, 0x0080FFu);
                EXPECT_EQ(call.Alpha, 32u);
                // Outline and fill must cover exactly the same rectangle; only the flags, the
                // colour and the alpha may differ.
                const bool outlined = i + 1 < calls.size() && calls[i + 1].Op == "pr2d_Rect" &&
                                      calls[i + 1].Flags == 0 && calls[i + 1].X == call.X &&
                                      calls[i + 1].Y == call.Y && calls[i + 1].W == call.W &&
                                      calls[i + 1].H == call.H && calls[i + 1].Color == White &&
                                      calls[i + 1].Alpha == 140;
                EXPECT_TRUE(outlined) << "page " << page << ": card at " << call.X << ", " << call.Y
                                      << " has no white outline at alpha 140";
                drawn.Cards.push_back({call.X, call.Y, call.W, call.H});
                // Skips the outline only when it matched. Otherwise the next call is left for the
                // loop to judge on its own, so one missing outline does not hide another call.
                i += outlined ? 1 : 0;
            }
            else if (call.Op == "pr2d_Line")
            {
                EXPECT_EQ(call.Color, White);
                EXPECT_EQ(call.Alpha, 140u);
                drawn.Lines.push_back(call);
            }
            else
                ADD_FAILURE() << "page " << page << " called " << call.Op;
        }
        return drawn;
    }

    static bool IsShadowOf(const FakeCall& shadow, const FakeCall& text)
    {
        // Everything but colour and position must be equal, the scale and the letter step
        // included, or the shadow would drift away from its text. For the header at (25, 100) the
        // shadow has to be at (26, 101).
        return text.Op == "text_DrawEx" && shadow.Color == 0 && shadow.Alpha == 255 &&
               text.Alpha == 255 && shadow.Text == text.Text && shadow.Handle == text.Handle &&
               shadow.X == text.X + 1 && shadow.Y == text.Y + 1 && shadow.Scale == text.Scale &&
               shadow.W == text.W && shadow.Flags == text.Flags;
    }
};

// One expected text; Step is kept in FakeCall::W.
struct Expected
{
    // The fields stand in the order the tests list them. Flags and Step come last with defaults,
    // so most entries can leave them out and thereby expect 0 for both.
    zglPFont Font;
    std::string Text;
    float X, Y, Scale;
    uint32_t Color;
    uint32_t Flags = 0;
    float Step = 0;
};

// Looks up each expected text by its words and place, then compares the rest. Texts that were
// drawn but not expected go unnoticed here; the counts in EveryPageHasItsHeaderCardsAndLines catch
// those.
void ExpectTexts(const Page& page, const std::vector<Expected>& expected, const std::string& what)
{
    for (const Expected& e : expected)
    {
        const FakeCall* call = page.Find(e.Text, e.X, e.Y);
        if (!call)
        {
            ADD_FAILURE() << what << ": no \"" << e.Text << "\" at (" << e.X << ", " << e.Y
                          << "); drawn:" << page.List();
            // Goes on with the next text, so one run reports all that are missing, and the null
            // pointer is not used below.
            continue;
        }
        EXPECT_EQ(call->Handle, e.Font) << what << ": font of \"" << e.Text << "\"";
        EXPECT_FLOAT_EQ(call->Scale, e.Scale) << what << ": scale of \"" << e.Text << "\"";
        EXPECT_EQ(call->Color, e.Color) << what << ": colour of \"" << e.Text << "\"";
        EXPECT_EQ(call->Flags, e.Flags) << what << ": flags of \"" << e.Text << "\"";
        EXPECT_FLOAT_EQ(call->W, e.Step) << what << ": step of \"" << e.Text << "\"";
    }
}

// Index of the draw of text at (x, y) among the page's texts; -1 when missing.
int IndexOf(const Page& page, const std::string& text, float x, float y)
{
    // Gives a position where Find gives a pointer, because the callers need to know what was drawn
    // after the text.
    for (size_t i = 0; i < page.Texts.size(); ++i)
        if (page.Texts[i].Text == text && page.Texts[i].X == x && page.Texts[i].Y == y)
            return static_cast<int>(i);
    return -1;
}

float Column(int j)
{
    // Left edge of card j on the pages with five columns: cards 148 wide with a gap of 3. Column 0
    // starts at 25 and column 4 at 25 + 604 = 629, so the last card ends at 777. The sums are
    // whole numbers, which a float holds exactly.
    return 25 + 151.0f * static_cast<float>(j);
}
} // namespace

// [SECTION] Every page

const FakeCall* FindText(const Page& page, const std::string& text)
{
    // Searches by the words alone, for tests where wide glyphs shift a text and its place is the
    // thing to be found out. The first match wins.
    for (const FakeCall& call : page.Texts)
        if (call.Text == text)
            return &call;
    return nullptr;
}

TEST_F(LearnPagesTest, EveryPageHasItsHeaderCardsAndLines)
{
    struct Case
    {
        int32_t Page;
        const char* Title;
        int Cards;
        float CardY, CardW, CardH, Pitch; // the cards stand in a row from x 25
        int Lines;
        int Texts; // besides the header
    };
    // The text counts are cards times texts per card. A letter page has 5 * 4 = 20 plus 7 group
    // labels, page 8 only 3 * 4 = 12, the tone page 12 examples * 4 = 48, page 12 has 15 * 4 = 60,
    // and the words page has a heading and 9 * 2 more.
    const Case cases[] = {
        {0, "Introduction (from Wikipedia)", 0, 0, 0, 0, 0, 0, 1},
        {1, "Introduction (from Wikipedia)", 0, 0, 0, 0, 0, 0, 1},
        {2, "Guttural consonants", 5, 187, 148, 255, 151, 0, 7 + 20},
        {3, "Palatal consonants", 5, 187, 148, 255, 151, 0, 7 + 20},
        {4, "Alveolar consonants", 5, 187, 148, 255, 151, 0, 7 + 20},
        {5, "Dental consonants", 5, 187, 148, 255, 151, 0, 7 + 20},
        {6, "Labial consonants", 5, 187, 148, 255, 151, 0, 7 + 20},
        {7, "Without group 1-5 of 8", 5, 187, 148, 255, 151, 0, 20},
        {8, "Without group 6-8 of 8", 3, 187, 148, 255, 151, 0, 12},
        {9, "Some vowels", 5, 187, 148, 255, 151, 0, 20},
        {10, "Different tones - example", 4, 142, 175, 300, 178, 8, 48},
        {11, "Adding (some) different vowels - example", 5, 187, 148, 255, 151, 0, 20},
        {12, "Adding (some) different vowels and tones - example", 5, 142, 148, 300, 151, 10, 60},
        {13, "Numerals (0-4)", 5, 187, 148, 255, 151, 0, 20},
        {14, "Numerals (5-9)", 5, 187, 148, 255, 151, 0, 20},
        {15, "Bonus - words", 0, 0, 0, 0, 0, 0, 19},
        {16, "The end", 0, 0, 0, 0, 0, 0, 6},
    };
    for (const Case& c : cases)
    {
        const std::string what = "page " + std::to_string(c.Page);
        const Page page = Draw(c.Page);
        ASSERT_FALSE(page.Texts.empty()) << what;
        const FakeCall& header = page.Texts.front();
        // The header counts from 1 while the pages are numbered from 0, so page 16 reads "Page 17
        // of 17".
        EXPECT_EQ(header.Text,
                  "Page " + std::to_string(c.Page + 1) + " of 17 - " + std::string(c.Title));
        ExpectTexts(page, {{MainFont, header.Text, 25, 100, 1.1f, Yellow, 0, 0.8f}}, what);
        EXPECT_EQ(page.Texts.size(), static_cast<size_t>(1 + c.Texts)) << what << page.List();
        // An ASSERT, since the loop below indexes the cards up to the expected number.
        ASSERT_EQ(page.Cards.size(), static_cast<size_t>(c.Cards)) << what;
        for (int j = 0; j < c.Cards; ++j)
        {
            const Rect& card = page.Cards[static_cast<size_t>(j)];
            EXPECT_EQ(card.X, 25 + c.Pitch * static_cast<float>(j)) << what << " card " << j;
            EXPECT_EQ(card.Y, c.CardY) << what << " card " << j;
            EXPECT_EQ(card.W, c.CardW) << what << " card " << j;
            EXPECT_EQ(card.H, c.CardH) << what << " card " << j;
        }
        EXPECT_EQ(page.Lines.size(), static_cast<size_t>(c.Lines)) << what;
    }
}

TEST_F(LearnPagesTest, IpaIsInTheTextFontAndBurmeseInTheBurmeseFont)
{
    // The inner loop runs over a member of the page that Draw() returns; binding to that member
    // keeps the whole temporary page alive until the loop ends.
    for (int32_t p = 0; p < PageCount; ++p)
        for (const FakeCall& text : Draw(p).Texts)
        {
            // HA's letter is "[" in the Burmese font's code; IPA is bracketed.
            const bool ipa =
                text.Text.size() > 1 && text.Text.front() == '[' && text.Text.back() == ']';
            if (ipa)
            {
                EXPECT_EQ(text.Handle, TextFont) << "page " << p << ": " << text.Text;
                EXPECT_EQ(text.Color, Ipa) << "page " << p << ": " << text.Text;
            }
            else
            {
                // The reverse check: a text without brackets must not use the IPA font, so a name
                // or a syllable that got the wrong font is noticed too.
                EXPECT_NE(text.Handle, TextFont) << "page " << p << ": " << text.Text;
            }
        }
}

TEST_F(LearnPagesTest, PagesOutsideTheBookDrawNothing)
{
    // PageCount itself is the first number past the end, and 255 is the largest a uint8_t page
    // number can hold.
    for (int32_t page : {-1, -100, PageCount, 255})
    {
        engine.ClearCalls();
        game.DrawLearnPage(page);
        EXPECT_TRUE(engine.Calls.empty()) << "page " << page;
    }
}

// [SECTION] The pages one by one

// The paragraph broken into lines of the panel's width, every word kept;
// the real font's English lines are checked in test_learn_text.cpp.
TEST_F(LearnPagesTest, IntroductionPagesDrawTheirParagraph)
{
    engine.GlyphWidth = 7.8f; // about the real font's at the letter step: eight lines fit
    for (int32_t p = 0; p < 2; ++p)
    {
        const std::string what = "page " + std::to_string(p);
        const Page page = Draw(p);
        ASSERT_EQ(page.Texts.size(), 2u) << what << page.List();
        const FakeCall& intro = page.Texts[1];
        EXPECT_EQ(std::vector<float>({intro.X, intro.Y}), std::vector<float>({25, 139})) << what;
        EXPECT_FLOAT_EQ(intro.Scale, 1.49f) << what << ": it fits, at its own scale";
        EXPECT_FLOAT_EQ(intro.W, 0.6f) << what << ": the letter step";
        EXPECT_EQ(intro.Color, White);
        std::string joined;
        // With no real limit and a measure of zero, WrapLines adds no breaks of its own and only
        // splits at those already in the drawn text.
        const std::vector<std::string> lines =
            WrapLines(intro.Text, 1e9f, [](auto&) { return 0.f; });
        EXPECT_GT(lines.size(), 4u) << what;
        for (const std::string& line : lines)
        {
            // Takes the number of bytes as the number of glyphs. That can only overstate the width
            // of a line, so the check never lets a line pass because of characters with several
            // bytes.
            EXPECT_LE(static_cast<float>(line.size()) * engine.GlyphWidth * 1.49f, LearnIntroWidth)
                << what << ": " << line;
            // Puts a space back for every break. The result must then equal the paragraph with its
            // two leading spaces, which shows that no word was lost, doubled or cut.
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, "  " + std::string(LearnIntro[p])) << what;
    }
    EXPECT_NE(std::string(LearnIntro[0]), LearnIntro[1]);
}

// A translation longer than its page is drawn smaller, still inside it.
TEST_F(LearnPagesTest, ALongerIntroductionShrinksToItsPage)
{
    engine.GlyphWidth = 16; // a language of longer words than the English
    const Page page = Draw(0);
    ASSERT_EQ(page.Texts.size(), 2u) << page.List();
    const FakeCall& intro = page.Texts[1];
    // Breaking the lines alone is not enough at this width, so the scale has to drop below the
    // usual 1.49. Both limits are then checked with the scale really used.
    EXPECT_LT(intro.Scale, 1.49f);
    const std::vector<std::string> lines = WrapLines(intro.Text, 1e9f, [](auto&) { return 0.f; });
    // The height is the number of lines times the line height at the drawn scale, added to the
    // paragraph's top at 139.
    EXPECT_LE(139 + static_cast<float>(lines.size()) * engine.LineHeight * intro.Scale,
              LearnIntroBottom)
        << intro.Text;
    for (const std::string& line : lines)
        EXPECT_LE(static_cast<float>(line.size()) * engine.GlyphWidth * intro.Scale,
                  LearnIntroWidth)
            << line;
}

TEST_F(LearnPagesTest, LetterCardsShowTheirLettersInColumns)
{
    // The letter table's ranges: five groups of five, then 5 and 3 without group, 5 vowels.
    const TLetterRange ranges[] = {{0, 4},   {5, 9},   {10, 14}, {15, 19},
                                   {20, 24}, {25, 29}, {30, 32}, {33, 37}};
    for (int32_t p = FirstLetterPage; p <= LastLetterPage; ++p)
    {
        const Page page = Draw(p);
        // Pages and ranges run side by side from FirstLetterPage on: page 2 shows letters 0 to 4,
        // page 4 letters 10 to 14 and page 9 the vowels 33 to 37.
        const TLetterRange range = ranges[p - FirstLetterPage];
        for (int32_t k = range.First; k <= range.Last; ++k)
        {
            // Columns start again at 0 on each page. Letter 12 is the third on page 4, so it
            // stands in column 2 at x = 25 + 302 = 327.
            const float x = Column(k - range.First);
            const TLetterRec& letter = Letters[k];
            // Only the first name on page 4 is drawn on two lines, so its expected text has the
            // break in it while all others are compared as they stand in the table.
            const bool split = p == 4 && k == range.First;
            ExpectTexts(page,
                        {{MainFont, letter.English, x + 8, 195, 1.5f, White},
                         {TextFont, letter.IPA, x + 70, 195, 1, Ipa},
                         {BurmeseFont, letter.Burmese, x + 79, 216, 0.84f, White, 2},
                         {BurmeseFont, split ? "Ëoefvsif;\r\ncdswf" : letter.Name, x + 74, 370,
                          0.2f, White, 2}},
                        "page " + std::to_string(p) + " letter " + std::to_string(k));
        }
    }
}

TEST_F(LearnPagesTest, LetterPageEdges)
{
    // Page 8: HA, LLA, A in the first three columns only.
    const Page eight = Draw(8);
    ExpectTexts(eight,
                {{MainFont, "HA", 33, 195, 1.5f, White},
                 {MainFont, "LLA", 184, 195, 1.5f, White},
                 {MainFont, "A", 335, 195, 1.5f, White}},
                "page 8");
    // Page 4: the first name on two lines cut after its ninth character
    // (the cut is 10 bytes in); the other names on one line each.
    const Page four = Draw(4);
    EXPECT_TRUE(four.Find("Ëoefvsif;\r\ncdswf", 99, 370)) << four.List();
    // Starts at 11 because letter 10 is the one with the broken name, checked just above.
    for (int32_t k = 11; k <= 14; ++k)
        EXPECT_TRUE(four.Find(Letters[k].Name, Column(k - 10) + 74, 370)) << k;
}

TEST_F(LearnPagesTest, GroupLabelsOnlyOnTheFiveGroupPages)
{
    // The labels stand 8 pixels inside their columns: 33, 184, 335, 486 and 637. The second and
    // fourth columns carry two words, with "aspirated" 30 pixels above the other, which makes
    // seven labels for five columns.
    const std::vector<Expected> labels = {
        {MainFont, "voiceless", 33, 155, 1.3f, White, 0, 0.33f},
        {MainFont, "aspirated", 184, 125, 1.3f, White, 0, 0.33f},
        {MainFont, "voiceless", 184, 155, 1.3f, White, 0, 0.33f},
        {MainFont, "voiced", 335, 155, 1.3f, White, 0, 0.33f},
        {MainFont, "aspirated", 486, 125, 1.3f, White, 0, 0.33f},
        {MainFont, "voiced", 486, 155, 1.3f, White, 0, 0.33f},
        {MainFont, "nasal", 637, 155, 1.3f, White, 0, 0.33f},
    };
    for (int32_t p = 2; p <= 6; ++p)
        ExpectTexts(Draw(p), labels, "page " + std::to_string(p));
    for (int32_t p = 7; p <= 9; ++p)
        for (const FakeCall& text : Draw(p).Texts)
            for (const char* word : GroupWords)
                EXPECT_NE(text.Text, word) << "page " << p;
}

TEST_F(LearnPagesTest, TonePageDrawsTheConsonantWhiteOverTheGreenSyllable)
{
    const Page page = Draw(10);
    // Written out and not calculated, because the syllables are not evenly spaced: the steps are
    // 108 and 103 pixels, while the transliterations beside them keep to 95.
    const float syllableY[] = {163, 271, 374};
    for (int k = 1; k <= 4; ++k)
    {
        const float x = 25 + 178.0f * static_cast<float>(k - 1);
        for (int t = 1; t <= 3; ++t)
        {
            // The examples are numbered from 1, three to a column: column 2, tone 3 is entry 3 * 1
            // + 3 = 6, and the last one is 12.
            const TToneExample& e = ToneExamples[3 * (k - 1) + t];
            const float y = 150 + 95.0f * static_cast<float>(t - 1);
            // The first byte is the whole consonant here, as the Burmese font's code uses one byte
            // for it; the rest of the text are the signs that stay green.
            const std::string consonant(1, e.Burmese[0]);
            const std::string what = std::string("tone ") + e.English;
            ExpectTexts(page,
                        {{MainFont, e.English, x + 8, y, 1.25f, White},
                         {TextFont, e.IPA, x + 102, y, 1, Ipa},
                         {BurmeseFont, e.Burmese, x + 60, syllableY[t - 1], 0.5f, ToneGreen}},
                        what);
            // The bare consonant alone, white, drawn after the green syllable.
            const int green = IndexOf(page, e.Burmese, x + 60, syllableY[t - 1]);
            int white = -1;
            // Searches only after the green syllable, since a white consonant drawn earlier would
            // lie beneath it. If the syllable is missing, -1 plus one wraps to 0, the whole list
            // is searched, and the first ASSERT below reports it.
            for (size_t i = static_cast<size_t>(green) + 1; i < page.Texts.size(); ++i)
                if (page.Texts[i].Text == consonant && page.Texts[i].X == x + 60 &&
                    page.Texts[i].Y == syllableY[t - 1] && page.Texts[i].Color == White)
                    white = static_cast<int>(i);
            ASSERT_GE(green, 0) << what;
            ASSERT_GT(white, green) << what << ": no white consonant over the syllable";
            EXPECT_EQ(page.Texts[static_cast<size_t>(white)].Handle, BurmeseFont);
            EXPECT_FLOAT_EQ(page.Texts[static_cast<size_t>(white)].Scale, 0.5f);
        }
        // The two separators of the column.
        int separators = 0;
        // For a line the fake keeps the second end point in W and H, so x + 175 is the right end
        // and not a length. Equal Y and H mean that the line is level.
        for (const FakeCall& line : page.Lines)
            if (line.X == x && line.W == x + 175 && line.Y == line.H &&
                (line.Y == 238 || line.Y == 333))
                ++separators;
        EXPECT_EQ(separators, 2) << "column " << k;
    }
}

TEST_F(LearnPagesTest, VowelPagesLeaveOnlyTheSignsGreen)
{
    struct Case
    {
        int32_t Page;
        int Row;   // 0: VowelExamples, 1..3: VowelToneExamples
        float Top; // of the row's transliteration
        float EnglishScale, IpaDx, SyllableY, SyllableScale;
    };
    // Page 12 appears three times, once for each of its rows, which are 100 pixels apart. Row 0
    // stands for the other page and its separate table.
    const Case cases[] = {
        {11, 0, 195, 1.5f, 70, 252, 0.83f},
        {12, 1, 150, 1.24f, 88, 175, 0.39f},
        {12, 2, 250, 1.24f, 88, 275, 0.39f},
        {12, 3, 350, 1.24f, 88, 375, 0.39f},
    };
    for (const Case& c : cases)
    {
        const Page page = Draw(c.Page);
        for (int j = 0; j < 5; ++j)
        {
            const TVowelExample& e = c.Row == 0 ? VowelExamples[j] : VowelToneExamples[c.Row][j];
            const float x = Column(j);
            const std::string what = "page " + std::to_string(c.Page) + " " + e.English;
            ExpectTexts(page,
                        {{MainFont, e.English, x + 8, c.Top, c.EnglishScale, White},
                         {TextFont, e.IPA, x + c.IpaDx, c.Top, 1, Ipa},
                         {BurmeseFont, std::string("u") + e.Sign, x + 37, c.SyllableY,
                          c.SyllableScale, VowelGreen}},
                        what);
            const int green = IndexOf(page, std::string("u") + e.Sign, x + 37, c.SyllableY);
            ASSERT_GE(green, 0) << what;
            ASSERT_LT(static_cast<size_t>(green + 1), page.Texts.size()) << what;
            // Stricter than on the tone page: the white consonant has to be the very next text. It
            // covers the green one at the same place and scale, so only the sign is left in green.
            const FakeCall& white = page.Texts[static_cast<size_t>(green + 1)];
            EXPECT_EQ(white.Text, "u") << what;
            EXPECT_EQ(white.Color, White) << what;
            EXPECT_EQ(white.X, x + 37) << what;
            EXPECT_EQ(white.Y, c.SyllableY) << what;
            EXPECT_FLOAT_EQ(white.Scale, c.SyllableScale) << what;
        }
    }
    // Page 12's separators: two a column.
    const Page twelve = Draw(12);
    for (int j = 0; j < 5; ++j)
        for (float y : {240.0f, 340.0f})
        {
            // Tries all lines of the page for each column and height, so the order in which the
            // page draws its separators does not matter.
            bool found = false;
            for (const FakeCall& line : twelve.Lines)
                found = found || (line.X == Column(j) && line.Y == y && line.W == Column(j) + 148 &&
                                  line.H == y);
            EXPECT_TRUE(found) << "column " << j << " y " << y;
        }
}

TEST_F(LearnPagesTest, NumeralPagesShowDigitBurmeseNumeralNameAndIpa)
{
    for (int n = 0; n <= 9; ++n)
    {
        // Numeral 7, for example, is on page 14 in column 7 % 5 = 2, at x = 327.
        const int32_t p = n < 5 ? 13 : 14;
        const float x = Column(n % 5);
        const std::string digit(1, static_cast<char>('0' + n));
        ExpectTexts(Draw(p),
                    {{MainFont, digit, x + 8, 195, 1.5f, White},
                     {BurmeseFont, digit, x + 77, 222, 0.84f, White, 2},
                     {BurmeseFont, NumeralNames[n], x + 74, 368, 0.2f, White, 2},
                     {TextFont, NumeralIPA[n], x + 74, 407, 1, Ipa, 2}},
                    "numeral " + digit);
    }
}

TEST_F(LearnPagesTest, WordsPageFillsThreeColumnsTopToBottom)
{
    const Page page = Draw(15);
    ExpectTexts(
        page, {{MainFont, "And here are yet examples of some simple words:", 25, 139, 1.2f, White}},
        "page 15");
    const float columns[] = {25, 289, 553}, rows[] = {145, 235, 325};
    for (int w = 1; w <= 9; ++w)
    {
        // Words fill a column before they move on to the next. Word 6 gives column 5 / 3 = 1 and
        // row 5 % 3 = 2, so it is at (289, 325) and its meaning at (409, 367).
        const float x = columns[(w - 1) / 3], y = rows[(w - 1) % 3];
        ExpectTexts(
            page,
            {{BurmeseFont, BonusWords[w].Burmese, x, y, 0.59f, White},
             {MainFont, std::string("= ") + BonusWords[w].English, x + 120, y + 42, 1.24f, White}},
            "word " + std::to_string(w));
    }
    EXPECT_TRUE(page.Find("= water", 673, 367)) << "word 9, last column, last row";
}

TEST_F(LearnPagesTest, WideLettersShrinkIntoTheirCardAndLongWordsPushTheirColumnsMeaningsAside)
{
    // Glyphs so wide that every name overflows its card and every word its 120 pixels.
    engine.GlyphWidth = 1000;
    const Page letters = Draw(5);
    for (int32_t k = 15; k <= 19; ++k)
    {
        const std::string& name = LetterName[static_cast<size_t>(k)];
        const FakeCall* call = FindText(letters, name);
        ASSERT_NE(call, nullptr) << "name " << k;
        // Works out the drawn width as characters times glyph width times scale. The limit of 142
        // is the card's 148 less 3 pixels on either side; a name of five characters would get the
        // scale 142 / 5000 = 0.0284.
        const float width = static_cast<float>(zgl::utf8_Length(name.c_str())) * 1000 * call->Scale;
        EXPECT_NEAR(width, 142, 0.01) << "name " << k << " fills the card's width, no more";
    }
    const Page words = Draw(15);
    for (int w = 1; w <= 9; ++w)
    {
        const std::string meaning = std::string("= ") + BonusWords[w].English;
        const FakeCall* word = FindText(words, BonusWords[w].Burmese);
        const FakeCall* call = FindText(words, meaning);
        ASSERT_TRUE(word && call) << "word " << w;
        int32_t widest = 0; // characters of the longest word in the column
        // The integer division finds the first word of the column: for word 5 it is 4 / 3 * 3 + 1
        // = 4, so words 4 to 6 are compared.
        for (int other = (w - 1) / 3 * 3 + 1; other <= (w - 1) / 3 * 3 + 3; ++other)
            widest = std::max(widest, zgl::utf8_Length(BonusWords[other].Burmese));
        // The words keep their scale of 0.59 and only the meanings move. A longest word of five
        // characters in the second column is 2950 pixels wide, which puts the meanings at 289 +
        // 2950 + 10 = 3249.
        EXPECT_FLOAT_EQ(call->X, word->X + static_cast<float>(widest) * 1000 * 0.59f + 10)
            << meaning << ": the column's meanings line up after its longest word";
    }
}

TEST_F(LearnPagesTest, BigGlyphsThatWouldReachTheirNameAreDrawnSmallerAtTheirPlace)
{
    // The fake's ink is the line box, LineHeight x scale below the glyph's
    // top. A letter (top 216) keeps 3 pixels above its name at 370, so it has
    // 151 pixels; a numeral (top 222, name at 368) 143. A glyph that would
    // reach lower is drawn at room / LineHeight, its bottom on the limit. A
    // numeral's name (at 368) keeps 3 pixels above the IPA at 407.
    struct Case
    {
        // At a line height of 178 a glyph at 0.84 needs 149.5 pixels, which fits the letters' 151
        // but not the numerals' 143. The names need 178 * 0.2 = 35.6 of their 36 pixels. At 200
        // the needs are 168 and 40, so all three shrink.
        float LineHeight, LetterScale, NumeralScale, NumeralNameScale;
        const char* What;
    } cases[] = {
        {20, 0.84f, 0.84f, 0.2f, "both fit"},
        {178, 0.84f, 143.0f / 178, 0.2f, "the letters fit, the numerals would reach their names"},
        {200, 151.0f / 200, 143.0f / 200, 36.0f / 200,
         "both would reach their names, the numerals' names the IPA"},
    };
    for (const Case& c : cases)
    {
        engine.LineHeight = c.LineHeight;
        const Page letters = Draw(5);
        for (int32_t k = 15; k <= 19; ++k)
        {
            const float x = Column(k - 15);
            const TLetterRec& letter = Letters[k];
            ExpectTexts(letters,
                        {{BurmeseFont, letter.Burmese, x + 79, 216, c.LetterScale, White, 2},
                         {BurmeseFont, letter.Name, x + 74, 370, 0.2f, White, 2}},
                        std::string(c.What) + ", letter " + std::to_string(k));
            const FakeCall* big = letters.Find(letter.Burmese, x + 79, 216);
            ASSERT_NE(big, nullptr);
            // 367 is the name's top at 370 less the 3 pixels kept free. The small excess allows
            // for rounding in the scale.
            EXPECT_LE(216 + c.LineHeight * big->Scale, 367.001f) << c.What;
        }
        for (int n = 0; n <= 9; ++n)
        {
            const float x = Column(n % 5);
            const std::string digit(1, static_cast<char>('0' + n));
            ExpectTexts(Draw(n < 5 ? 13 : 14),
                        {{BurmeseFont, digit, x + 77, 222, c.NumeralScale, White, 2},
                         {BurmeseFont, NumeralNames[n], x + 74, 368, c.NumeralNameScale, White, 2}},
                        std::string(c.What) + ", numeral " + digit);
        }
    }
}

TEST_F(LearnPagesTest, LastPageReadsTheEnd)
{
    engine.GlyphWidth = 7.3f; // about the real font's: the paragraph breaks as it always did
    const Page page = Draw(16);
    EXPECT_EQ(page.Texts.front().Text, "Page 17 of 17 - The end");
    // The remark about the subject is two separate texts 25 pixels apart, so each line has its own
    // entry here. A different break would change both the entries and the count of six texts.
    ExpectTexts(
        page,
        {{MainFont, "And this is how you write Myanmar (Myanma) in Burmese:", 25, 139, 1.2f, White},
         {BurmeseFont, "jrefrm", 105, 174, 0.55f, White},
         {MainFont, "I've barely scratched the surface of the subject here, so remember:", 25, 289,
          1.2f, White},
         {MainFont, "there is much, much more to learn!", 25, 314, 1.2f, White},
         {MainFont, "For example:", 25, 339, 1.2f, White},
         {BurmeseFont, "aus;Zl; wifygw,f", 105, 344, 0.55f, White}},
        "page 16");
}

// [SECTION] The panel's hook

TEST_F(LearnPagesTest, DrawLearnDrawsThePageThenTheButtons)
{
    // Reduces each call to its name, text and place, so two recordings can be compared in order.
    // Scale and colour are left out here; the tests above check them.
    auto ops = [](const std::vector<FakeCall>& calls)
    {
        std::vector<std::string> out;
        for (const FakeCall& call : calls)
        {
            std::ostringstream line;
            line << call.Op << " " << call.Text << " " << call.X << "," << call.Y;
            out.push_back(line.str());
        }
        return out;
    };
    for (uint8_t p : {0, 4, 16})
    {
        learnPage = p;
        engine.ClearCalls();
        game.DrawLearnPage(p);
        // The expected list is made from two separate recordings, the page and then the buttons.
        // Equality with DrawLearn therefore proves the order as well, with the buttons last and so
        // on top.
        std::vector<std::string> expected = ops(engine.Calls);
        engine.ClearCalls();
        buttons.Draw();
        const std::vector<std::string> buttonCalls = ops(engine.Calls);
        // With no button calls the comparison would hold without saying anything about the order.
        ASSERT_FALSE(buttonCalls.empty());
        expected.insert(expected.end(), buttonCalls.begin(), buttonCalls.end());

        engine.ClearCalls();
        // The argument does not choose the page: with 7 passed, the calls must still be those of
        // page 0, 4 or 16, which learnPage holds.
        game.DrawLearn(7);
        EXPECT_EQ(ops(engine.Calls), expected) << "page " << int(p);
    }

    // Without a page link only the buttons; without buttons only the page.
    game.LearnPage = nullptr;
    engine.ClearCalls();
    buttons.Draw();
    const std::vector<std::string> buttonsOnly = ops(engine.Calls);
    engine.ClearCalls();
    game.DrawLearn(0);
    EXPECT_EQ(ops(engine.Calls), buttonsOnly);

    game.LearnPage = &learnPage;
    game.LearnButtons = nullptr;
    // Changes the page before the last comparison, so the result must come through the restored
    // link.
    learnPage = 2;
    engine.ClearCalls();
    game.DrawLearnPage(2);
    const std::vector<std::string> pageOnly = ops(engine.Calls);
    engine.ClearCalls();
    game.DrawLearn(0);
    EXPECT_EQ(ops(engine.Calls), pageOnly);
}
