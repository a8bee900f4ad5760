// Engine library, for tests only: open a window without the loop, draw one
// frame, read its pixels back, and step the loop by hand. The engine's own
// operations do the drawing; these hooks only stand in for zgl_Init.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "zgl_types.h"

#define ZGL_TESTING_EXPORT extern "C" __attribute__((visibility("default")))

// Opens a window of width x height window pixels (use SDL_VIDEODRIVER=offscreen
// for headless runs), as zgl_Init would, without calling the load handler.
// Settings made before (scr_CorrectResolution, zgl_Enable) apply. False on failure.
ZGL_TESTING_EXPORT bool zgl_testing_OpenWindow(int width, int height);
// Ends the frame: rasterizes what was drawn since the last frame and
// presents it. False when the frame equalled the last one and was skipped
// (the screen still shows it), or without a window.
ZGL_TESTING_EXPORT bool zgl_testing_Present(void);
// Reads window pixels of the last frame as RGBA8, rows top to bottom.
ZGL_TESTING_EXPORT bool zgl_testing_ReadPixels(int x, int y, int width, int height, uint8_t* rgba);
// The software renderer draws an opaque picture stretched over a whole-pixel
// rectangle from a copy at that size; off draws it filtered every frame.
ZGL_TESTING_EXPORT void zgl_testing_SetPrescale(bool on);
// Off: SDL draws every quad, the reference that the software renderer's own
// pixel loops (on by default) must look the same as.
ZGL_TESTING_EXPORT void zgl_testing_SetOwnBlits(bool on);
// The software renderer's pixel loops and stretches use that kind of row
// kernels: "scalar" (plain C++), "sse2" or "avx2", which must all give the
// same pixels, or "best" (the default: the widest this processor runs).
// False, with nothing changed, where this build or processor has none.
ZGL_TESTING_EXPORT bool zgl_testing_UseRowKernels(const char* kind);
// Quads the software renderer's own pixel loops drew since the library started.
ZGL_TESTING_EXPORT int64_t zgl_testing_OwnBlitQuads(void);
// Off: the software renderer tints each glyph as it draws it; on (the
// default) a glyph drawn at the same tint frame after frame is tinted once
// and blended from there, with the same pixels.
ZGL_TESTING_EXPORT void zgl_testing_SetTintedAhead(bool on);
// Glyph quads drawn from glyphs tinted ahead since the library started, and
// the bytes those kept now.
ZGL_TESTING_EXPORT int64_t zgl_testing_TintedAheadGlyphs(void);
ZGL_TESTING_EXPORT int64_t zgl_testing_TintedAheadBytes(void);
// Off: every frame is drawn whole and presented whole, as the reference that
// damage tracking (on by default) must look the same as.
ZGL_TESTING_EXPORT void zgl_testing_SetDamageTracking(bool on);
// The window rectangles (x, y, w, h each) that the last frame presented,
// up to max of them; returns how many there were (0: the frame was skipped).
ZGL_TESTING_EXPORT int zgl_testing_PresentedRects(int* xywh, int max);
// Queues the window system's notice that the window's contents were lost
// (an expose), as the next pass (zgl_testing_Pass) meets it.
ZGL_TESTING_EXPORT void zgl_testing_PushExpose(void);
// One pass of the loop: events, due timers, the frame if one is due.
ZGL_TESTING_EXPORT void zgl_testing_Pass(void);
// True once zgl_Exit or an accepted close request has ended the loop.
ZGL_TESTING_EXPORT bool zgl_testing_ExitRequested(void);
// Fixes the loop's clock at ms (timers and frames follow it); -1 = real time.
ZGL_TESTING_EXPORT void zgl_testing_SetClock(int64_t ms);
// Input as SDL delivers it, queued for the next pass (zgl_testing_Pass).
// Mouse: button -1 moves only; 0 left, 1 middle, 2 right; window pixels.
ZGL_TESTING_EXPORT void zgl_testing_PushMouse(int windowX, int windowY, int button, int down);
// keyName as SDL names keys: "Escape", "Backspace", "A".
ZGL_TESTING_EXPORT void zgl_testing_PushKey(const char* keyName, bool down);
ZGL_TESTING_EXPORT void zgl_testing_PushText(const char* utf8);
// What one click on the close button may bring: a window close, a quit, or both.
ZGL_TESTING_EXPORT void zgl_testing_PushClose(bool windowClose, bool quit);
// The window's caption, or null without a window.
ZGL_TESTING_EXPORT const char* zgl_testing_WindowCaption(void);
// Releases everything as the end of zgl_Init does (without the exit
// handler), and forgets handlers, flags and settings.
ZGL_TESTING_EXPORT void zgl_testing_Close(void);
// The logical Unicode a font with a code table reads `text` as (see
// text_codes.cpp): up to `capacity` code points into `out`. Returns how many
// there are in all; 0 for a font without a table.
ZGL_TESTING_EXPORT int zgl_testing_FontUnicode(zglPFont font, const char* text, uint32_t* out,
                                               int capacity);
// Glyphs looked up in the fonts' strikes since the library started: a text
// drawn anew looks up each glyph it shows, one drawn as before none.
ZGL_TESTING_EXPORT int64_t zgl_testing_GlyphLookups(void);
