// Engine sound over SDL2_mixer (OGG Vorbis, WAV). Short sounds are decoded
// into memory once and played on mixer channels from one shared pool, at
// most `sources` instances of a sound at a time. Long ones (the music) are
// streamed from their file instead: no wait for decoding at load and no
// megabytes of samples in memory, at the price of one instance, and one
// streamed sound at a time (a second one replaces the first).
//
// Without a sound device (none there, or a driver that fails to open) every
// operation stays silent: loading still hands out a handle for a readable
// file, playing returns 0 and stopping does nothing.
#include "engine_internal.h"
#include "handles.h"
#include "zgl_exports.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

struct zglTSound
{
    std::shared_ptr<Mix_Chunk> Chunk; // decoded in memory, or
    std::shared_ptr<Mix_Music> Music; // streamed; neither: silent (no device when loaded)
    uint32_t Sources = 1;             // instances that may play at once (streamed: 1)
};

namespace
{
constexpr int FirstChannels = 32;
constexpr int ChannelGrowth = 32;
constexpr int MaxChannels = 256;
// Files larger than this (some 20 s of OGG Vorbis) are streamed.
constexpr off_t StreamFromBytes = 256 * 1024;

// One mixer channel, as we last used it. A channel whose Owner is set but
// that the mixer no longer plays has finished on its own.
struct Channel
{
    zglPSound Owner = nullptr;
    int32_t Id = 0;
    uint64_t Started = 0; // order of the plays, for stealing the oldest
    bool Loop = false;
};

bool g_audioSubsystem = false; // we started SDL's audio
bool g_mixerOpen = false;
std::vector<Channel> g_channels;
HandleRegistry<zglTSound> g_sounds;
// Decoded sounds by file, so that loading the same file again (a voice played
// many times) costs no more memory; streams likewise (only one plays anyway).
std::unordered_map<std::string, std::shared_ptr<Mix_Chunk>> g_decoded;
std::unordered_map<std::string, std::shared_ptr<Mix_Music>> g_streams;
// The streamed sound playing (or last started), and its instance id.
zglPSound g_streamOwner = nullptr;
int32_t g_streamId = 0;
int32_t g_nextId = 1;
uint64_t g_plays = 0;

bool Known(zglPSound sound)
{
    return g_sounds.Find(sound) != nullptr;
}

bool Busy(int channel)
{
    return g_channels[channel].Owner && Mix_Playing(channel);
}

void Halt(int channel)
{
    Mix_HaltChannel(channel);
    g_channels[channel] = Channel();
}

// A channel to play `sound` on: the oldest instance of the sound when it
// already plays `Sources` times, else a free channel, growing the pool when
// needed, else the oldest effect that does not loop. -1 when none.
int PickChannel(zglPSound sound)
{
    int count = 0;
    int oldestOwn = -1;
    int freeChannel = -1;
    int oldestEffect = -1;
    for (int c = 0; c < static_cast<int>(g_channels.size()); ++c)
    {
        if (!Busy(c))
        {
            if (freeChannel < 0)
                freeChannel = c;
            continue;
        }
        const Channel& ch = g_channels[c];
        if (ch.Owner == sound)
        {
            ++count;
            if (oldestOwn < 0 || ch.Started < g_channels[oldestOwn].Started)
                oldestOwn = c;
        }
        if (!ch.Loop && (oldestEffect < 0 || ch.Started < g_channels[oldestEffect].Started))
            oldestEffect = c;
    }
    if (count >= static_cast<int>(sound->Sources))
        return oldestOwn;
    if (freeChannel >= 0)
        return freeChannel;
    const int have = static_cast<int>(g_channels.size());
    if (have < MaxChannels)
    {
        const int want = std::min(MaxChannels, have + ChannelGrowth);
        if (Mix_AllocateChannels(want) == want)
        {
            g_channels.resize(want);
            return have;
        }
    }
    return oldestEffect;
}

std::string CacheKey(const char* fileName)
{
    char* real = realpath(fileName, nullptr);
    std::string key = real ? real : fileName;
    std::free(real);
    return key;
}

// Size in bytes of a readable regular file; -1 otherwise.
off_t ReadableSize(const char* fileName)
{
    struct stat info;
    if (stat(fileName, &info) != 0 || !S_ISREG(info.st_mode) || access(fileName, R_OK) != 0)
        return -1;
    return info.st_size;
}

bool StreamPlaying(zglPSound sound)
{
    return sound && g_streamOwner == sound && Mix_PlayingMusic();
}

void HaltStream()
{
    Mix_HaltMusic();
    g_streamOwner = nullptr;
    g_streamId = 0;
}

int32_t NextId()
{
    const int32_t id = g_nextId;
    g_nextId = g_nextId == INT32_MAX ? 1 : g_nextId + 1;
    return id;
}

// What the cache holds for key, or what load makes of the file, kept there
// for the next load of it. Null (and nothing cached) when it does not load.
template <class T, class Load, class Free>
std::shared_ptr<T> LoadOrReuse(std::unordered_map<std::string, std::shared_ptr<T>>& cache,
                               const std::string& key, const char* fileName, Load load, Free free)
{
    std::shared_ptr<T>& cached = cache[key];
    if (!cached)
    {
        T* loaded = load(fileName);
        if (!loaded)
        {
            cache.erase(key);
            return nullptr;
        }
        cached.reset(loaded, free);
    }
    return cached;
}

// Mix_LoadWAV is a macro in some SDL_mixer versions: a function to pass around.
Mix_Chunk* LoadWav(const char* fileName)
{
    return Mix_LoadWAV(fileName);
}

zglPSound NewSound(std::shared_ptr<Mix_Chunk> chunk, std::shared_ptr<Mix_Music> music,
                   uint32_t sources)
{
    auto sound = std::make_unique<zglTSound>();
    sound->Chunk = std::move(chunk);
    sound->Music = std::move(music);
    sound->Sources = sources > 0 && !sound->Music ? sources : 1;
    return g_sounds.Add(std::move(sound));
}
} // namespace

