// A font, picture or sound that does not load ends the game before its first
// frame, names the file, and leaves the settings and scores unwritten.
#include <gtest/gtest.h>

#include "fake_engine.h"
#include "shell.h"

namespace
{
TEST(BrokenAssets, TheFirstFileThatDoesNotLoadEndsTheGameWritingNothing)
{
    struct Case
    {
        std::vector<std::string> Broken;
        const char* Named;
    };
    const Case cases[] = {
        {{"gfx/Burma-128pt.zfi"}, "gfx/Burma-128pt.zfi"},
        {{"gfx/ear.png", "gfx/font.zfi"}, "gfx/font.zfi"}, // the fonts load first
        {{"gfx/school.jpg"}, "gfx/school.jpg"},
        {{"sound/bad.ogg"}, "sound/bad.ogg"},
    };
    for (const Case& c : cases)
    {
        FakeEngine engine;
        engine.BrokenFiles = c.Broken;
        ::SetUp();
        OnLoad();
        EXPECT_EQ(Shell.FailedAsset, c.Named);
        EXPECT_TRUE(engine.ExitCalled) << c.Named << ": the loop is asked to end";
        EXPECT_TRUE(engine.CallsOf("snd_Play").empty()) << c.Named << ": no title music";
        const size_t filesBefore = engine.Files.size();
        OnExit();
        EXPECT_FALSE(ShellAlive());
        EXPECT_TRUE(engine.CallsOf("ini_SaveToFile").empty()) << c.Named << ": config.ini written";
        EXPECT_EQ(engine.Files.size(), filesBefore) << c.Named << ": a file was written";
        EXPECT_TRUE(engine.OpenFiles.empty()) << c.Named << ": a file was opened for writing";
    }
}

TEST(BrokenAssets, WhenEverythingLoadsTheGameGoesOnAndSavesAtExit)
{
    FakeEngine engine;
    ::SetUp();
    OnLoad();
    EXPECT_EQ(Shell.FailedAsset, "");
    EXPECT_FALSE(engine.ExitCalled);
    OnExit();
    EXPECT_EQ(engine.CallsOf("ini_SaveToFile").size(), 1u);
}
} // namespace
