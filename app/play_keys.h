// Keyboard play: the keys that stand for the mouse on the title and quiz
// screens. Read during the 16-ms update, before the engine's key state is
// cleared at its end.
#pragma once

#include <cstdint>

// The choice slot (0..count - 1) whose digit was pressed on the top row or
// the keypad (1 is the leftmost box), or -1. With several, the lowest wins.
int32_t PressedChoiceSlot(int32_t count);
// Enter (either one) or Space: PLAY on the title screen, REPLAY after a game.
bool ConfirmPressed();
