// The title-like frame both start-up programs draw, in logical 800 x 600
// pixels: a full-screen picture, 40 translucent rectangles, 300 glyph quads.
#pragma once

#include <cmath>
#include <cstdio>
#include <ctime>

namespace title_frame
{
constexpr int kRects = 40;
constexpr int kGlyphs = 300;
constexpr int kFrameMs = 16;

struct Box
{
    float X, Y, W, H;
};

inline Box Rect(int i)
{
    return {float(20 + (i % 8) * 95), float(80 + (i / 8) * 100), 90, 60};
}

// Glyph i in frame `frame`: a text-like grid; animated frames drift it.
inline Box Glyph(int i, int frame)
{
    return {40 + (i % 50) * 14 + std::sin(frame * 0.05f + i) * 3,
            120 + (i / 50) * 60 + std::cos(frame * 0.07f + i) * 3, 12, 16};
}

// Tells the measuring script that the first frame is on the screen.
inline void ReportFirstFrame()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first-frame %lld.%06ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
    std::fflush(stdout);
}
} // namespace title_frame
