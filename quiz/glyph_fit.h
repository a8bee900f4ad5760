// Burmese text in a frame: one rule for every letter, name and syllable the
// quiz and the learn book draw inside a box, a card or a table row. The
// text keeps its place and its scale where its ink already fits; where it
// does not, it is drawn smaller about the point it is drawn at.
#pragma once

#include <cstdint>
#include <string>

#include "zgl_types.h"

// Logical pixels kept clear between a text's ink and its frame's edges: the
// 2 a reader needs to see them apart, and one for the antialiasing and the
// pen's rounding that the measured ink leaves out.
constexpr float FitGap = 3;

// Where a text may put its ink, logical pixels.
struct TInkFrame
{
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The ink rectangle of `text` drawn by text_DrawEx at (x, y); empty without ink.
zglTRect InkAt(zglPFont font, const std::string& text, float x, float y, float scale, float step,
               uint32_t flags);

// The scale at which `text`, drawn by text_DrawEx at (x, y) with this step
// and these flags, keeps its ink inside `frame` and FitGap from each edge:
// `scale` when it already does, else smaller in proportion.
float FitScale(zglPFont font, const std::string& text, float x, float y, float scale, float step,
               uint32_t flags, const TInkFrame& frame);
