// The text helpers: numbers to text and back, and UTF-8 substrings.
#include <gtest/gtest.h>

#include <climits>

#include "fake_engine.h"
#include "xg_text.h"

TEST(TextHelpers, NumbersToTextAndBack)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-105), "-105");
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
    struct Case
    {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {{"42", 42},
                          {"-7", -7},
                          {"", 0},
                          {"12a", 0},
                          {"2147483648", 0},
                          {" 5", 0},
                          {"-2147483648", INT32_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(TextToInt(c.text), c.value) << "'" << c.text << "'";
    EXPECT_EQ(FloatToText(1.5f, 2), "1.50");
    EXPECT_EQ(FloatToText(3.14159f, 0), "3");
}

TEST(TextHelpers, Utf8CopyCountsCharactersAndClampsTheRange)
{
    FakeEngine engine;
    // "Ë" and "È" are two bytes each: the copy never cuts one.
    const std::string name = "\xC3\x8BoefvsifÈ"; // 9 characters
    struct Case
    {
        int32_t first, count;
        std::string expected;
    };
    const Case cases[] = {
        {1, 1, "\xC3\x8B"}, {1, 3, "\xC3\x8Boe"}, {0, 2, "\xC3\x8Bo"},
        {9, 1, "È"},        {8, 5, "fÈ"},         {10, 1, ""},
        {3, 0, ""},         {3, -4, ""},          {2, INT32_MAX, "oefvsifÈ"}, // "all the rest"
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8Copy(name, c.first, c.count), c.expected) << c.first << ", " << c.count;
}

// The program's rule for a character's bytes is the engine's: a byte that
// does not start a well-formed character is one of its own.
TEST(TextHelpers, Utf8CharBytesKeepsTheEnginesRule)
{
    struct Case
    {
        const char* What;
        std::string Text;
        size_t Bytes; // of the character at 0
    } cases[] = {
        {"ASCII", "K", 1},
        {"two-byte", "\xC3\xA9", 2},
        {"Myanmar", "\xE1\x80\x80", 3},
        {"four-byte", "\xF0\x9F\x98\x80", 4},
        {"last valid code point", "\xF4\x8F\xBF\xBF", 4},
        {"stray continuation", "\x80", 1},
        {"cut short", "\xE1\x80", 1},
        {"lead byte then ASCII",
         "\xC3"
         "A",
         1},
        {"overlong slash", "\xC0\xAF", 1},
        {"overlong three-byte", "\xE0\x80\xAF", 1},
        {"overlong four-byte", "\xF0\x80\x80\xAF", 1},
        {"surrogate", "\xED\xA0\x80", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 1},
        {"never valid", "\xF8\x88\x80\x80\x80", 1},
        {"empty", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8CharBytes(c.Text, 0), c.Bytes) << c.What;
    FakeEngine engine; // counts by the same rule
    EXPECT_EQ(Utf8Copy("a\xC0\xAF"
                       "b",
                       2, 2),
              "\xC0\xAF");
}
