/*
 * Runs a set of countdown timers, addressed by index, whose steps each have a duration in ticks.
 * Setup stores the durations, Start loads the first into Counter, and each Tick lowers it by one.
 * When a step runs out, Advance goes to the next step, starts over or finishes, reporting through
 * the optional callbacks. Value and ColorValue read the same counter to turn the time left into a
 * number or a colour.
 */
#include "xg_actmgr.h"

#include <cmath>

void TActionControlManager::SetCount(int32_t count)
{
    // Controls below the new count keep their state; a negative count empties the set.
    controls_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void TActionControlManager::Setup(int32_t index, int32_t duration, bool loop)
{
    SetupSteps(index, 0, {duration}, loop);
}

void TActionControlManager::SetupSteps(int32_t index, int32_t lastStep,
                                       std::initializer_list<int32_t> durations, bool loop)
{
    if (!Valid(index) || lastStep < 0)
        return;
    TActionControl& control = controls_[static_cast<size_t>(index)];
    control.Active = false;
    control.Step = 0;
    control.Counter = 0;
    // Durations left out stay 0 and surplus ones are dropped: lastStep 2 with {10, 20} gives 10,
    // 20, 0.
    control.Steps.assign(static_cast<size_t>(lastStep) + 1, 0);
    size_t i = 0;
    for (int32_t duration : durations)
    {
        if (i >= control.Steps.size())
            break;
        control.Steps[i++] = duration;
    }
    control.LastStep = lastStep;
    control.Loop = loop;
}

int32_t TActionControlManager::Duration(const TActionControl& control) const
{
    if (control.Step < 0 || static_cast<size_t>(control.Step) >= control.Steps.size())
        return 0;
    return control.Steps[static_cast<size_t>(control.Step)];
}

void TActionControlManager::Start(int32_t index, int32_t param)
{
    if (!Valid(index))
        return;
    TActionControl& control = controls_[static_cast<size_t>(index)];
    control.Step = 0;
    control.Param = param;
    RestartStep(index);
}

// Reloads the current step's full duration. Start and each move to a next step pass through here,
// so OnStart fires once per step, not once per run.
void TActionControlManager::RestartStep(int32_t index)
{
    if (!Valid(index))
        return;
    TActionControl& control = controls_[static_cast<size_t>(index)];
    control.Counter = Duration(control);
    control.Active = true;
    if (OnStart)
        OnStart(index);
}

// Step and Counter stay as they are, so Value still answers for a stopped control. OnStop fires
// even if the control was not active.
void TActionControlManager::Stop(int32_t index)
{
    if (!Valid(index))
        return;
    controls_[static_cast<size_t>(index)].Active = false;
    if (OnStop)
        OnStop(index);
}

void TActionControlManager::StopAll()
{
    for (int32_t i = 0; i < Count(); ++i)
        Stop(i);
}

void TActionControlManager::Tick(int32_t index)
{
    if (!Valid(index) || !controls_[static_cast<size_t>(index)].Active)
        return;
    TActionControl& control = controls_[static_cast<size_t>(index)];
    // A step of 0 ticks takes the else branch and ends on its first tick, just as a step of 1
    // does.
    if (control.Counter > 0)
    {
        if (--control.Counter == 0)
            Advance(index);
    }
    else
    {
        Advance(index);
    }
}

// The callbacks may start, stop or set up controls again, so the control is
// looked up afresh after each of them.
void TActionControlManager::Advance(int32_t index)
{
    TActionControl& control = controls_[static_cast<size_t>(index)];
    if (control.Step < control.LastStep)
    {
        const int32_t next = ++control.Step;
        if (OnStep)
            OnStep(index, next);
        RestartStep(index);
    }
    else if (control.Loop)
    {
        // A new round has param 0, whatever the first Start was given.
        Start(index, 0);
    }
    else
    {
        if (OnFinish)
            OnFinish(index);
        // OnFinish runs while the control still counts as active; OnStop follows it.
        Stop(index);
    }
}

void TActionControlManager::TickAll()
{
    for (int32_t i = 0; i < Count(); ++i)
        Tick(i);
}

bool TActionControlManager::IsActive(int32_t index) const
{
    return Valid(index) && controls_[static_cast<size_t>(index)].Active;
}

int32_t TActionControlManager::GetCounter(int32_t index) const
{
    return Valid(index) ? controls_[static_cast<size_t>(index)].Counter : 0;
}

void TActionControlManager::SetCounter(int32_t index, int32_t value)
{
    if (Valid(index))
        controls_[static_cast<size_t>(index)].Counter = value;
}

int32_t TActionControlManager::GetStep(int32_t index) const
{
    return Valid(index) ? controls_[static_cast<size_t>(index)].Step : -1;
}

int32_t TActionControlManager::GetParam(int32_t index) const
{
    return Valid(index) ? controls_[static_cast<size_t>(index)].Param : 0;
}

int32_t TActionControlManager::Value(int32_t index, int32_t a, int32_t b, bool reverse) const
{
    if (!Valid(index))
        return 0;
    const TActionControl& control = controls_[static_cast<size_t>(index)];
    return Interpolate(a, b, Duration(control), control.Counter, reverse);
}

uint32_t TActionControlManager::ColorValue(int32_t index, uint32_t color1, uint32_t color2) const
{
    // The weight climbs from 0 to 255 as the counter falls, so the colour goes from color1 to
    // color2. An invalid index or a zero duration gives color1.
    return MixColor(color1, color2, Value(index, 0, 255, true), 255);
}

// position is the time left, so the plain direction runs from b to a and reverse runs from a to b.
// With a 0, b 100, total 40 and position 10, delta is 25: plain gives 25, reverse 75. A zero total
// gives 0, not a or b.
int32_t TActionControlManager::Interpolate(int32_t a, int32_t b, int32_t total, int32_t position,
                                           bool reverse)
{
    if (total == 0)
        return 0;
    const double delta = (static_cast<double>(b) - a) / total * position;
    const double value = reverse ? b - delta : a + delta;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(value));
}

uint32_t TActionControlManager::MixColor(uint32_t color1, uint32_t color2, int32_t position,
                                         int32_t total)
{
    if (total <= 0)
        return 0;
    const float w1 = static_cast<float>(total - position) / static_cast<float>(total);
    const float w2 = static_cast<float>(position) / static_cast<float>(total);
    uint32_t result = 0;
    // Mixes the three low bytes one by one; the top byte of the result stays 0. Black and white at
    // 51 of 255 give 0x333333.
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const float byte1 = static_cast<float>((color1 >> shift) & 0xFF);
        const float byte2 = static_cast<float>((color2 >> shift) & 0xFF);
        const long mixed = std::lround(byte1 * w1 + byte2 * w2);
        result |= static_cast<uint32_t>(mixed & 0xFF) << shift;
    }
    return result;
}
