// Services of the operating system (POSIX): folders, the tick count, the
// local date, the error message and the executable's folder.
#include "platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// SDL's message box, looked up at run time so that the program links no SDL.
// False when SDL or a display is not there.
bool ShowSdlMessageBox(const char* caption, const char* text)
{
    using ShowSimpleMessageBox =
        int (*)(uint32_t flags, const char* title, const char* message, void* window);
    constexpr uint32_t ErrorIcon = 0x10; // SDL_MESSAGEBOX_ERROR
    // Kept loaded: SDL may leave state behind that a dlclose would pull away.
    static void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!sdl)
        return false;
    auto show = reinterpret_cast<ShowSimpleMessageBox>(dlsym(sdl, "SDL_ShowSimpleMessageBox"));
    return show && show(ErrorIcon, caption, text, nullptr) == 0;
}
} // namespace

bool ForceDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    // Each parent in turn; one that exists already is fine.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        const std::string parent = path.substr(0, slash);
        if (parent.back() != '/')
            mkdir(parent.c_str(), 0777);
    }
    mkdir(path.c_str(), 0777);
    return IsFolder(path);
}

uint32_t GetTickCount()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

TDate LocalDate()
{
    const time_t now = time(nullptr);
    tm local;
    TDate date;
    if (localtime_r(&now, &local))
    {
        date.Year = local.tm_year + 1900;
        date.Month = local.tm_mon + 1;
        date.Day = local.tm_mday;
    }
    return date;
}

void ShowErrorMessage(const char* caption, const char* text)
{
    if (!caption)
        caption = "";
    if (!text)
        text = "";
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (HasDisplay())
        ShowSdlMessageBox(caption, text);
}

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "./";
    std::string folder(path, static_cast<size_t>(length));
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return "./";
    folder.resize(slash + 1);
    return folder;
}
} // namespace platform
