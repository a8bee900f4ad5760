// Engine library, internal: what the loop and the input module share.
#pragma once

#include <SDL.h>

namespace core
{
// The one window, or null outside zgl_Init (and the test hooks' window).
SDL_Window* Window();
} // namespace core

namespace input
{
// Mouse, keyboard and text events; the loop handles window and quit events.
void HandleEvent(const SDL_Event& event);
// Forgets every state and stops reading text (at the end of the loop).
void Reset();
} // namespace input
