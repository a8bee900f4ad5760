// Text broken into lines to fit a width: paragraphs are written without line
// breaks (a translation's lines break elsewhere than the English ones), and
// the place that draws them breaks them to its own width.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zgl_types.h"

// The lines of `text` no wider than `width` by `measure`, broken at spaces.
// A line break in the text (CR LF or LF) always ends a line, an empty line
// stays, and the spaces that begin a paragraph (an indent) are kept. A word
// wider than `width` stands alone on its line.
std::vector<std::string> WrapLines(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure);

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
// The same, for a place that holds `lines` lines at most.
TWrapped WrapToLines(zglPFont font, const std::string& text, float width, size_t lines, float scale,
                     float step);
// The same, for a place that holds `lines` lines at most.
TWrapped WrapToLines(zglPFont font, const std::string& text, float width, size_t lines, float scale,
                     float step);
