// The engine loader: every operation from the real library, or none at all
// and the error message on standard error.
#include "platform.h"
#include "zgl_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Names of the operations whose pointer is null (or set, with set = true).
std::vector<std::string> Pointers(bool set)
{
    std::vector<std::string> names;
#define ZGL_CHECK_POINTER(ret, name, params)                                                       \
    if ((zgl::name != nullptr) == set)                                                             \
        names.push_back(#name);
    ZGL_OPERATIONS(ZGL_CHECK_POINTER)
#undef ZGL_CHECK_POINTER
    return names;
}

std::vector<std::string> SetPointers()
{
    return Pointers(true);
}
std::vector<std::string> NullPointers()
{
    return Pointers(false);
}

// No message box may block a test: without a display only standard error is used.
class Loader : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        zgl::UnloadEngineLibrary();
    }
    void TearDown() override
    {
        zgl::UnloadEngineLibrary();
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }

    // Loads with the message on, returning what went to standard error.
    static std::string LoadCapturingErrors(const char* name, bool& loaded)
    {
        ::testing::internal::CaptureStderr();
        loaded = zgl::LoadEngineLibrary(name, true);
        return ::testing::internal::GetCapturedStderr();
    }

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(Loader, MapsTheWindowsNameBesideTheExecutable)
{
    const std::string folder = platform::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(std::string(zgl::EngineLibraryPath("ZenGL.dll")), folder + "libZenGL.so");
    EXPECT_EQ(std::string(zgl::EngineLibraryPath("Other.DLL")), folder + "libOther.so");
    EXPECT_EQ(std::string(zgl::EngineLibraryPath("/opt/x/ZenGL.dll")), "/opt/x/libZenGL.so");
    EXPECT_EQ(std::string(zgl::EngineLibraryPath("/opt/x/libreal.so")), "/opt/x/libreal.so");
}

TEST_F(Loader, ResolvesEveryOperationFromTheRealLibrary)
{
    const std::string path = zgl::EngineLibraryPath("ZenGL.dll");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0) << path << " is built beside the tests";

    ASSERT_TRUE(zgl::LoadEngineLibrary("ZenGL.dll", false));
    EXPECT_EQ(NullPointers(), std::vector<std::string>{}) << "operations left unresolved";
    // The pointers reach the library's own code.
    EXPECT_EQ(zgl::utf8_Length("K\xC3\x81"), 2);
    EXPECT_EQ(zgl::utf8_GetShift("K\xC3\x81", 0, 2), 3);

    zgl::UnloadEngineLibrary();
    EXPECT_EQ(SetPointers(), std::vector<std::string>{}) << "unloading clears every pointer";
}

TEST_F(Loader, MissingLibraryFailsWithTheMessageAndNoPointers)
{
    // Loaded first, so a failed load must also clear what was there.
    ASSERT_TRUE(zgl::LoadEngineLibrary("ZenGL.dll", false));
    bool loaded = true;
    const std::string errors = LoadCapturingErrors("NoSuchEngine.dll", loaded);
    EXPECT_FALSE(loaded);
    EXPECT_NE(errors.find("Error: Error while loading ZenGL\n"), std::string::npos) << errors;
    EXPECT_EQ(SetPointers(), std::vector<std::string>{});

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(zgl::LoadEngineLibrary("NoSuchEngine.dll", false));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "quiet without showError";
    EXPECT_FALSE(zgl::LoadEngineLibrary(nullptr, false));
}

TEST_F(Loader, LibraryWithoutTheOperationsFails)
{
    // A real shared library that exports none of the engine's operations.
    char folder[] = "/tmp/kavelune-loader-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string libm;
    for (const char* candidate :
         {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6",
          "/lib64/libm.so.6", "/usr/lib/libm.so.6"})
        if (access(candidate, R_OK) == 0)
        {
            libm = candidate;
            break;
        }
    ASSERT_FALSE(libm.empty()) << "the C maths library";
    const std::string fake = std::string(folder) + "/libNotAnEngine.so";
    ASSERT_EQ(symlink(libm.c_str(), fake.c_str()), 0);

    bool loaded = true;
    const std::string errors =
        LoadCapturingErrors((std::string(folder) + "/NotAnEngine.dll").c_str(), loaded);
    EXPECT_FALSE(loaded);
    EXPECT_NE(errors.find("zgl_Init"), std::string::npos)
        << "names the missing operation: " << errors;
    EXPECT_NE(errors.find("Error while loading ZenGL"), std::string::npos) << errors;
    EXPECT_EQ(SetPointers(), std::vector<std::string>{});

    unlink(fake.c_str());
    rmdir(folder);
}
} // namespace
