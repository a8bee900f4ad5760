// Text broken into lines to fit its place in a font, and drawn smaller where
// a longer translation would not fit otherwise.
#pragma once

#include <string>

#include "xg_wrap_lines.h"
#include "zgl_types.h"

struct TWrapped
{
    std::string Text; // the lines joined by CR LF, as text_DrawEx draws them
    float Scale = 0;  // the scale they fit at
    size_t Lines = 0; // how many
};

// `text` broken to `width` at `scale` in `font`; where its lines are taller
// than `height`, broken again smaller, down to MinWrapShrink of `scale`, at
// which it is drawn even if it still does not fit.
constexpr float MinWrapShrink = 0.6f;
TWrapped WrapToBox(zglPFont font, const std::string& text, float width, float height, float scale,
                   float step);
// The scale at which one line of text, drawn with this letter step, is no
// wider than `width`: `scale` where it already fits, else smaller.
float FitToWidth(zglPFont font, const std::string& text, float scale, float step, float width);
// The same, for a place that holds `lines` lines at most.
TWrapped WrapToLines(zglPFont font, const std::string& text, float width, size_t lines, float scale,
                     float step);
