// "Ours" in the start-up measurement: the title-like frame drawn through the
// engine library's exported operations, the way the game uses them: the
// load handler sets up the 800 x 600 logical screen and loads the pictures,
// the draw handler draws one frame, the loop runs until a close request.
//
//   bench_startup_engine static|animated DIR   (pictures from bench_startup_bare)
#include <cstring>
#include <string>

#include "title_frame.h"
#include "zgl_exports.h"

namespace
{
std::string g_dir;
bool g_animated = false;
int g_frame = 0;
zglPTexture g_picture = nullptr;
zglPTexture g_glyphs = nullptr;
zglPTimer g_reporter = nullptr;

void OnLoad()
{
    zgl_Enable(CLIP_INVISIBLE);
    zgl_Enable(CORRECT_RESOLUTION);
    scr_CorrectResolution(800, 600);
    scr_SetOptions(uint16_t(zgl_Get(DESKTOP_WIDTH)), uint16_t(zgl_Get(DESKTOP_HEIGHT)), 0, true,
                   false);
    g_picture =
        tex_LoadFromFile((g_dir + "/title.png").c_str(), uint32_t(TEX_NO_COLORKEY), TEX_DEFAULT_2D);
    g_glyphs = tex_LoadFromFile((g_dir + "/glyphs.png").c_str(), uint32_t(TEX_NO_COLORKEY),
                                TEX_DEFAULT_2D);
}

void OnDraw()
{
    batch2d_Begin();
    ssprite2d_Draw(g_picture, 0, 0, 800, 600, 0, 255, FX_BLEND);
    for (int i = 0; i < title_frame::kRects; ++i)
    {
        title_frame::Box b = title_frame::Rect(i);
        pr2d_Rect(b.X, b.Y, b.W, b.H, 0x202020, 216, PR2D_FILL);
    }
    for (int i = 0; i < title_frame::kGlyphs; ++i)
    {
        title_frame::Box b = title_frame::Glyph(i, g_animated ? g_frame : 0);
        ssprite2d_Draw(g_glyphs, b.X, b.Y, b.W, b.H, 0, 255, FX_BLEND);
    }
    batch2d_End();
    ++g_frame;
}

// Runs in the pass after the first frame was presented.
void ReportOnce()
{
    if (g_frame > 0)
    {
        title_frame::ReportFirstFrame();
        g_reporter->Active = false;
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s static|animated DIR\n", argv[0]);
        return 2;
    }
    g_animated = std::strcmp(argv[1], "animated") == 0;
    g_dir = argv[2];
    zgl_Disable(APP_USE_LOG);
    g_reporter = timer_Add(ReportOnce, 1);
    zgl_Reg(SYS_LOAD, OnLoad);
    zgl_Reg(SYS_DRAW, OnDraw);
    wnd_SetCaption("engine");
    wnd_ShowCursor(true);
    zgl_Init(0, 0);
    return 0;
}
