// Engine library, internal: a picture stretched smoothly into another, for
// the software renderer's copies of pictures at their drawn size.
#pragma once

#include <cstdint>
#include <functional>

namespace render::stretch
{
// Stretches `from` (ARGB8888, width x height) over the whole of `to`,
// bilinearly, sampling at each pixel's centre with the edges clamped. A
// large picture's rows are shared among up to eight threads.
void Linear(const uint32_t* from, int fromWidth, int fromHeight, int fromPitch, uint32_t* to,
            int toWidth, int toHeight, int toPitch);
// The same pixels from a picture read row by row: `next` gives its rows
// top to bottom (each valid until the next call), or null where it fails,
// and then so does this. Two of its rows are held at a time.
bool LinearFromRows(int fromWidth, int fromHeight, const std::function<const uint32_t*()>& next,
                    uint32_t* to, int toWidth, int toHeight, int toPitch);
} // namespace render::stretch
