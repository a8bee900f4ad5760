// Engine library, internal: what the loop shares with the input module and
// the test hooks.
#pragma once

#include <SDL.h>

namespace core
{
// The one window, or null outside zgl_Init (and the test hooks' window).
SDL_Window* Window();

// The loop driven by hand, one piece at a time (the test hooks): zgl_Init
// opens the window, passes until an exit is requested and closes it.
// Opens the window as zgl_Init does, without the load handler; clears an
// earlier exit request. False (and nothing left open) on failure.
bool OpenWindow(int width, int height, bool fullScreen);
// Releases everything as the end of zgl_Init does, without the exit handler.
void CloseWindow();
// One pass of the loop: events, due timers, the frame if one is due.
void Pass();
bool ExitRequested();
// Fixes the loop's clock at ms; -1 = SDL's ticks again.
void SetClock(int64_t ms);
// Handlers, flags, window settings, timers and the exit request as a freshly
// loaded library has them.
void ForgetSettings();
} // namespace core

namespace input
{
// Mouse, keyboard and text events; the loop handles window and quit events.
void HandleEvent(const SDL_Event& event);
// Forgets every state and stops reading text (at the end of the loop).
void Reset();
} // namespace input
