#include "glyph_fit.h"

#include "zgl_api.h"

float GlyphFitScale(zglPFont font, const std::string& text, float y, float scale, float step,
                    uint32_t flags, float lowestY)
{
    const zglTRect ink = zgl::text_GetInkRect(font, text.c_str(), scale, step, flags);
    // The ink's reach below y grows with the scale (the step too is scaled).
    const float below = ink.Y + ink.H;
    const float room = lowestY - y;
    if (ink.H <= 0 || below <= room || below <= 0 || room <= 0)
        return scale;
    return scale * room / below;
}
