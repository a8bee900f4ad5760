// Engine library, for its tests only: a look at the mixer's state, and the
// sound module's shutdown without running the loop.
#pragma once

#include "zgl_exports.h"

// True while a sound device is open (snd_Init succeeded).
ZGL_EXPORT bool zgl_testing_AudioOpen(void);
// Instances of the sound playing right now (0 for null or an unknown handle).
ZGL_EXPORT int32_t zgl_testing_SoundInstances(zglPSound sound);
// Sound handles alive (loaded and not released with snd_Del).
ZGL_EXPORT int32_t zgl_testing_SoundHandles(void);
// Mixer channels allocated so far.
ZGL_EXPORT int32_t zgl_testing_AudioChannels(void);
// What the loop's end does: releases every sound and closes the device.
ZGL_EXPORT void zgl_testing_AudioShutdown(void);
