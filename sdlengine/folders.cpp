// Engine library: the folders zgl_Get hands out, the executable's
// (APP_DIRECTORY) and the user's data folder (USR_HOMEDIR).
#include "engine_internal.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace
{
std::string g_appDirectory;
std::string g_userDirectory;
} // namespace

namespace core
{
const char* ExecutableFolder()
{
    if (g_appDirectory.empty())
    {
        char path[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        if (length > 0)
        {
            const std::string exe(path, static_cast<size_t>(length));
            g_appDirectory = exe.substr(0, exe.rfind('/') + 1);
        }
        if (g_appDirectory.empty())
            g_appDirectory = "./";
    }
    return g_appDirectory.c_str();
}

const char* UserDataFolder()
{
    std::string folder;
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        folder = xdg;
    else
    {
        const char* home = getenv("HOME");
        if (!home || !*home)
        {
            const passwd* user = getpwuid(getuid());
            home = user && user->pw_dir ? user->pw_dir : "/tmp";
        }
        folder = std::string(home) + "/.local/share";
    }
    if (folder.back() != '/')
        folder += '/';
    // Text handed out before stays valid while the folder is the same.
    if (folder != g_userDirectory)
        g_userDirectory = folder;
    return g_userDirectory.c_str();
}
} // namespace core
