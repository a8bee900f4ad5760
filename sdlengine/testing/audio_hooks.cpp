// Engine library, tests' build only: the hooks of audio_testing.h, a look at
// the mixer's state.
#include "audio_testing.h"
#include "engine_internal.h"

bool zgl_testing_AudioOpen(void)
{
    return audio::DeviceOpen();
}

int32_t zgl_testing_SoundInstances(zglPSound sound)
{
    return audio::PlayingInstances(sound);
}

int32_t zgl_testing_SoundHandles(void)
{
    return audio::SoundHandles();
}

int32_t zgl_testing_AudioChannels(void)
{
    return audio::Channels();
}

void zgl_testing_AudioShutdown(void)
{
    audio::Shutdown();
}
