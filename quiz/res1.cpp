#include "res1.h"

namespace
{
// One language so far. Lines inside a text are separated by CR LF.
const char* const Texts[TextCount] = {
    "INFO:",
    "HIGH SCORES",
    "GAME OVER",
    "Enter your name: ",
    "Kavelune",
    "PLAY",
    "OPTIONS",
    "LEARN",
    "EXIT",
    "CLOSE",
    "",  // the information text comes with the title screen
    "New high score!",
    "SCORE:",
    "SOUND: ",
    "MUSIC: ",
    "Where you made mistakes (or ran out of time):",
    "TIME LEFT: ",
    "No high scores yet...",
    "LIVES:",
    " (Level ",
    "LEVEL: ",
    "LEVEL: ",
    "Correct is:",
    "You selected:",
    "REPLAY",
    "MENU",
};
}  // namespace

std::string TextFromTable(int32_t index, int32_t lang)
{
    if (lang != 0 || index < 1 || index > TextCount)
        return {};
    return Texts[index - 1];
}
