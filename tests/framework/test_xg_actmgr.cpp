// The bank of tick-driven countdowns: steps, loops, callbacks, interpolation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xg_actmgr.h"

namespace
{
// Records every callback as a short line, e.g. "start 0", "step 0 1".
struct Recorder
{
    TActionControlManager bank;
    std::vector<std::string> events;

    Recorder()
    {
        bank.OnStart = [this](int32_t i) { events.push_back("start " + std::to_string(i)); };
        bank.OnStop = [this](int32_t i) { events.push_back("stop " + std::to_string(i)); };
        bank.OnFinish = [this](int32_t i) {
            events.push_back("finish " + std::to_string(i) +
                             (bank.IsActive(i) ? " active" : " idle"));
        };
        bank.OnStep = [this](int32_t i, int32_t s)
        { events.push_back("step " + std::to_string(i) + " " + std::to_string(s)); };
    }
};

using Events = std::vector<std::string>;
} // namespace

TEST(ActionControls, OneStepControlRunsItsTicksThenFinishesWhileStillActive)
{
    Recorder r;
    r.bank.SetCount(1);
    r.bank.Setup(0, 16);
    EXPECT_TRUE(r.events.empty()) << "Setup calls no callback";
    r.bank.Start(0, 7);
    EXPECT_EQ(r.events, Events{"start 0"});
    EXPECT_EQ(r.bank.GetParam(0), 7);
    for (int tick = 1; tick <= 15; ++tick)
    {
        r.bank.TickAll();
        EXPECT_TRUE(r.bank.IsActive(0)) << "after tick " << tick;
    }
    r.events.clear();
    r.bank.TickAll();
    EXPECT_EQ(r.events, (Events{"finish 0 active", "stop 0"}));
    EXPECT_FALSE(r.bank.IsActive(0));
    r.events.clear();
    r.bank.TickAll();
    EXPECT_TRUE(r.events.empty()) << "an idle control is left alone";
}

TEST(ActionControls, StepsAdvanceWithOnStepThenOnStartAndZeroStepsLastOneTick)
{
    Recorder r;
    r.bank.SetCount(2);
    // Last step 3 with only two durations: steps 2 and 3 last 0 ticks.
    r.bank.SetupSteps(1, 3, {2, 1});
    r.bank.Start(1, 0);
    const int stepAfterTick[] = {0, 1, 2, 3}; // ticks 1 to 4
    for (int tick = 0; tick < 4; ++tick)
    {
        r.bank.Tick(1);
        EXPECT_EQ(r.bank.GetStep(1), stepAfterTick[tick]) << "after tick " << tick + 1;
    }
    EXPECT_EQ(r.events, (Events{"start 1", "step 1 1", "start 1", "step 1 2", "start 1", "step 1 3",
                                "start 1"}));
    r.bank.Tick(1);
    EXPECT_FALSE(r.bank.IsActive(1)) << "the last zero-length step lasts one tick";
    EXPECT_EQ(r.bank.GetStep(1), 3) << "the step is kept after stopping";
    EXPECT_FALSE(r.bank.IsActive(0)) << "the other control never ran";
}

TEST(ActionControls, TheQuizIntroLasts38PlusEightTicksPerChoice)
{
    for (int32_t choices : {4, 7})
    {
        TActionControlManager bank;
        bank.SetCount(1);
        bank.SetupSteps(0, choices, {38, 8, 8, 8, 8, 8, 8, 8});
        bank.Start(0, 0);
        int ticks = 0;
        while (bank.IsActive(0) && ticks < 1000)
        {
            bank.TickAll();
            ++ticks;
        }
        EXPECT_EQ(ticks, 38 + 8 * choices) << choices << " choices";
    }
}

TEST(ActionControls, LoopingControlWrapsWithParamZeroAndNeverFinishes)
{
    Recorder r;
    r.bank.SetCount(1);
    r.bank.Setup(0, 3, true);
    r.bank.Start(0, 42);
    for (int tick = 0; tick < 30; ++tick)
        r.bank.TickAll();
    EXPECT_TRUE(r.bank.IsActive(0));
    EXPECT_EQ(r.bank.GetParam(0), 0) << "a wrap starts over with Param 0";
    int starts = 0;
    for (const std::string& e : r.events)
    {
        EXPECT_TRUE(e == "start 0") << "unexpected " << e;
        starts += e == "start 0";
    }
    EXPECT_EQ(starts, 11) << "the first start and one a wrap every 3 ticks";
}

TEST(ActionControls, RestartingARunningControlBeginsAtStepZero)
{
    Recorder r;
    r.bank.SetCount(1);
    r.bank.SetupSteps(0, 2, {5, 5, 5});
    r.bank.Start(0, 0);
    for (int tick = 0; tick < 7; ++tick)
        r.bank.TickAll();
    ASSERT_EQ(r.bank.GetStep(0), 1);
    r.events.clear();
    r.bank.Start(0, 3);
    EXPECT_EQ(r.events, Events{"start 0"});
    EXPECT_EQ(r.bank.GetStep(0), 0);
    EXPECT_EQ(r.bank.GetCounter(0), 5);
    r.events.clear();
    r.bank.Stop(0);
    r.bank.Stop(0);
    EXPECT_EQ(r.events, (Events{"stop 0", "stop 0"})) << "Stop calls OnStop even when idle";
}

