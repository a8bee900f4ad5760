// Engine interface: every operation of the 2D engine, as one list.
// The engine library exports each as a C symbol of that name; the program
// reaches each through a pointer of the same name resolved at start
// (zgl_api.h); the tests' fake engine fills the same pointers.
//
// ZGL_OPERATION(return type, name, parameter list)
// All coordinates are logical pixels; colours 0xRRGGBB; alpha 0..255.
#pragma once

#include "zgl_types.h"

#define ZGL_OPERATIONS(ZGL_OPERATION)                                                              \
    /* System */                                                                                   \
    /* Opens the window, calls the load handler, runs the loop until zgl_Exit or an accepted */    \
    /* close request, calls the exit handler, releases every handle; then returns. */              \
    ZGL_OPERATION(void, zgl_Init, (uint8_t fsaa, uint8_t stencil))                                 \
    /* Ends the loop after the current pass. */                                                    \
    ZGL_OPERATION(void, zgl_Exit, (void))                                                          \
    /* Registers a handler (SYS_*). The close-query handler is a zglCloseQueryProc. */             \
    ZGL_OPERATION(void, zgl_Reg, (uint32_t what, zglProc handler))                                 \
    ZGL_OPERATION(void, zgl_Enable, (uint32_t what))                                               \
    ZGL_OPERATION(void, zgl_Disable, (uint32_t what))                                              \
    /* Texts (101, 102) come back as const char* cast to intptr_t, engine-owned. */                \
    ZGL_OPERATION(intptr_t, zgl_Get, (uint32_t what))                                              \
    /* Frees text handed out by the engine (ini_ReadKeyStr, key_GetText). Null is fine. */         \
    ZGL_OPERATION(void, zgl_FreeMem, (void* memory))                                               \
    /* The handle's first byte switches the timer on and off; it starts on. */                     \
    ZGL_OPERATION(zglPTimer, timer_Add, (zglProc handler, uint32_t intervalMs))                    \
                                                                                                   \
    /* Window and screen */                                                                        \
    ZGL_OPERATION(void, wnd_SetCaption, (const char* caption))                                     \
    ZGL_OPERATION(void, wnd_ShowCursor, (bool show))                                               \
    /* The window's icon from a picture file (PNG); a file that does not load changes nothing. */  \
    ZGL_OPERATION(void, wnd_SetIcon, (const char* fileName))                                       \
    /* Full screen: the desktop's size, a window the window manager knows as full screen.   */     \
    /* Otherwise a decorated, resizable window of width x height; the size is also the one   */    \
    /* F11 or Alt+Enter (which switch the two at any moment) give the window.                */    \
    ZGL_OPERATION(                                                                                 \
        void, scr_SetOptions,                                                                      \
        (uint16_t width, uint16_t height, uint16_t refresh, bool fullScreen, bool vsync))          \
    /* The logical screen that all drawing and the mouse use (with CORRECT_RESOLUTION). */         \
    ZGL_OPERATION(void, scr_CorrectResolution, (uint16_t width, uint16_t height))                  \
                                                                                                   \
    /* 2D drawing */                                                                               \
    ZGL_OPERATION(void, batch2d_Begin, (void))                                                     \
    ZGL_OPERATION(void, batch2d_End, (void))                                                       \
    /* PR2D_FILL fills; otherwise a one-pixel outline. */                                          \
    ZGL_OPERATION(                                                                                 \
        void, pr2d_Rect,                                                                           \
        (float x, float y, float w, float h, uint32_t color, uint8_t alpha, uint32_t flags))       \
    ZGL_OPERATION(                                                                                 \
        void, pr2d_Line,                                                                           \
        (float x1, float y1, float x2, float y2, uint32_t color, uint8_t alpha, uint32_t flags))   \
    /* Stretched over (x, y, w, h), rotated by angle degrees about its centre. */                  \
    /* FX_BLEND alpha-blends, FX_COLOR tints by fx2d_SetColor, FX2D_FLIPY flips vertically. */     \
    ZGL_OPERATION(void, ssprite2d_Draw,                                                            \
                  (zglPTexture texture, float x, float y, float w, float h, float angle,           \
                   uint8_t alpha, uint32_t flags))                                                 \
    ZGL_OPERATION(void, fx2d_SetColor, (uint32_t color))                                           \
    /* Null goes back to the plain screen. The engine reads the record at each draw. */            \
    ZGL_OPERATION(void, cam2d_Set, (zglTCamera2D * camera))                                        \
                                                                                                   \
    /* Textures: PNG and JPEG */                                                                   \
    ZGL_OPERATION(zglPTexture, tex_LoadFromFile,                                                   \
                  (const char* fileName, uint32_t transparentColor, uint32_t flags))               \
    /* Releases the texture and sets *texture to null. */                                          \
    ZGL_OPERATION(void, tex_Del, (zglPTexture * texture))                                          \
    /* Starts reading the file in the background, also before zgl_Init: a later */                 \
    /* tex_LoadFromFile of the same name and colour takes the result instead of reading it. */     \
    ZGL_OPERATION(void, tex_Preload, (const char* fileName, uint32_t transparentColor))            \
                                                                                                   \
    /* Text */                                                                                     \
    ZGL_OPERATION(zglPFont, font_LoadFromFile, (const char* fileName))                             \
    /* Starts reading the font's files in the background, also before zgl_Init: a later */         \
    /* font_LoadFromFile of the same name takes them instead of reading them. */                   \
    ZGL_OPERATION(void, font_Preload, (const char* fileName))                                      \
    /* Flags TEXT_*: 0 = (x, y) is the top-left of the first line. CR LF starts a line. */         \
    ZGL_OPERATION(void, text_DrawEx,                                                               \
                  (zglPFont font, float x, float y, float scale, float step, const char* text,     \
                   uint8_t alpha, uint32_t color, uint32_t flags))                                 \
    ZGL_OPERATION(void, text_DrawInRectEx,                                                         \
                  (zglPFont font, zglTRect rect, float scale, float step, const char* text,        \
                   uint8_t alpha, uint32_t color, uint32_t flags))                                 \
    /* Width in logical pixels of the widest line at that scale. */                                \
    ZGL_OPERATION(float, text_GetWidth, (zglPFont font, const char* text, float scale))            \
    /* Height of the text's lines; width 0 = no wrapping. */                                       \
    ZGL_OPERATION(float, text_GetHeight,                                                           \
                  (zglPFont font, float width, const char* text, float scale, float step))         \
    /* Logical pixels the ink of text_DrawEx's glyphs covers, relative to the (x, y) it is */      \
    /* given with the same flags; all 0 for empty text, a null font or no ink. */                  \
    ZGL_OPERATION(zglTRect, text_GetInkRect,                                                       \
                  (zglPFont font, const char* text, float scale, float step, uint32_t flags))      \
                                                                                                   \
    /* Sound. Without a sound device every operation is silent and harmless. */                    \
    ZGL_OPERATION(void, snd_Init, (void))                                                          \
    ZGL_OPERATION(zglPSound, snd_LoadFromFile, (const char* fileName, uint32_t sourceCount))       \
    /* Starts decoding a short sound in the background, also before zgl_Init: a later */           \
    /* snd_LoadFromFile of the same name takes the result instead of decoding it. */               \
    ZGL_OPERATION(void, snd_Preload, (const char* fileName))                                       \
    /* Volume 0..1, or -1 for the default. Returns a positive instance id, or 0. */                \
    ZGL_OPERATION(int32_t, snd_Play,                                                               \
                  (zglPSound sound, bool loop, float x, float y, float z, float volume))           \
    /* id 0 stops every instance of the sound. */                                                  \
    ZGL_OPERATION(void, snd_Stop, (zglPSound sound, int32_t id))                                   \
    /* Stops the sound, releases its handle and sets *sound to null. Null is fine. */              \
    ZGL_OPERATION(void, snd_Del, (zglPSound * sound))                                              \
                                                                                                   \
    /* Input */                                                                                    \
    ZGL_OPERATION(int32_t, mouse_X, (void))                                                        \
    ZGL_OPERATION(int32_t, mouse_Y, (void))                                                        \
    ZGL_OPERATION(bool, mouse_Down, (uint8_t button))                                              \
    /* True from a press until mouse_ClearState. */                                                \
    ZGL_OPERATION(bool, mouse_Click, (uint8_t button))                                             \
    ZGL_OPERATION(void, mouse_ClearState, (void))                                                  \
    /* True from a press until key_ClearState. */                                                  \
    ZGL_OPERATION(bool, key_Press, (uint8_t key))                                                  \
    ZGL_OPERATION(void, key_ClearState, (void))                                                    \
    /* Starts reading typed UTF-8 text, at most maxBytes bytes. */                                 \
    ZGL_OPERATION(void, key_BeginReadText, (const char* text, uint32_t maxBytes))                  \
    /* A copy of the text read so far; free it with zgl_FreeMem. */                                \
    ZGL_OPERATION(char*, key_GetText, (void))                                                      \
    ZGL_OPERATION(void, key_EndReadText, (void))                                                   \
                                                                                                   \
    /* INI store: one file at a time. Missing keys read as 0, false, empty text. */                \
    ZGL_OPERATION(bool, ini_LoadFromFile, (const char* fileName))                                  \
    /* Writes a temporary file beside it and renames it over the old one. */                       \
    ZGL_OPERATION(bool, ini_SaveToFile, (const char* fileName))                                    \
    ZGL_OPERATION(void, ini_Free, (void))                                                          \
    /* True when the loaded store holds the key in the section. */                                 \
    ZGL_OPERATION(bool, ini_IsKey, (const char* section, const char* key))                         \
    ZGL_OPERATION(int32_t, ini_ReadKeyInt, (const char* section, const char* key))                 \
    ZGL_OPERATION(bool, ini_ReadKeyBool, (const char* section, const char* key))                   \
    /* A copy; free it with zgl_FreeMem. Never null. */                                            \
    ZGL_OPERATION(char*, ini_ReadKeyStr, (const char* section, const char* key))                   \
    ZGL_OPERATION(void, ini_WriteKeyInt, (const char* section, const char* key, int32_t value))    \
    ZGL_OPERATION(void, ini_WriteKeyBool, (const char* section, const char* key, bool value))      \
    ZGL_OPERATION(void, ini_WriteKeyStr,                                                           \
                  (const char* section, const char* key, const char* value))                       \
                                                                                                   \
    /* Files and memory */                                                                         \
    ZGL_OPERATION(bool, file_Exists, (const char* fileName))                                       \
    ZGL_OPERATION(bool, file_Open, (zglTFile * file, const char* fileName, uint32_t mode))         \
    /* Returns the bytes written. */                                                               \
    ZGL_OPERATION(uint32_t, file_Write, (zglTFile file, const void* buffer, uint32_t bytes))       \
    /* False when anything written since file_Open failed to reach the disk. */                    \
    ZGL_OPERATION(bool, file_Close, (zglTFile * file))                                             \
    ZGL_OPERATION(bool, mem_LoadFromFile, (zglTMemory * memory, const char* fileName))             \
    ZGL_OPERATION(void, mem_Free, (zglTMemory * memory))                                           \
                                                                                                   \
    /* UTF-8, safe on invalid input (a bad byte counts as one character) */                        \
    ZGL_OPERATION(int32_t, utf8_Length, (const char* text))                                        \
    /* Byte offset of the character after `count` characters from byte offset `pos`. */            \
    ZGL_OPERATION(int32_t, utf8_GetShift, (const char* text, int32_t pos, int32_t count))
