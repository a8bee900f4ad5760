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
