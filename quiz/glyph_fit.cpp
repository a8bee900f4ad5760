#include "glyph_fit.h"

#include <algorithm>

#include "zgl_api.h"

namespace
{
// A frame with no room at all (a layout fault) still shows a speck of the
// text rather than nothing.
constexpr float MinShare = 0.05f;

// The largest share (at most 1) of the scale at which the ink's extent from
// the point it is drawn at, `extent` (negative: left of or above the point),
// stays at or after `limit` (ShareBefore: a left or top edge) or at or before
// it (ShareAfter: a right or bottom edge), both relative to the point.
float ShareBefore(float extent, float limit)
{
    if (extent >= limit || extent >= 0)
        return 1; // fits, or shrinking cannot help
    return limit >= 0 ? 0 : limit / extent;
}
float ShareAfter(float extent, float limit)
{
    if (extent <= limit || extent <= 0)
        return 1;
    return limit <= 0 ? 0 : limit / extent;
}
} // namespace

zglTRect InkAt(zglPFont font, const std::string& text, float x, float y, float scale, float step,
               uint32_t flags)
{
    zglTRect ink = zgl::text_GetInkRect(font, text.c_str(), scale, step, flags);
    if (ink.W > 0 && ink.H > 0)
        ink.X += x, ink.Y += y;
    return ink;
}

float FitScale(zglPFont font, const std::string& text, float x, float y, float scale, float step,
               uint32_t flags, const TInkFrame& frame)
{
    const zglTRect ink = zgl::text_GetInkRect(font, text.c_str(), scale, step, flags);
    if (ink.W <= 0 || ink.H <= 0)
        return scale;
    // The ink scales with the text about the point it is drawn at.
    const float share = std::min({ShareBefore(ink.X, frame.Left + FitGap - x),
                                  ShareAfter(ink.X + ink.W, frame.Right - FitGap - x),
                                  ShareBefore(ink.Y, frame.Top + FitGap - y),
                                  ShareAfter(ink.Y + ink.H, frame.Bottom - FitGap - y)});
    return scale * std::max(share, MinShare);
}