void snd_Init(void)
{
    if (g_mixerOpen)
        return;
    if (!g_audioSubsystem)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return; // no driver: silent
        g_audioSubsystem = true;
    }
    Mix_Init(MIX_INIT_OGG); // the OGG Vorbis decoder
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_audioSubsystem = false;
        return;
    }
    g_mixerOpen = true;
    const int channels = Mix_AllocateChannels(FirstChannels);
    g_channels.assign(channels > 0 ? channels : 0, Channel());
}

zglPSound snd_LoadFromFile(const char* fileName, uint32_t sourceCount)
{
    if (!fileName || !*fileName)
        return nullptr;
    const off_t size = ReadableSize(fileName);
    if (size < 0)
        return nullptr;
    if (!g_mixerOpen)
        return NewSound(nullptr, nullptr, sourceCount);

    const std::string key = CacheKey(fileName);
    if (size > StreamFromBytes)
    {
        std::shared_ptr<Mix_Music> music =
            LoadOrReuse(g_streams, key, fileName, Mix_LoadMUS, Mix_FreeMusic);
        return music ? NewSound(nullptr, music, sourceCount) : nullptr;
    }
    std::shared_ptr<Mix_Chunk> chunk =
        LoadOrReuse(g_decoded, key, fileName, LoadWav, Mix_FreeChunk);
    return chunk ? NewSound(chunk, nullptr, sourceCount) : nullptr;
}

int32_t snd_Play(zglPSound sound, bool loop, float x, float y, float z, float volume)
{
    (void)x, (void)y, (void)z; // one listener at the origin: no placement
    if (!g_mixerOpen || !Known(sound) || (!sound->Chunk && !sound->Music))
        return 0;
    if (!(volume >= 0.0f)) // -1 (or NaN): the default, full volume
        volume = 1.0f;
    if (volume > 1.0f)
        volume = 1.0f;
    const int mixVolume = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));

    if (sound->Music)
    {
        HaltStream();
        Mix_VolumeMusic(mixVolume);
        if (Mix_PlayMusic(sound->Music.get(), loop ? -1 : 1) != 0)
            return 0;
        g_streamOwner = sound;
        g_streamId = NextId();
        return g_streamId;
    }

    const int channel = PickChannel(sound);
    if (channel < 0)
        return 0;
    if (g_channels[channel].Owner)
        Halt(channel);
    Mix_Volume(channel, mixVolume);
    if (Mix_PlayChannel(channel, sound->Chunk.get(), loop ? -1 : 0) != channel)
        return 0;
    const int32_t id = NextId();
    g_channels[channel] = Channel{sound, id, ++g_plays, loop};
    return id;
}

void snd_Stop(zglPSound sound, int32_t id)
{
    if (!g_mixerOpen || !Known(sound))
        return;
    if (g_streamOwner == sound && (id == 0 || id == g_streamId))
        HaltStream();
    for (int c = 0; c < static_cast<int>(g_channels.size()); ++c)
        if (g_channels[c].Owner == sound && (id == 0 || g_channels[c].Id == id))
            Halt(c);
}

void snd_Del(zglPSound* sound)
{
    if (!sound || !Known(*sound))
    {
        if (sound)
            *sound = nullptr;
        return;
    }
    const zglPSound handle = *sound;
    *sound = nullptr;
    if (g_mixerOpen)
    {
        if (g_streamOwner == handle)
            HaltStream();
        for (int c = 0; c < static_cast<int>(g_channels.size()); ++c)
            if (g_channels[c].Owner == handle)
                Halt(c);
    }
    // The decoded samples stay cached by file for the next load of that file.
    g_sounds.Remove(handle);
}

namespace audio
{
void Shutdown()
{
    if (g_mixerOpen)
    {
        Mix_HaltChannel(-1);
        HaltStream();
    }
    g_channels.clear();
    g_sounds.Clear();
    // The last owners of the chunks and streams: freed before the device closes.
    g_decoded.clear();
    g_streams.clear();
    if (g_mixerOpen)
    {
        Mix_CloseAudio();
        Mix_Quit(); // also the decoders loaded on demand
        g_mixerOpen = false;
    }
    if (g_audioSubsystem)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_audioSubsystem = false;
    }
}

bool DeviceOpen()
{
    return g_mixerOpen;
}

int32_t PlayingInstances(zglPSound sound)
{
    if (!g_mixerOpen || !Known(sound))
        return 0;
    int32_t count = StreamPlaying(sound) ? 1 : 0;
    for (int c = 0; c < static_cast<int>(g_channels.size()); ++c)
        if (g_channels[c].Owner == sound && Busy(c))
            ++count;
    return count;
}

int32_t SoundHandles()
{
    return static_cast<int32_t>(g_sounds.Count());
}

int32_t Channels()
{
    return static_cast<int32_t>(g_channels.size());
}
} // namespace audio
