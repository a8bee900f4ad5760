// Bank of numbered tick-driven countdowns ("action controls") behind every
// timed effect: the quiz's round intro and answer flashes, the panels'
// opening and closing. The owner ticks its bank once per 16-ms update.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// One countdown running through a list of steps, each lasting some ticks.
struct TActionControl
{
    int32_t Counter = 0;        // ticks left in the current step
    std::vector<int32_t> Steps; // duration of each step, in ticks
    int32_t Step = 0;           // current step, 0-based
    int32_t LastStep = 0;       // Steps has LastStep + 1 entries
    bool Active = false;
    bool Loop = false; // after the last step start again at step 0
    int32_t Param = 0; // given to Start; 0 again when a loop starts over
};

class TActionControlManager
{
  public:
    // Callbacks, each unset until the owner assigns it.
    std::function<void(int32_t index)> OnStart;              // a step has begun (the first one too)
    std::function<void(int32_t index)> OnStop;               // stopped, also after finishing
    std::function<void(int32_t index)> OnFinish;             // a non-looping control ran out
    std::function<void(int32_t index, int32_t step)> OnStep; // moved on to the next step

    // Every operation taking an index ignores a bad one (or answers neutrally).
    void SetCount(int32_t count); // new controls are idle with no steps
    int32_t Count() const { return static_cast<int32_t>(controls_.size()); }
    // A one-step countdown of duration ticks; idle afterwards, no callback.
    void Setup(int32_t index, int32_t duration, bool loop = false);
    // Steps 0..lastStep from durations; steps beyond the list last 0 ticks.
    void SetupSteps(int32_t index, int32_t lastStep, std::initializer_list<int32_t> durations,
                    bool loop = false);
    void Start(int32_t index, int32_t param); // from step 0, also when running
    void RestartStep(int32_t index);          // the current step from its beginning
    void Stop(int32_t index);                 // calls OnStop even when idle
    void StopAll();
    void Tick(int32_t index);
    void TickAll();

    bool IsActive(int32_t index) const;      // false for a bad index
    int32_t GetCounter(int32_t index) const; // 0 for a bad index
    void SetCounter(int32_t index, int32_t value);
    int32_t GetStep(int32_t index) const;  // -1 for a bad index
    int32_t GetParam(int32_t index) const; // 0 for a bad index
    // Interpolated along the current step: b moving to a, or a to b when reverse.
    int32_t Value(int32_t index, int32_t a, int32_t b, bool reverse) const;
    // color1 when the current step starts, fading to color2 at its end.
    uint32_t ColorValue(int32_t index, uint32_t color1, uint32_t color2) const;

    // a + (b - a) / total * position (reverse: b - ...), rounded half to even; 0 when total is 0.
    static int32_t Interpolate(int32_t a, int32_t b, int32_t total, int32_t position, bool reverse);
    // Byte-wise mix of two 0xRRGGBB colours, weight position / total on color2; 0 when total <= 0.
    static uint32_t MixColor(uint32_t color1, uint32_t color2, int32_t position, int32_t total);

  private:
    bool Valid(int32_t index) const { return index >= 0 && index < Count(); }
    int32_t Duration(const TActionControl& control) const;
    void Advance(int32_t index);

    std::vector<TActionControl> controls_;
};
