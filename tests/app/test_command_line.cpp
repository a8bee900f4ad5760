// The command line: the options, and every way a line can be wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace
{
TCommandLine Parse(std::vector<std::string> words)
{
    words.insert(words.begin(), "kavelune");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, GoodLines)
{
    struct Case
    {
        std::vector<std::string> Words;
        bool Help, Version;
        TWindowChoice Window;
        const char* DataDir;
    };
    const Case cases[] = {
        {{}, false, false, TWindowChoice::Remembered, ""},
        {{"--help"}, true, false, TWindowChoice::Remembered, ""},
        {{"-h"}, true, false, TWindowChoice::Remembered, ""},
        {{"--version"}, false, true, TWindowChoice::Remembered, ""},
        {{"-V"}, false, true, TWindowChoice::Remembered, ""},
        {{"--windowed"}, false, false, TWindowChoice::Windowed, ""},
        {{"--fullscreen"}, false, false, TWindowChoice::FullScreen, ""},
        {{"--win"}, false, false, TWindowChoice::Windowed, ""}, // a unique abbreviation
        {{"--data-dir", "/opt/k"}, false, false, TWindowChoice::Remembered, "/opt/k"},
        {{"--data-dir=rel/dir", "--windowed"}, false, false, TWindowChoice::Windowed, "rel/dir"},
        {{"--windowed", "--windowed"}, false, false, TWindowChoice::Windowed, ""},
        {{"--data-dir", "--windowed"}, false, false, TWindowChoice::Remembered, "--windowed"},
    };
    for (const Case& c : cases)
    {
        const std::string line = ::testing::PrintToString(c.Words);
        // Twice: getopt keeps state between calls, and the parse must not.
        for (int round = 0; round < 2; ++round)
        {
            const TCommandLine parsed = Parse(c.Words);
            EXPECT_EQ(parsed.Error, "") << line;
            EXPECT_EQ(parsed.Help, c.Help) << line;
            EXPECT_EQ(parsed.Version, c.Version) << line;
            EXPECT_EQ(parsed.Window, c.Window) << line;
            EXPECT_EQ(parsed.DataDir, c.DataDir) << line;
        }
    }
}

TEST(CommandLine, BadLinesSayWhatIsWrong)
{
    struct Case
    {
        std::vector<std::string> Words;
        const char* Error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--help=yes"}, "option '--help' takes no argument"},
        {{"--data-dir"}, "option '--data-dir' needs an argument"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--windowed", "extra"}, "unexpected argument 'extra'"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen cannot be used together"},
        {{"--version", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.Words).Error, c.Error) << ::testing::PrintToString(c.Words);
}

} // namespace
