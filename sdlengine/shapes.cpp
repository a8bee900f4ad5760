// Engine library: 2D shapes and sprites. Everything becomes quads pushed to
// the frame's command list (render.cpp), in logical pixels.
#include <algorithm>
#include <cmath>

#include "engine_internal.h"
#include "render_frame.h"
#include "zgl_exports.h"

namespace
{
uint32_t g_spriteColor = 0xFFFFFF;  // fx2d_SetColor, used with FX_COLOR

// Thickness of outlines and lines in logical pixels: one logical pixel, but
// never thinner than one window pixel so that it shows at every scale.
float LineWidth()
{
    float scale = render::PixelScale();
    return scale > 0 && scale < 1 ? 1 / scale : 1;
}

void PushRect(float x, float y, float w, float h, uint32_t color, uint8_t alpha)
{
    if (w <= 0 || h <= 0)
        return;
    const render::Vertex corners[4] = {
        {x, y, 0, 0}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}, {x, y + h, 0, 1}};
    render::PushQuad(nullptr, corners, color, alpha);
}
}  // namespace

void batch2d_Begin(void)
{
}

// The frame's list is rasterized as a whole at the end of the frame, so that
// a frame equal to the last one costs nothing to show again.
void batch2d_End(void)
{
}

void pr2d_Rect(float x, float y, float w, float h, uint32_t color, uint8_t alpha, uint32_t flags)
{
    if (flags & PR2D_FILL)
    {
        PushRect(x, y, w, h, color, alpha);
        return;
    }
    // The outline lies inside the rectangle; its four sides do not overlap,
    // so a translucent frame has even corners.
    float t = std::min({LineWidth(), w / 2, h / 2});
    PushRect(x, y, w, t, color, alpha);
    PushRect(x, y + h - t, w, t, color, alpha);
    PushRect(x, y + t, t, h - 2 * t, color, alpha);
    PushRect(x + w - t, y + t, t, h - 2 * t, color, alpha);
}

void pr2d_Line(float x1, float y1, float x2, float y2, uint32_t color, uint8_t alpha,
               uint32_t flags)
{
    (void)flags;
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0)
        return;
    // A band one line width across, centred on the line.
    float half = LineWidth() / 2;
    float nx = -dy / length * half, ny = dx / length * half;
    const render::Vertex corners[4] = {{x1 + nx, y1 + ny, 0, 0},
                                       {x2 + nx, y2 + ny, 1, 0},
                                       {x2 - nx, y2 - ny, 1, 1},
                                       {x1 - nx, y1 - ny, 0, 1}};
    render::PushQuad(nullptr, corners, color, alpha);
}

void ssprite2d_Draw(zglPTexture texture, float x, float y, float w, float h, float angle,
                    uint8_t alpha, uint32_t flags)
{
    render::Texture* tex = textures::Get(texture);
    if (!tex)
        return;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (flags & FX2D_FLIPX)
        std::swap(u0, u1);
    if (flags & FX2D_FLIPY)
        std::swap(v0, v1);
    // Corners about the centre, turned clockwise on the screen (y down).
    float cx = x + w / 2, cy = y + h / 2;
    float hx[4] = {-w / 2, w / 2, w / 2, -w / 2};
    float hy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    float c = 1, s = 0;
    if (angle != 0)
    {
        float a = angle * float(M_PI / 180);
        c = std::cos(a);
        s = std::sin(a);
    }
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    render::Vertex corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {cx + hx[i] * c - hy[i] * s, cy + hx[i] * s + hy[i] * c, us[i], vs[i]};
    bool blend = flags & FX_BLEND;
    uint32_t color = (flags & FX_COLOR) ? g_spriteColor : 0xFFFFFF;
    render::SetBlend(blend);
    render::PushQuad(tex, corners, color, blend ? alpha : 255);
    render::SetBlend(true);
}

void fx2d_SetColor(uint32_t color)
{
    g_spriteColor = color & 0xFFFFFF;
}

void cam2d_Set(zglTCamera2D* camera)
{
    render::SetCamera(camera);
}