TEST(ActionControls, BadIndexesAreIgnoredAndAnswerNeutrally)
{
    Recorder r;
    r.bank.SetCount(1);
    r.bank.Setup(0, 4);
    for (int32_t bad : {-1, 1, 100})
    {
        r.bank.Start(bad, 1);
        r.bank.Setup(bad, 3);
        r.bank.Stop(bad);
        r.bank.Tick(bad);
        r.bank.SetCounter(bad, 9);
        EXPECT_FALSE(r.bank.IsActive(bad));
        EXPECT_EQ(r.bank.GetStep(bad), -1);
        EXPECT_EQ(r.bank.GetCounter(bad), 0);
        EXPECT_EQ(r.bank.Value(bad, 0, 100, true), 0);
    }
    EXPECT_TRUE(r.events.empty());
    r.bank.SetCount(-3);
    EXPECT_EQ(r.bank.Count(), 0);
}

TEST(ActionControls, CallbacksMayStartOtherControlsFromInsideATick)
{
    // The quiz starts the game-over sequence from a flash's finish.
    TActionControlManager bank;
    bank.SetCount(2);
    bank.Setup(0, 1);
    bank.Setup(1, 2);
    bank.OnFinish = [&bank](int32_t i)
    {
        if (i == 0)
            bank.Start(1, 5);
    };
    bank.Start(0, 0);
    bank.TickAll(); // control 0 finishes and starts 1, which the same pass then ticks
    EXPECT_FALSE(bank.IsActive(0));
    EXPECT_TRUE(bank.IsActive(1));
    EXPECT_EQ(bank.GetCounter(1), 1);
    EXPECT_EQ(bank.GetParam(1), 5);
}

TEST(ActionControls, ValueInterpolatesAlongTheStep)
{
    TActionControlManager bank;
    bank.SetCount(1);
    bank.Setup(0, 16);
    bank.Start(0, 0);
    struct Case
    {
        int ticks;
        int32_t reverse, plain;
    };
    const Case cases[] = {{0, 0, 100}, {4, 25, 75}, {8, 50, 50}, {15, 94, 6}};
    int done = 0;
    for (const Case& c : cases)
    {
        for (; done < c.ticks; ++done)
            bank.TickAll();
        EXPECT_EQ(bank.Value(0, 0, 100, true), c.reverse) << "reverse after " << c.ticks;
        EXPECT_EQ(bank.Value(0, 0, 100, false), c.plain) << "plain after " << c.ticks;
    }
}

TEST(ActionControls, InterpolateAndMixColorEdges)
{
    EXPECT_EQ(TActionControlManager::Interpolate(0, 100, 0, 5, false), 0) << "zero total";
    // Halves round to even: 0 + 5/2 * 1 = 2.5 -> 2, and 1.5 -> 2.
    EXPECT_EQ(TActionControlManager::Interpolate(0, 5, 2, 1, false), 2);
    EXPECT_EQ(TActionControlManager::Interpolate(0, 3, 2, 1, false), 2);
    EXPECT_EQ(TActionControlManager::Interpolate(10, -10, 4, 1, true), -5);

    EXPECT_EQ(TActionControlManager::MixColor(0xFF0000, 0x3080C0, 0, 255), 0xFF0000u);
    EXPECT_EQ(TActionControlManager::MixColor(0xFF0000, 0x3080C0, 255, 255), 0x3080C0u);
    EXPECT_EQ(TActionControlManager::MixColor(0x12345678, 0, 0, 10), 0x345678u)
        << "the top byte is dropped";
    EXPECT_EQ(TActionControlManager::MixColor(0xFFFFFF, 0xFFFFFF, 3, 0), 0u) << "zero total";
    // Halfway: each byte mixes on its own, no carry between bytes.
    EXPECT_EQ(TActionControlManager::MixColor(0x00FF00, 0xFF00FF, 128, 255), 0x807F80u);
}

TEST(ActionControls, ColorValueFadesFromTheFirstColourToTheSecond)
{
    TActionControlManager bank;
    bank.SetCount(1);
    bank.Setup(0, 80);
    bank.Start(0, 0);
    EXPECT_EQ(bank.ColorValue(0, 0x00FF00, 0x3080C0), 0x00FF00u) << "at the start";
    for (int i = 0; i < 40; ++i)
        bank.TickAll();
    // Value 128 of 255: the green byte 255*127/255 + 128*128/255.
    EXPECT_EQ(bank.ColorValue(0, 0x00FF00, 0x3080C0), 0x18BF60u) << "halfway";
    for (int i = 0; i < 39; ++i)
        bank.TickAll();
    EXPECT_EQ(bank.ColorValue(0, 0x00FF00, 0x3080C0), 0x2F81BEu) << "on the last tick";
}
