// The quiz's fixed content: the letter table and its lists, the text table
// and the on/off words.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "res1.h"

namespace
{
// UTF-8 characters: every byte that does not continue a sequence.
size_t Characters(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}
} // namespace

TEST(Res1, LetterListsHoldTheTableAfterFilling)
{
    FillLetterLists();
    FillLetterLists(); // a second call refills, it does not append
    for (const auto* list : {&LetterEnglish, &LetterBurmese, &LetterName, &LetterIPA})
        ASSERT_EQ(list->size(), 38u);
    EXPECT_EQ(LetterEnglish[8], "ZA");
    EXPECT_EQ(LetterBurmese[8], "ps");
    EXPECT_EQ(LetterName[10], "\xC3\x8B"
                              "oefvsif;cdswf");
    EXPECT_EQ(LetterIPA[33], "[\xE1\xB9\xB5]"); // U+1E75, precomposed
    EXPECT_EQ(LetterBurmese[18], "\"");
    EXPECT_EQ(LetterName[18], "\"atmuf_cd kuf");
    for (size_t i = 0; i < 38; ++i)
    {
        EXPECT_EQ(LetterEnglish[i], Letters[i].English) << i;
        EXPECT_EQ(LetterBurmese[i], Letters[i].Burmese) << i;
        EXPECT_EQ(LetterName[i], Letters[i].Name) << i;
        EXPECT_EQ(LetterIPA[i], Letters[i].IPA) << i;
    }
}

TEST(Res1, MultiByteLettersCountCharactersNotBytes)
{
    struct Case
    {
        int index;
        const char* field;
        std::string text;
        size_t characters, bytes;
    };
    const Case cases[] = {
        {10, "Name", Letters[10].Name, 14, 15},     {10, "Burmese", Letters[10].Burmese, 1, 2},
        {12, "Burmese", Letters[12].Burmese, 1, 2}, {13, "Name", Letters[13].Name, 8, 9},
        {36, "Burmese", Letters[36].Burmese, 1, 2}, {8, "Burmese", Letters[8].Burmese, 2, 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Characters(c.text), c.characters) << c.field << " of " << c.index;
        EXPECT_EQ(c.text.size(), c.bytes) << c.field << " of " << c.index;
    }
    // The accented letters are the precomposed code points, as the font maps them.
    EXPECT_STREQ(Letters[10].Burmese, "\xC3\x8B");           // U+00CB
    EXPECT_STREQ(Letters[12].Burmese, "\xC3\x88");           // U+00C8
    EXPECT_STREQ(Letters[13].Burmese, "\xC3\x8A");           // U+00CA
    EXPECT_STREQ(Letters[36].Burmese, "\xC3\x81");           // U+00C1
    EXPECT_STREQ(VowelToneExamples[2][1].Sign, "J\xC5\x92"); // U+0152
}

TEST(Res1, CorrectedRowsTeachWhatTheReferencesTeach)
{
    // Rows a learner was once taught wrong: the name of BA is spelt with THA
    // (x), not LA (v); KHA's name is kha-khwe, its second syllable KHA (c),
    // not KA (u); letter 6 is romanised as modern Burmese says it; the
    // aspirated [tʰ] letters are HTA, apart from THA [θ]; the genitive
    // symbol abbreviates the high-tone syllable [í].
    struct Case
    {
        int index;
        const char* field;
        const char* shown;
        const char* expected;
    };
    const Case cases[] = {
        {22, "Name", Letters[22].Name, "Axuf_cd kuf"}, {1, "Name", Letters[1].Name, "cacG;"},
        {6, "English", Letters[6].English, "HSA"},     {11, "English", Letters[11].English, "HTA"},
        {16, "English", Letters[16].English, "HTA"},   {29, "English", Letters[29].English, "THA"},
        {37, "IPA", Letters[37].IPA, "[\xC3\xAD]"}, // U+00ED, i with acute
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.shown, c.expected) << c.field << " of letter " << c.index;
    EXPECT_STRNE(Letters[37].IPA, Letters[36].IPA) << "high tone and creaky tone";
    EXPECT_NE(std::string(LearnIntro[0]).find("form no group"), std::string::npos) << LearnIntro[0];
}

