// Engine library, for its tests only: a look at the mixer's state, the mix
// itself, and the sound module's shutdown without running the loop.
#pragma once

#include "zgl_exports.h"

// Opens the device snd_Init asked for, as the loop does after its first frame
// (the tests run none), then true while a sound device is open.
ZGL_EXPORT bool zgl_testing_AudioOpen(void);
// True while snd_Init has asked for a device that has not been tried yet.
ZGL_EXPORT bool zgl_testing_AudioPending(void);
// What the loop does after each frame it presents.
ZGL_EXPORT void zgl_testing_AudioAfterFrame(void);
// Instances of the sound playing right now (0 for null or an unknown handle).
ZGL_EXPORT int32_t zgl_testing_SoundInstances(zglPSound sound);
// Sound handles alive (loaded and not released with snd_Del).
ZGL_EXPORT int32_t zgl_testing_SoundHandles(void);
// Mixer channels allocated so far.
ZGL_EXPORT int32_t zgl_testing_AudioChannels(void);
// What the loop's end does: releases every sound and closes the device.
ZGL_EXPORT void zgl_testing_AudioShutdown(void);

// While held, the device stays paused, also one that opens later (until
// zgl_testing_AudioShutdown): only zgl_testing_AudioMix advances the sounds.
ZGL_EXPORT void zgl_testing_AudioHold(bool hold);
// The next `frames` frames of what plays, mixed into out (16-bit stereo at
// 44100 Hz, 2 * frames samples) as the device's callback mixes them.
ZGL_EXPORT void zgl_testing_AudioMix(int16_t* out, int32_t frames);
// The file decoded as snd_LoadFromFile decodes a short sound: its length in
// frames at 44100 Hz, -1 when it does not decode. Up to maxFrames of its
// frames go to out (2 samples a frame) unless out is null.
ZGL_EXPORT int64_t zgl_testing_DecodeFile(const char* fileName, int16_t* out, int64_t maxFrames);
