// Big Burmese glyphs placed by fixed coordinates: some letters of our font
// reach lower than the text placed under them, and are drawn smaller.
#pragma once

#include <cstdint>
#include <string>

#include "zgl_types.h"

// The space kept between a big glyph's ink and the text below it.
constexpr float GlyphGap = 4;

// The scale at which `text`, drawn by text_DrawEx at y with these flags,
// keeps its ink at or above lowestY: `scale` when it already does, else
// smaller in proportion, so that the glyph shrinks about the point it is
// drawn at (its top-centre when centred, its top-left otherwise).
float GlyphFitScale(zglPFont font, const std::string& text, float y, float scale, float step,
                    uint32_t flags, float lowestY);
