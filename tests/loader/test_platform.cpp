// Services of the operating system: folders with their parents, the tick
// count, the local date and the error message.
#include "platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

class PlatformFolders : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kavelune-platform-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string root;
};

TEST_F(PlatformFolders, CreatesEveryMissingParent)
{
    const std::string deep = root + "/share/vendor/burmese/";
    EXPECT_TRUE(platform::ForceDirectories(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(platform::ForceDirectories(deep)) << "a folder that exists is fine";
    EXPECT_TRUE(platform::ForceDirectories(root + "/share/vendor")) << "without a trailing slash";
    EXPECT_TRUE(platform::ForceDirectories(root + "//double//slash"));
    EXPECT_TRUE(fs::is_directory(root + "/double/slash"));
}

TEST_F(PlatformFolders, FailsWhereNoFolderCanBe)
{
    std::ofstream(root + "/file") << "x";
    EXPECT_FALSE(platform::ForceDirectories(root + "/file"));
    EXPECT_FALSE(platform::ForceDirectories(root + "/file/below"));
    EXPECT_FALSE(platform::ForceDirectories(""));
}

TEST_F(PlatformFolders, CreatesRelativeFolders)
{
    const fs::path before = fs::current_path();
    fs::current_path(root);
    EXPECT_TRUE(platform::ForceDirectories("a/b/c"));
    fs::current_path(before);
    EXPECT_TRUE(fs::is_directory(root + "/a/b/c"));
}

TEST(Platform, TickCountAdvancesWithTime)
{
    const uint32_t start = platform::GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const uint32_t elapsed = platform::GetTickCount() - start;
    EXPECT_GE(elapsed, 29u); // both ends are rounded down to whole ms
    EXPECT_LT(elapsed, 60000u);
}

TEST(Platform, LocalDateFollowsTheTimeZone)
{
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    // Fourteen hours ahead of UTC and twelve behind: at any hour at least
    // one of the two local dates differs from the date in UTC.
    const struct
    {
        const char* Zone;
        int HoursAhead;
    } zones[] = {{"UTC0", 0}, {"EAST-14", 14}, {"WEST+12", -12}};
    for (const auto& z : zones)
    {
        setenv("TZ", z.Zone, 1);
        tzset();
        const time_t now = time(nullptr);
        const platform::TDate date = platform::LocalDate();
        const time_t shifted = now + z.HoursAhead * 3600;
        tm expected;
        gmtime_r(&shifted, &expected);
        EXPECT_EQ(date.Year, expected.tm_year + 1900) << z.Zone;
        EXPECT_EQ(date.Month, expected.tm_mon + 1) << z.Zone;
        EXPECT_EQ(date.Day, expected.tm_mday) << z.Zone;
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Platform, ErrorMessageGoesToStandardError)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedDisplay = display ? display : "", savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY"); // no message box in a test
    unsetenv("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStderr();
    platform::ShowErrorMessage("Error", "Something went wrong");
    platform::ShowErrorMessage(nullptr, nullptr);
    const std::string text = ::testing::internal::GetCapturedStderr();
    if (display)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland)
        setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    EXPECT_EQ(text, "Error: Something went wrong\n: \n");
}
} // namespace
