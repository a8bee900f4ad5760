// Engine library, internal: glyphs tinted ahead for the software renderer's
// pixel loops. A glyph drawn tinted or faded at the same tint frame after
// frame (a syllable drifting over the title at 144) is tinted once into
// premultiplied texels, which blend in one step a pixel with the pixels of
// its coverage blended tinted (kernels::TintCoverage).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "render/render_local.h"

namespace render::tinted
{
// The texels `area` of the glyph atlas tinted by `tint` (area.w * area.h,
// row by row), when kept; null while this glyph at this tint is not. It is
// kept, within a budget, from the second frame in a row that draws it so
// at another place (x, y in the window, where the frame first drew it): a
// glyph that moves is drawn again at every frame, one that stands still
// only where something moves over it (a glyph found at several places of a
// still text may seem to move, within the budget).
const uint32_t* Find(const Texture* atlas, const SDL_Rect& area, const SDL_Color& tint, int x,
                     int y);

// A new frame is drawn: what the last two frames did not draw goes.
void NextFrame();

// At most this many bytes of tinted glyphs are kept.
constexpr int64_t kBudgetBytes = 512 * 1024;

// Bytes kept now.
int64_t BytesKept();

// Tests only: off tints every glyph as it is drawn (and forgets the kept ones).
void SetEnabled(bool on);
// Tests only: glyph quads drawn from kept ones since the library started.
int64_t GlyphsDrawn();

// Forgets every kept glyph (at the renderer's end); on again.
void Shutdown();
} // namespace render::tinted
