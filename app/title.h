// The title screen and the frame loop: the 16-ms update that routes every
// click and key (OnUpdate), the draw handler (OnDraw), and the title screen's
// own state: the drifting syllables, the heading pulse and the learn page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Button indexes: the order in which the shell adds them (assets.cpp).
enum : int32_t // MenuButtons, the title screen's
{
    btnPlay = 0,
    btnOptions = 1,
    btnLearn = 2,
    btnExit = 3,
};
enum : int32_t // LearnButtons
{
    btnPrevious = 0,
    btnNext = 1,
    btnClose = 2,
    btnListen = 3,
};
enum : int32_t // GameOverButtons
{
    btnReplay = 0,
    btnMenu = 1,
};

constexpr int32_t FloaterCount = 10;
constexpr uint8_t LastLearnPage = 16;

// A Burmese syllable drifting right to left across the title screen.
struct TFloatingSyllable
{
    int32_t X = 0;         // logical pixels; 1 to the left each update
    int32_t Y = 0;         // middle of the wave
    int32_t Phase = 0;     // added to X / 30 under the sine, radians
    int32_t Amplitude = 0; // height of the wave, logical pixels
    std::string Text;      // one syllable, Burmese font code
};

// Title-screen state. Floaters are numbered 1..FloaterCount as in
// RespawnFloater; Floaters[i - 1] is floater i.
extern std::array<TFloatingSyllable, FloaterCount> Floaters;
extern int32_t Pulse;     // heading colour, 128..255 after the first title frame
extern uint8_t LearnPage; // the learn page shown, 0..LastLearnPage

// New start values for floater index (1..FloaterCount) beyond the right edge;
// any other index does nothing.
void RespawnFloater(int32_t index);
// Back to the state before the first frame: pulse 0, learn page 0.
void ResetTitleState();
