// The window mode: the windowed size, the "windowed" key of config.ini, and
// a switch made with F11 taken over and saved; against the fake engine.
#include <gtest/gtest.h>

#include "fake_engine.h"
#include "xg_basegame.h"
#include "xg_window.h"

namespace
{
TEST(WindowedSize, TheLargestWholeMultipleWithinNinetyPercent)
{
    struct Case
    {
        int32_t DesktopW, DesktopH, W, H;
    };
    const Case cases[] = {
        {1920, 1080, 800, 600},   // 1.62 x 600 fits the height: once
        {1920, 1200, 800, 600},   // 1080 / 600 = 1.8: still once
        {2560, 1440, 1600, 1200}, // 2304 x 1296 holds twice
        {3840, 2160, 2400, 1800}, // three times
        {1778, 1334, 1600, 1200}, // 1600.2 x 1200.6: twice, just
        {1777, 1334, 800, 600},   // 1599.3 wide: once
        {1024, 768, 800, 600},
        {800, 600, 800, 600}, // no multiple fits 90 %, but the desktop holds 800 x 600
        {1280, 600, 800, 600},
        {640, 480, 576, 432},  // smaller than the logical screen: 90 %, same shape
        {1000, 500, 600, 450}, // the height decides
    };
    for (const Case& c : cases)
    {
        const TWindowSize size = WindowedSize(c.DesktopW, c.DesktopH, 800, 600);
        EXPECT_EQ(size.Width, c.W) << c.DesktopW << "x" << c.DesktopH;
        EXPECT_EQ(size.Height, c.H) << c.DesktopW << "x" << c.DesktopH;
    }
}

class WindowGame : public TBaseGameClass
{
  public:
    WindowGame() { UserSubFolder = "vendor/game/"; }
    void UpdateMusicOption() override {}
    void UpdateSoundOption() override {}
    void UpdateLevelOption() override {}
    void NewGame() override {}
    void NewRound() override {}
    void ApplyLevel() override {}
};

struct WindowModeTest : ::testing::Test
{
    FakeEngine engine;
    const std::string ConfigFile = engine.UserFolder + "vendor/game/config.ini";
};

TEST_F(WindowModeTest, TheKeyAfterTheOthersAndAnOldFileGivesFullScreen)
{
    struct Case
    {
        const char* File;
        bool FullScreen;
    };
    const Case cases[] = {
        {"game|level|2\ngame|player|Ko\n", true}, // written before the key existed
        {"game|windowed|true\n", false},
        {"game|windowed|false\n", true},
        {"junk\n", true},
    };
    for (const Case& c : cases)
    {
        engine.Files[ConfigFile] = c.File;
        WindowGame game;
        game.LoadSettings();
        EXPECT_EQ(game.FullScreen, c.FullScreen) << c.File;
        game.SaveSettings();
        const std::string expected =
            std::string("game|windowed|") + (c.FullScreen ? "false" : "true") + "\n";
        EXPECT_NE(engine.Files[ConfigFile].find(expected), std::string::npos)
            << c.File << " written back as " << engine.Files[ConfigFile];
    }
}

TEST_F(WindowModeTest, TheModeGoesToTheEngineWithTheWindowedSize)
{
    engine.DesktopWidth = 2560;
    engine.DesktopHeight = 1440;
    for (bool fullScreen : {false, true})
    {
        WindowGame game;
        game.FullScreen = fullScreen;
        engine.Calls.clear();
        game.InitDisplay(800, 600);
        const auto calls = engine.CallsOf("scr_SetOptions");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Text, "1600x1200") << "the window's size, in either mode";
        EXPECT_EQ(calls[0].Flags, fullScreen ? 1u : 0u);
    }
}

TEST_F(WindowModeTest, ASwitchWithF11IsTakenOverAndSavedOnce)
{
    WindowGame game;
    game.InitDisplay(800, 600);
    game.FollowWindowMode();
    EXPECT_TRUE(engine.CallsOf("ini_SaveToFile").empty()) << "nothing changed";

    engine.FullScreen = false; // the engine switched on F11
    game.FollowWindowMode();
    game.FollowWindowMode();
    EXPECT_FALSE(game.FullScreen);
    EXPECT_EQ(engine.CallsOf("ini_SaveToFile").size(), 1u);
    EXPECT_NE(engine.Files[ConfigFile].find("game|windowed|true\n"), std::string::npos);

    engine.FullScreen = true; // and back
    game.FollowWindowMode();
    EXPECT_TRUE(game.FullScreen);
    EXPECT_NE(engine.Files[ConfigFile].find("game|windowed|false\n"), std::string::npos);
}
} // namespace
