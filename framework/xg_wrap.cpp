#include "xg_wrap.h"

#include "zgl_api.h"

namespace
{
// A line's width as text_DrawEx draws it: the step spaces its letters.
float LineWidth(zglPFont font, const std::string& line, float scale, float step)
{
    if (step == 0)
        return zgl::text_GetWidth(font, line.c_str(), scale);
    const zglTRect ink = zgl::text_GetInkRect(font, line.c_str(), scale, step, 0);
    return ink.X + ink.W;
}

} // namespace

float FitToWidth(zglPFont font, const std::string& text, float scale, float step, float width)
{
    const float w = LineWidth(font, text, scale, step);
    return w > width && w > 0 ? scale * width / w : scale;
}

namespace
{
// `text` broken to `width` at `scale` or, step by step, smaller until `fits`.
TWrapped Shrunk(zglPFont font, const std::string& text, float width, float scale, float step,
                const std::function<bool(const TWrapped&)>& fits)
{
    TWrapped wrapped;
    for (float s = scale;; s *= 0.95f)
    {
        const std::vector<std::string> lines = WrapLines(
            text, width, [&](const std::string& line) { return LineWidth(font, line, s, step); });
        wrapped.Text = JoinLines(lines);
        wrapped.Scale = s;
        wrapped.Lines = lines.size();
        if (s * 0.95f < scale * MinWrapShrink || fits(wrapped))
            return wrapped;
    }
}
} // namespace

TWrapped WrapToBox(zglPFont font, const std::string& text, float width, float height, float scale,
                   float step)
{
    return Shrunk(font, text, width, scale, step,
                  [&](const TWrapped& wrapped) {
                      return zgl::text_GetHeight(font, 0, wrapped.Text.c_str(), wrapped.Scale,
                                                 step) <= height;
                  });
}

TWrapped WrapToLines(zglPFont font, const std::string& text, float width, size_t lines, float scale,
                     float step)
{
    return Shrunk(font, text, width, scale, step,
                  [&](const TWrapped& wrapped) { return wrapped.Lines <= lines; });
}
