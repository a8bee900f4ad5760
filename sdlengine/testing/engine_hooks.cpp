// Engine library, tests' build only: the hooks of engine_testing.h, which
// drive the window and the loop by hand and feed them input.
#include <SDL.h>

#include "core/core.h"
#include "engine_testing.h"
#include "render/render_frame.h"
#include "render/software/render_blit.h"
#include "render/software/render_tinted.h"

// [SECTION] window and loop
bool zgl_testing_OpenWindow(int width, int height)
{
    return core::WindowReady() || core::OpenWindow(width, height, false);
}

bool zgl_testing_Present(void)
{
    if (!core::WindowReady())
        return false;
    render::SetCamera(nullptr);
    return render::EndFrame();
}

bool zgl_testing_ReadPixels(int x, int y, int width, int height, uint8_t* rgba)
{
    return render::ReadPixels(x, y, width, height, rgba);
}

void zgl_testing_SetPrescale(bool on)
{
    render::SetPrescale(on);
}

void zgl_testing_SetOwnBlits(bool on)
{
    render::SetOwnBlits(on);
}

int64_t zgl_testing_OwnBlitQuads(void)
{
    return render::blit::QuadsDrawn();
}

void zgl_testing_SetTintedAhead(bool on)
{
    render::SetTintedAhead(on);
}

int64_t zgl_testing_TintedAheadGlyphs(void)
{
    return render::tinted::GlyphsDrawn();
}

int64_t zgl_testing_TintedAheadBytes(void)
{
    return render::tinted::BytesKept();
}

void zgl_testing_Pass(void)
{
    if (core::WindowReady())
        core::Pass();
}

bool zgl_testing_ExitRequested(void)
{
    return core::ExitRequested();
}

void zgl_testing_Close(void)
{
    if (core::WindowReady())
        core::CloseWindow();
    else if (SDL_WasInit(0))
        SDL_Quit();
    core::ForgetSettings();
}

void zgl_testing_SetClock(int64_t ms)
{
    core::SetClock(ms);
}

void zgl_testing_PushClose(bool windowClose, bool quit)
{
    SDL_Event event{};
    if (windowClose)
    {
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = core::Window() ? SDL_GetWindowID(core::Window()) : 0;
        SDL_PushEvent(&event);
    }
    if (quit)
    {
        event = SDL_Event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
}

const char* zgl_testing_WindowCaption(void)
{
    return core::Window() ? SDL_GetWindowTitle(core::Window()) : nullptr;
}

// [SECTION] input as SDL delivers it
void zgl_testing_PushMouse(int windowX, int windowY, int button, int down)
{
    SDL_Event event{};
    if (button < 0)
    {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = core::Window() ? SDL_GetWindowID(core::Window()) : 0;
        event.motion.x = windowX;
        event.motion.y = windowY;
    }
    else
    {
        static const uint8_t buttons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = core::Window() ? SDL_GetWindowID(core::Window()) : 0;
        event.button.button = buttons[button % 3];
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = windowX;
        event.button.y = windowY;
    }
    SDL_PushEvent(&event);
}

void zgl_testing_PushKey(const char* keyName, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = core::Window() ? SDL_GetWindowID(core::Window()) : 0;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_GetScancodeFromName(keyName);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    SDL_PushEvent(&event);
}

void zgl_testing_PushText(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = core::Window() ? SDL_GetWindowID(core::Window()) : 0;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    SDL_PushEvent(&event);
}
