// The engine's sound on SDL's dummy audio driver (it mixes in real time into
// nothing), and without any sound device at all.
#include "audio_testing.h"
#include "temp_folder.h"
#include "zgl_exports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace
{
// One second of a 440 Hz tone, OGG Vorbis.
const std::string Tone =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures/tone.ogg").string();

// Sets an environment variable for the lifetime of the object.
class ScopedEnv
{
  public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        if (old)
            old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (hadOld_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

  private:
    std::string name_, old_;
    bool hadOld_ = false;
};

// A WAV file of `seconds` of a quiet 44.1 kHz stereo tone.
void WriteWav(const std::string& path, double seconds)
{
    const uint32_t frames = static_cast<uint32_t>(seconds * 44100);
    const uint32_t dataBytes = frames * 4;
    std::string wav;
    auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav += "RIFF";
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(2), u32(44100), u32(44100 * 4), u16(4), u16(16);
    wav += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i)
    {
        const auto v = static_cast<int16_t>(2000 * std::sin(i * 2 * M_PI * 220 / 44100));
        u16(static_cast<uint16_t>(v)), u16(static_cast<uint16_t>(v));
    }
    WriteFile(path, wav);
}

class Sound : public ::testing::Test
{
  protected:
    // Never a real device: tests make no noise and need no sound card.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};

    void SetUp() override
    {
        snd_Init();
        ASSERT_TRUE(zgl_testing_AudioOpen()) << "the dummy driver opens";
    }
    void TearDown() override { zgl_testing_AudioShutdown(); }

    // Waits until the sound has no instance left, at most `seconds`.
    static bool WaitUntilSilent(zglPSound sound, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (zgl_testing_SoundInstances(sound) > 0)
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    zglPSound Load(uint32_t sources = 8)
    {
        zglPSound sound = snd_LoadFromFile(Tone.c_str(), sources);
        EXPECT_NE(sound, nullptr) << Tone;
        return sound;
    }
};

TEST_F(Sound, PlaysUpToItsSourcesWithDistinctIds)
{
    zglPSound sound = Load(8);
    std::set<int32_t> ids;
    for (int i = 0; i < 10; ++i)
    {
        const int32_t id = snd_Play(sound, false, 0, 0, 0, -1);
        EXPECT_GT(id, 0) << "play " << i;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 10u) << "every play is a new instance";
    EXPECT_EQ(zgl_testing_SoundInstances(sound), 8) << "the oldest instances make way";

    zglPSound single = Load(0); // no sources given: one at a time
    EXPECT_GT(snd_Play(single, false, 0, 0, 0, -1), 0);
    EXPECT_GT(snd_Play(single, false, 0, 0, 0, -1), 0);
    EXPECT_EQ(zgl_testing_SoundInstances(single), 1);
}

TEST_F(Sound, StopsOneInstanceOrAllOfOneSound)
{
    zglPSound music = Load();
    zglPSound effect = Load();
    ASSERT_NE(music, effect) << "the same file loaded twice gives two sounds";
    const int32_t musicId = snd_Play(music, true, 0, 0, 0, 0.75f);
    const int32_t first = snd_Play(effect, false, 0, 0, 0, -1);
    const int32_t second = snd_Play(effect, false, 0, 0, 0, -1);
    ASSERT_EQ(zgl_testing_SoundInstances(effect), 2);

    snd_Stop(effect, first);
    EXPECT_EQ(zgl_testing_SoundInstances(effect), 1) << "only the instance with that id";
    snd_Stop(effect, musicId);
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1) << "an id of another sound stops nothing";
    EXPECT_EQ(zgl_testing_SoundInstances(effect), 1);
    snd_Stop(effect, first); // already stopped
    EXPECT_EQ(zgl_testing_SoundInstances(effect), 1);

    snd_Play(effect, false, 0, 0, 0, -1);
    snd_Stop(effect, 0);
    EXPECT_EQ(zgl_testing_SoundInstances(effect), 0) << "id 0 stops every instance";
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1) << "the music goes on";
    (void)second;
}

TEST_F(Sound, LoopedSoundOutlastsItsLengthWhileEffectsEnd)
{
    zglPSound music = Load();
    zglPSound effect = Load();
    ASSERT_GT(snd_Play(music, true, 0, 0, 0, 0.75f), 0);
    ASSERT_GT(snd_Play(effect, false, 0, 0, 0, -1), 0);
    EXPECT_TRUE(WaitUntilSilent(effect, 10.0)) << "a one-second effect ends on its own";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1) << "the loop plays on";
    // A finished instance frees its place: the effect plays again.
    EXPECT_GT(snd_Play(effect, false, 0, 0, 0, -1), 0);
    EXPECT_EQ(zgl_testing_SoundInstances(effect), 1);
}

TEST_F(Sound, ManySoundsPlayTogether)
{
    // Seven slots of eight sources, as the game loads them, plus a looping music.
    zglPSound music = Load();
    ASSERT_GT(snd_Play(music, true, 0, 0, 0, 0.75f), 0);
    std::vector<zglPSound> effects;
    for (int s = 0; s < 6; ++s)
    {
        effects.push_back(Load());
        for (int i = 0; i < 8; ++i)
            EXPECT_GT(snd_Play(effects.back(), false, 0, 0, 0, -1), 0);
    }
    EXPECT_GE(zgl_testing_AudioChannels(), 49);
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1);
    for (zglPSound e : effects)
        EXPECT_EQ(zgl_testing_SoundInstances(e), 8);
}