TEST(Res1, LettersAreUniqueButTransliterationsRepeat)
{
    std::set<std::string> burmese, english;
    for (const TLetterRec& letter : Letters)
    {
        burmese.insert(letter.Burmese);
        english.insert(letter.English);
    }
    EXPECT_EQ(burmese.size(), 38u);
    EXPECT_EQ(english.size(), 30u);
    // The groups of letters that share a transliteration.
    const std::vector<std::vector<int>> shared = {{7, 8},   {10, 15}, {11, 16},    {12, 17},
                                                  {13, 18}, {14, 19}, {35, 36, 37}};
    for (const auto& group : shared)
        for (int index : group)
            EXPECT_STREQ(Letters[index].English, Letters[group[0]].English) << index;
    for (int index : {4, 24, 28, 29, 30, 32, 33, 34, 35, 36, 37})
        EXPECT_STREQ(Letters[index].Name, Letters[index].Burmese) << index;
}

TEST(Res1, LearnPageTablesHaveTheirShape)
{
    int voiced = 0;
    for (int page = 0; page < PageCount; ++page)
        voiced += *VoiceFiles[page] != '\0';
    EXPECT_EQ(voiced, 7);
    EXPECT_STREQ(VoiceFiles[2], "01-ka.ogg");
    EXPECT_STREQ(VoiceFiles[8], "07-ha.ogg");
    EXPECT_STREQ(PageTitles[0], PageTitles[1]);
    EXPECT_STREQ(PageTitles[16], "The end");
    EXPECT_STREQ(BonusWords[5].Burmese, "\"e");
    EXPECT_STREQ(BonusWords[9].English, "water");
    EXPECT_STREQ(ToneExamples[12].Burmese, "yg;");
    EXPECT_STREQ(VowelExamples[0].Sign, "");
    EXPECT_STREQ(VowelExamples[0].IPA, Letters[0].IPA);
    EXPECT_STREQ(VowelToneExamples[3][4].English, "KOOO");
    EXPECT_EQ(std::string(DigitChars).size(), 10u);
    EXPECT_STREQ(NumeralNames[9], "udk;");
    EXPECT_STREQ(ClosingPhrase, "aus;Zl; wifygw,f");
}

TEST(Res1, TextTableAnswersOnlyForIndexes1To28InLanguage0)
{
    struct Case
    {
        int32_t index, lang;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, ""},
        {29, 0, ""},
        {-1, 0, ""},
        {27, 0, "Options are not saved"},
        {1, 0, "INFO:"},
        {26, 0, "MENU"},
        {4, 0, "Enter your name: "},
        {20, 0, " (Level "},
        {13, 0, "SCORE:"},
        {21, 0, "LEVEL: "},
        {22, 0, "LEVEL: "},
        {1, 1, ""},
        {26, -1, ""},
        {5, 0, "Kavelune"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFromTable(c.index, c.lang), c.expected) << c.index << ", lang " << c.lang;
    for (int32_t index = 1; index <= TextCount; ++index)
        EXPECT_FALSE(TextFromTable(index, 0).empty()) << index;
    EXPECT_EQ(OnOffText(true, 0), "ON");
    EXPECT_EQ(OnOffText(false, 0), "OFF");
    EXPECT_EQ(OnOffText(true, 1), "");
}

// The information text is three paragraphs, one empty line apart, which the
// title screen breaks into its panel's lines (test_title.cpp: 13 of them).
TEST(Res1, InformationTextHasItsThreeParagraphs)
{
    const std::vector<std::string> paragraphs = Lines(TextFromTable(11, 0));
    ASSERT_EQ(paragraphs.size(), 5u);
    EXPECT_EQ(paragraphs[1], "");
    EXPECT_EQ(paragraphs[3], "");
    const std::string& first = paragraphs[0];
    for (const char* sentence :
         {"Practice some very basics of Burmese alphabet. ", "with their English counterparts. ",
          "You have limited time for each round, so think fast. ",
          "On each level there is less time and more options to choose from. ",
          "Click LEARN to learn about Burmese alphabet."})
        EXPECT_NE(first.find(sentence), std::string::npos) << sentence;
    EXPECT_EQ(first.rfind("Practice", 0), 0u);
    EXPECT_NE(paragraphs[2].find("Burmese village school"), std::string::npos);
    EXPECT_NE(paragraphs[4].find("Thanks to"), std::string::npos);
    for (const std::string& paragraph : paragraphs)
        EXPECT_EQ(paragraph.find_first_of("\r\n"), std::string::npos)
            << "no line break inside a paragraph: " << paragraph;
    const std::string footer = FooterText;
    EXPECT_FALSE(footer.empty());
    EXPECT_LT(footer.size(), 60u);
    EXPECT_EQ(footer.find('\n'), std::string::npos);
}
