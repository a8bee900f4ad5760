// Engine showcase: opens the game's full-screen window on the 800 x 600
// logical screen and draws, on one screen, every 2D primitive (rectangles
// with alpha, lines, sprites flipped, tinted and turned, the camera) and all
// three game fonts: every Burmese string of the game (letters, their names,
// the examples) and every pronunciation.
//
//   showcase [--data <folder>] [--burmese-scale <s>] [--seconds <n>]
//
// Escape, a click or the window's close button ends it; so does --seconds.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "showcase_strings.h"
#include "zgl_exports.h"

namespace
{
std::string g_data = KAVELUNE_DATA_DIR;
float g_burmeseScale = 0.2f;
int g_seconds = 0;

zglPFont g_main = nullptr;
zglPFont g_ipa = nullptr;
zglPFont g_burmese = nullptr;
zglPTexture g_sprite = nullptr;
uint32_t g_ticks = 0;

// Places items left to right, wrapping at the right margin.
struct Flow
{
    float Left, X, Y, Right, Pitch, Gap;
    void Place(float width)
    {
        if (X > Left && X + width > Right)
        {
            X = Left;
            Y += Pitch;
        }
    }
    void Advance(float width) { X += width + Gap; }
    void NewRow()
    {
        X = Left;
        Y += Pitch;
    }
};

void Label(float x, float y, const char* text, uint32_t color = 0xA0C0FF)
{
    text_DrawEx(g_main, x, y, 0.9f, 0, text, 255, color, 0);
}

void DrawPrimitives()
{
    // Rectangles: filled, translucent over each other, outlined.
    Label(10, 22, "rectangles");
    pr2d_Rect(10, 38, 60, 40, 0xFF2020, 255, PR2D_FILL);
    pr2d_Rect(40, 52, 60, 40, 0x2060FF, 128, PR2D_FILL);
    pr2d_Rect(10, 38, 90, 54, 0xFFFFFF, 255, 0);
    pr2d_Rect(16, 44, 30, 20, 0xFFFF00, 96, 0);

    // Lines: a fan in several colours and opacities.
    Label(115, 22, "lines");
    for (int i = 0; i <= 6; ++i)
    {
        float a = float(i) * 0.26f;
        pr2d_Line(115, 92, 115 + 75 * std::cos(a), 92 - 55 * std::sin(a),
                  i % 2 ? 0x40FF40 : 0xFFFFFF, uint8_t(255 - i * 25), 0);
    }

    // Sprites: plain, flipped, tinted, turned, translucent, stretched.
    Label(205, 22, "sprites: plain, flip, tint, 30\xC2\xB0, alpha, wide");
    float x = 205;
    ssprite2d_Draw(g_sprite, x, 40, 48, 48, 0, 255, FX_BLEND);
    ssprite2d_Draw(g_sprite, x += 56, 40, 48, 48, 0, 255, FX_BLEND | FX2D_FLIPY);
    fx2d_SetColor(0xFFD000);
    ssprite2d_Draw(g_sprite, x += 56, 40, 48, 48, 0, 255, FX_BLEND | FX_COLOR);
    ssprite2d_Draw(g_sprite, x += 56, 40, 48, 48, 30, 255, FX_BLEND);
    ssprite2d_Draw(g_sprite, x += 56, 40, 48, 48, 0, 110, FX_BLEND);
    ssprite2d_Draw(g_sprite, x += 56, 48, 72, 32, 0, 255, FX_BLEND);

    // The camera: a whole 800 x 600 "screen" zoomed down and moved
    // to the top-right corner, with centred text and a crosshair.
    Label(570, 22, "camera: zoom 0.09");
    const float zoom = 0.09f, cx = 400, cy = 300;
    zglTCamera2D camera{0, 0, 0, zoom, zoom};
    const float sx = 570 + 800 * zoom / 2, sy = 38 + 600 * zoom / 2; // where the centre goes
    camera.X = cx - cx - (sx - cx) / zoom;
    camera.Y = cy - cy - (sy - cy) / zoom;
    cam2d_Set(&camera);
    pr2d_Rect(0, 0, 800, 600, 0x19558E, 220, PR2D_FILL);
    pr2d_Rect(0, 0, 800, 600, 0x8080FF, 255, 0);
    pr2d_Line(400, 0, 400, 600, 0xFFFF00, 255, 0);
    pr2d_Line(0, 300, 800, 300, 0xFFFF00, 255, 0);
    text_DrawEx(g_main, 400, 300, 8, 0, "centred", 255, 0xFFFFFF,
                TEXT_HALIGN_CENTER | TEXT_VALIGN_CENTER);
    cam2d_Set(nullptr);

    // The main font: captions, alignment within boxes.
    Label(10, 100, "font.zfi:");
    text_DrawEx(g_main, 70, 99, 1.3f, 0.5f, "PLAY  OPTIONS  LEARN  EXIT", 255, 0xFFFF00, 0);
    const char* choices[] = {"KHA", "NGA", "DHA"};
    for (int i = 0; i < 3; ++i)
    {
        zglTRect box{float(380 + i * 70), 96, 64, 26};
        pr2d_Rect(box.X, box.Y, box.W, box.H, 0x003070, 224, PR2D_FILL);
        pr2d_Rect(box.X, box.Y, box.W, box.H, 0x60E0FF, 248, 0);
        text_DrawInRectEx(g_main, box, 1.5f, 0, choices[i], 255, 0xFF9010,
                          TEXT_HALIGN_CENTER | TEXT_VALIGN_CENTER);
    }
    text_DrawEx(g_main, 790, 98, 1.2f, 0, "right-aligned", 255, 0xFFFFFF, TEXT_HALIGN_RIGHT);
}

void DrawBurmese(float& y)
{
    const float s = g_burmeseScale;
    const float pitch = std::ceil(text_GetHeight(g_burmese, 0, "u", s, 0) * 0.82f);
    Label(10, y, "Burma-128pt.zfi: the 38 letters and their names, then the examples");
    Flow flow{10, 10, y + 14, 790, pitch, 14 * s / 0.2f};
    for (const ShowcaseLetter& letter : kLetters)
    {
        float code = text_GetWidth(g_burmese, letter.Code, s);
        float name = text_GetWidth(g_burmese, letter.Name, s);
        float width = code + 6 + name;
        flow.Place(width);
        text_DrawEx(g_burmese, flow.X, flow.Y, s, 0, letter.Code, 255, 0xFFFFFF, 0);
        text_DrawEx(g_burmese, flow.X + code + 6, flow.Y, s, 0, letter.Name, 255, 0xB0FFB0, 0);
        flow.Advance(width);
    }
    flow.NewRow();
    for (const char* example : kBurmeseExamples)
    {
        float width = text_GetWidth(g_burmese, example, s);
        flow.Place(width);
        text_DrawEx(g_burmese, flow.X, flow.Y, s, 0, example, 255, 0xFFE0A0, 0);
        flow.Advance(width);
    }
    y = flow.Y + pitch + 4;
}

void DrawPronunciations(float& y)
{
    const float s = 0.7f;
    Label(10, y, "Dejavu-20pt.zfi: every pronunciation");
    Flow flow{10, 10, y + 14, 790, text_GetHeight(g_ipa, 0, "[", s, 0) * 1.15f, 10};
    for (const char* ipa : kPronunciations)
    {
        float width = text_GetWidth(g_ipa, ipa, s);
        flow.Place(width);
        text_DrawEx(g_ipa, flow.X, flow.Y, s, 0, ipa, 255, 0xD0F0D0, 0);
        flow.Advance(width);
    }
    y = flow.Y + flow.Pitch;
}

void OnDraw()
{
    batch2d_Begin();
    pr2d_Rect(0, 0, 800, 600, 0x202830, 255, PR2D_FILL);
    char title[160];
    std::snprintf(title, sizeof title, "Engine showcase - window %d x %d, logical 800 x 600",
                  int(zgl_Get(DESKTOP_WIDTH)), int(zgl_Get(DESKTOP_HEIGHT)));
    text_DrawEx(g_main, 10, 3, 1.1f, 0, title, 255, 0xFFFFFF, 0);
    char fps[32];
    std::snprintf(fps, sizeof fps, "%d fps", int(zgl_Get(RENDER_FPS)));
    text_DrawEx(g_main, 790, 3, 1.1f, 0, fps, 255, 0xFFFFFF, TEXT_HALIGN_RIGHT);
    DrawPrimitives();
    float y = 128;
    DrawBurmese(y);
    DrawPronunciations(y);
    batch2d_End();
}

void OnLoad()
{
    zgl_Enable(CLIP_INVISIBLE);
    zgl_Enable(CORRECT_RESOLUTION);
    scr_CorrectResolution(800, 600);
    g_main = font_LoadFromFile((g_data + "/gfx/font.zfi").c_str());
    g_ipa = font_LoadFromFile((g_data + "/gfx/Dejavu-20pt.zfi").c_str());
    g_burmese = font_LoadFromFile((g_data + "/gfx/Burma-128pt.zfi").c_str());
    g_sprite =
        tex_LoadFromFile(SHOWCASE_DIR "/sprite.png", uint32_t(TEX_NO_COLORKEY), TEX_DEFAULT_2D);
    if (!g_main || !g_ipa || !g_burmese || !g_sprite)
        std::fprintf(stderr, "showcase: a font or the sprite did not load (data: %s)\n",
                     g_data.c_str());
}

void OnTick()
{
    ++g_ticks;
    if (key_Press(K_ESCAPE) || mouse_Click(M_BLEFT) ||
        (g_seconds > 0 && g_ticks >= uint32_t(g_seconds) * 10))
        zgl_Exit();
    key_ClearState();
    mouse_ClearState();
}

bool OnCloseQuery()
{
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (!std::strcmp(argv[i], "--data"))
            g_data = argv[i + 1];
        else if (!std::strcmp(argv[i], "--burmese-scale"))
            g_burmeseScale = std::strtof(argv[i + 1], nullptr);
        else if (!std::strcmp(argv[i], "--seconds"))
            g_seconds = std::atoi(argv[i + 1]);
    }
    if (!(g_burmeseScale > 0))
        g_burmeseScale = 0.2f;
    zgl_Disable(APP_USE_LOG);
    wnd_SetCaption("Engine showcase");
    zgl_Reg(SYS_LOAD, OnLoad);
    zgl_Reg(SYS_DRAW, OnDraw);
    zgl_Reg(SYS_CLOSE_QUERY, reinterpret_cast<zglProc>(OnCloseQuery));
    timer_Add(OnTick, 100);
    zgl_Init(0, 0);
    return 0;
}