TEST_F(Sound, LongSoundsStreamBesideTheEffects)
{
    // 1.5 s of stereo, over 256 KB: streamed from its file rather than decoded.
    TempFolder folder;
    const std::string file = folder.File("music.wav");
    WriteWav(file, 1.5);
    zglPSound music = snd_LoadFromFile(file.c_str(), 8);
    ASSERT_NE(music, nullptr);
    zglPSound again = snd_LoadFromFile(file.c_str(), 8);
    zglPSound effect = Load();

    const int32_t first = snd_Play(music, true, 0, 0, 0, 0.75f);
    EXPECT_GT(first, 0);
    const int32_t restart = snd_Play(music, true, 0, 0, 0, 0.75f);
    EXPECT_GT(restart, 0);
    EXPECT_NE(restart, first);
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1) << "a stream plays once at a time";
    for (int i = 0; i < 8; ++i)
        EXPECT_GT(snd_Play(effect, false, 0, 0, 0, -1), 0);
    EXPECT_EQ(zgl_testing_SoundInstances(effect), 8);
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1) << "effects play over the music";

    snd_Stop(music, first);
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1) << "the id of a replaced instance";
    snd_Stop(again, 0);
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1) << "another handle of the same file";
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(zgl_testing_SoundInstances(music), 1) << "the stream loops past its end";
    snd_Stop(effect, 0);
    snd_Stop(music, 0);
    EXPECT_EQ(zgl_testing_SoundInstances(music), 0);
}

TEST_F(Sound, OddVolumesAndBadInputAreHarmless)
{
    zglPSound sound = Load();
    for (const float volume : {-1.0f, 0.0f, 0.5f, 1.0f, 7.0f, -30.0f, NAN, INFINITY})
        EXPECT_GT(snd_Play(sound, false, 1e9f, -1e9f, NAN, volume), 0) << "volume " << volume;
    snd_Stop(sound, 0);

    TempFolder folder;
    const std::string junk = folder.File("junk.ogg");
    WriteFile(junk, "OggS but not really a sound file at all");
    EXPECT_EQ(snd_LoadFromFile(junk.c_str(), 8), nullptr);
    EXPECT_EQ(snd_LoadFromFile(folder.File("absent.ogg").c_str(), 8), nullptr);
    EXPECT_EQ(snd_LoadFromFile(folder.Path.c_str(), 8), nullptr) << "a folder";
    EXPECT_EQ(snd_LoadFromFile(nullptr, 8), nullptr);
    EXPECT_EQ(snd_Play(nullptr, true, 0, 0, 0, -1), 0);
    snd_Stop(nullptr, 0);
    snd_Stop(nullptr, 5);
    snd_Init(); // a second time: nothing changes
    EXPECT_TRUE(zgl_testing_AudioOpen());
    EXPECT_GT(snd_Play(sound, false, 0, 0, 0, -1), 0) << "sounds survive a repeated init";
}

TEST_F(Sound, DeletingStopsTheSoundAndFreesItsHandle)
{
    zglPSound kept = Load();
    const int32_t handles = zgl_testing_SoundHandles();
    // A voice replaced again and again: each load is released before the next.
    for (int i = 0; i < 200; ++i)
    {
        zglPSound voice = Load();
        ASSERT_GT(snd_Play(voice, true, 0, 0, 0, 0.8f), 0);
        snd_Del(&voice);
        EXPECT_EQ(voice, nullptr);
    }
    EXPECT_EQ(zgl_testing_SoundHandles(), handles) << "no handle left behind";

    zglPSound playing = Load();
    ASSERT_GT(snd_Play(playing, true, 0, 0, 0, -1), 0);
    zglPSound stale = playing;
    snd_Del(&playing);
    EXPECT_EQ(zgl_testing_SoundInstances(stale), 0) << "a deleted sound stops";
    EXPECT_EQ(snd_Play(stale, false, 0, 0, 0, -1), 0) << "its old handle is unknown";
    snd_Del(&stale); // an unknown handle: only cleared
    EXPECT_EQ(stale, nullptr);
    snd_Del(nullptr);
    EXPECT_GT(snd_Play(kept, false, 0, 0, 0, -1), 0) << "other sounds of the same file play on";
}

TEST(SoundWithoutDevice, EveryOperationIsSilentAndHarmless)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    snd_Init();
    EXPECT_FALSE(zgl_testing_AudioOpen());
    zglPSound sound = snd_LoadFromFile(Tone.c_str(), 8);
    EXPECT_NE(sound, nullptr) << "a readable file still gives a handle";
    EXPECT_EQ(snd_LoadFromFile("/no/such/file.ogg", 8), nullptr);
    EXPECT_EQ(snd_Play(sound, true, 0, 0, 0, -1), 0) << "nothing plays";
    EXPECT_EQ(snd_Play(sound, false, 0, 0, 0, 0.5f), 0);
    snd_Stop(sound, 0);
    snd_Stop(sound, 1);
    EXPECT_EQ(zgl_testing_SoundInstances(sound), 0);
    snd_Del(&sound);
    EXPECT_EQ(sound, nullptr);
    zgl_testing_AudioShutdown();
    zgl_testing_AudioShutdown(); // twice is fine
}
} // namespace
