// Engine library: the window's modes, full screen or a window of the size
// scr_SetOptions gave, switched by the program or by F11 and Alt+Enter, and
// its icon. The window itself is opened and closed by the loop (core.cpp).
#include <SDL.h>

#include <string>

#include "core_internal.h"
#include "picture_file.h"
#include "render_frame.h"
#include "zgl_exports.h"

namespace
{
int g_windowedWidth = 0;
int g_windowedHeight = 0;
bool g_fullScreen = true;
std::string g_iconFile; // wnd_SetIcon's picture; empty: SDL's default

bool IsFullScreenNow()
{
    const Uint32 flags = SDL_GetWindowFlags(core::Window());
    return (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}
} // namespace

namespace window
{
bool FullScreen()
{
    return g_fullScreen;
}

int WindowedWidth()
{
    return g_windowedWidth;
}

int WindowedHeight()
{
    return g_windowedHeight;
}

void ApplyIcon()
{
    if (!core::Window() || g_iconFile.empty())
        return;
    if (SDL_Surface* icon = LoadPictureFile(g_iconFile.c_str()))
    {
        SDL_SetWindowIcon(core::Window(), icon);
        SDL_FreeSurface(icon);
    }
}

SDL_Rect DesktopBounds()
{
    SDL_Rect desktop{0, 0, 800, 600};
    SDL_GetDisplayBounds(0, &desktop);
    return desktop;
}

// Full screen is SDL's desktop full screen: the window manager is asked for
// _NET_WM_STATE_FULLSCREEN and sees the window as full screen (stacking,
// panels), without a video mode change. The window is also made borderless
// at the desktop's size first, which is all a display without a window
// manager honours. Windowed is decorated and resizable, at the size
// scr_SetOptions gave, centred.
void SetFullScreen(bool on)
{
    g_fullScreen = on;
    SDL_Window* const shown = core::Window();
    if (!shown)
        return;
    const bool was = IsFullScreenNow();
    if (on && !was)
    {
        const SDL_Rect desktop = DesktopBounds();
        SDL_SetWindowBordered(shown, SDL_FALSE);
        SDL_SetWindowPosition(shown, desktop.x, desktop.y);
        SDL_SetWindowSize(shown, desktop.w, desktop.h);
        SDL_SetWindowFullscreen(shown, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    else if (!on)
    {
        if (was)
        {
            SDL_SetWindowFullscreen(shown, 0);
            SDL_SetWindowBordered(shown, SDL_TRUE);
            SDL_SetWindowResizable(shown, SDL_TRUE);
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(shown, &w, &h);
        if (g_windowedWidth > 0 && g_windowedHeight > 0 &&
            (was || w != g_windowedWidth || h != g_windowedHeight))
        {
            SDL_SetWindowSize(shown, g_windowedWidth, g_windowedHeight);
            SDL_SetWindowPosition(shown, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    render::WindowChanged();
}

// F11, or Alt with Enter: switch between full screen and a window.
bool IsModeKey(const SDL_Keysym& key)
{
    if (key.scancode == SDL_SCANCODE_F11)
        return true;
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (key.mod & KMOD_ALT);
}

void ForgetSettings()
{
    g_windowedWidth = g_windowedHeight = 0;
    g_fullScreen = true;
    g_iconFile.clear();
}
} // namespace window

void wnd_SetIcon(const char* fileName)
{
    g_iconFile = fileName ? fileName : "";
    window::ApplyIcon();
}

void scr_SetOptions(uint16_t width, uint16_t height, uint16_t refresh, bool fullScreen, bool vsync)
{
    (void)refresh;
    (void)vsync;
    g_windowedWidth = width;
    g_windowedHeight = height;
    window::SetFullScreen(fullScreen || width == 0 || height == 0);
}
