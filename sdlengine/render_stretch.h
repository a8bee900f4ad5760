// Engine library, internal: a picture stretched smoothly into another, for
// the software renderer's copies of pictures at their drawn size.
#pragma once

#include <cstdint>

namespace render::stretch
{
// Stretches `from` (ARGB8888, width x height) over the whole of `to`,
// bilinearly, sampling at each pixel's centre with the edges clamped. A
// large picture's rows are shared among up to four threads.
void Linear(const uint32_t* from, int fromWidth, int fromHeight, int fromPitch, uint32_t* to,
            int toWidth, int toHeight, int toPitch);
} // namespace render::stretch
