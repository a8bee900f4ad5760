// Engine interface: the plain C types that cross the boundary between the
// program and the 2D engine library. Shared by the program, the loader, the
// fake engine of the tests and the engine library itself.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Opaque handles; a null handle means "none" and every operation accepts it.
typedef struct zglTTexture* zglPTexture;
typedef struct zglTFont* zglPFont;
typedef struct zglTSound* zglPSound;

// A timer handle. The engine allocates more than this; the program only
// writes the first byte, which switches the timer on (true) or off.
typedef struct zglTTimer
{
    bool Active;
} zglTTimer;
typedef zglTTimer* zglPTimer;

// 2D camera: a camera at (X, Y) moves later drawing by (-X, -Y), then
// rotates it by Angle (degrees, clockwise on the screen) and zooms it by
// (ZoomX, ZoomY) about the centre of the logical screen. So a panel whose
// camera Y runs from -300 to 0 slides up into place from 300 pixels below.
typedef struct zglTCamera2D
{
    float X, Y;
    float Angle;
    float ZoomX, ZoomY;
} zglTCamera2D;

// A rectangle in logical pixels.
typedef struct zglTRect
{
    float X, Y, W, H;
} zglTRect;

// A block of memory loaded from a file (mem_LoadFromFile); freed by mem_Free.
typedef struct zglTMemory
{
    void* Memory;
    uint32_t Size;
    uint32_t Position;
} zglTMemory;

// An open file; 0 = none.
typedef intptr_t zglTFile;

// Handlers the engine calls. The close-query handler answers whether the
// window may close; it is registered through zgl_Reg like the others.
typedef void (*zglProc)(void);
typedef bool (*zglCloseQueryProc)(void);

// zgl_Reg ids
enum
{
    SYS_LOAD = 3,       // window ready, once
    SYS_DRAW = 4,       // every frame, inside the frame
    SYS_EXIT = 6,       // the loop has ended
    SYS_CLOSE_QUERY = 8 // a close request: bool handler(void), true = close
};

// zgl_Enable / zgl_Disable flags
enum
{
    CORRECT_RESOLUTION = 0x20,
    CORRECT_WIDTH = 0x40,
    CORRECT_HEIGHT = 0x80,
    APP_USE_LOG = 0x200,
    CLIP_INVISIBLE = 0x400
};

// zgl_Get ids
enum
{
    APP_DIRECTORY = 101, // const char*, ends with '/'
    USR_HOMEDIR = 102,   // const char*, $XDG_DATA_HOME or ~/.local/share, ends with '/'
    DESKTOP_WIDTH = 300,
    DESKTOP_HEIGHT = 301,
    WINDOW_FULL_SCREEN = 320, // 1 while the window is full screen (F11 changes it), else 0
    RENDER_FPS = 700,
    RENDER_VRAM_USED = 704 // bytes
};

// Drawing flags
enum
{
    PR2D_FILL = 0x010000,
    FX2D_FLIPX = 0x000001,
    FX2D_FLIPY = 0x000002,
    FX_BLEND = 0x100000,
    FX_COLOR = 0x200000 // tint by fx2d_SetColor
};

// Text flags
enum
{
    TEXT_HALIGN_LEFT = 0x01,
    TEXT_HALIGN_CENTER = 0x02,
    TEXT_HALIGN_RIGHT = 0x04,
    TEXT_VALIGN_TOP = 0x10,
    TEXT_VALIGN_CENTER = 0x20,
    TEXT_VALIGN_BOTTOM = 0x40
};

// tex_LoadFromFile
enum
{
    TEX_NO_COLORKEY = (int32_t)0xFF000000,
    TEX_DEFAULT_2D = 0x432
};

// file_Open modes. FILE_CREATE writes to a temporary file beside the target;
// file_Close renames it over the target only when every write succeeded.
enum
{
    FILE_CREATE = 1,
    FILE_OPEN = 2,
    FILE_READ = 3
};

// key_Press codes: the classic keyboard scan codes. The digits of the top
// row and of the keypad are told apart; the keypad's do not depend on Num Lock.
enum
{
    K_ESCAPE = 0x01,
    K_1 = 0x02, // K_1 .. K_7 follow one another: K_1 + n - 1 is digit n
    K_2 = 0x03,
    K_3 = 0x04,
    K_4 = 0x05,
    K_5 = 0x06,
    K_6 = 0x07,
    K_7 = 0x08,
    K_BACKSPACE = 0x0E,
    K_TAB = 0x0F,
    K_ENTER = 0x1C,
    K_SPACE = 0x39,
    K_KP_7 = 0x47,
    K_KP_4 = 0x4B,
    K_KP_5 = 0x4C,
    K_KP_6 = 0x4D,
    K_KP_1 = 0x4F,
    K_KP_2 = 0x50,
    K_KP_3 = 0x51,
    K_KP_ENTER = 0x9C,
    K_UP = 0xC8,
    K_LEFT = 0xCB,
    K_RIGHT = 0xCD,
    K_DOWN = 0xD0,
    K_DELETE = 0xD3
};

// mouse buttons
enum
{
    M_BLEFT = 0,
    M_BMIDDLE = 1,
    M_BRIGHT = 2
};

#ifdef __cplusplus
}
#endif
