// The learn pages' voice recordings: a replaced recording is released, so
// paging and listening for long keeps one recording loaded.
#include <gtest/gtest.h>

#include "burmaclass.h"
#include "fake_engine.h"

namespace
{
// The checks read the fake's call log and its load and delete totals, so both the order within one
// listen and the balance over 100 listens are covered.
TEST(GameVoice, EveryReplacedVoiceIsReleasedAndStopVoiceStopsTheCurrentOne)
{
    FakeEngine engine;
    TBurmeseClass game;
    engine.ClearCalls();
    game.StopVoice();
    EXPECT_TRUE(engine.Calls.empty()) << "no voice yet: nothing to stop";

    // Listen on the pages with a recording, paging through them 100 times.
    std::vector<zglPSound> voices;
    for (int32_t listen = 0; listen < 100; ++listen)
    {
        // Saved before PlayVoice replaces it. It is null on the first pass only, when there is
        // nothing to stop or delete, so that pass skips the order check.
        const zglPSound previous = game.Voice;
        engine.ClearCalls();
        game.PlayVoice("voice/page" + std::to_string(3 + listen % 7) + ".ogg", 0.8f);
        ASSERT_NE(game.Voice, nullptr);
        ASSERT_NE(game.Voice, previous);
        voices.push_back(game.Voice);

        std::vector<std::string> ops;
        for (const FakeCall& call : engine.Calls)
            ops.push_back(call.Op);
        if (previous)
        {
            // Comparing the whole list also fixes its length, which is why Calls[0] and Calls[1]
            // can be read below.
            ASSERT_EQ(ops, (std::vector<std::string>{"snd_Stop", "snd_Del", "snd_LoadFromFile",
                                                     "snd_Play"}))
                << "listen " << listen;
            EXPECT_EQ(engine.Calls[0].Handle, previous) << "the old voice stops first";
            EXPECT_EQ(engine.Calls[1].Handle, previous) << "then is released";
        }
        const FakeCall& play = engine.Calls.back();
        EXPECT_EQ(play.Handle, game.Voice);
        EXPECT_FLOAT_EQ(play.Scale, 0.8f);
        EXPECT_EQ(play.Flags, 0u) << "a voice does not loop";
    }
    EXPECT_EQ(engine.LoadedSounds.size(), 100u);
    // The last listen is 99, and 3 + 99 % 7 = 4. The names run from page3 to page9.
    EXPECT_EQ(engine.LoadedSounds.back(), "voice/page4.ogg");
    EXPECT_EQ(engine.DeletedSounds, 99) << "all but the current voice released";

    engine.ClearCalls();
    game.StopVoice();
    ASSERT_EQ(engine.Calls.size(), 1u);
    EXPECT_EQ(engine.Calls[0].Op, "snd_Stop");
    EXPECT_EQ(engine.Calls[0].Handle, voices.back());
    EXPECT_EQ(game.Voice, voices.back()) << "stopped, kept for the next listen to release";
}
} // namespace
