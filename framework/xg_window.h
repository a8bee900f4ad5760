// The window a game of this family opens when it does not fill the screen.
#pragma once

#include <cstdint>

struct TWindowSize
{
    int32_t Width = 0;
    int32_t Height = 0;
};

// The largest whole multiple of the logical screen that fits 90 % of the
// desktop, so the picture scales by a whole factor and the window leaves
// room for panels and decorations; the logical size itself when no multiple
// fits that but the desktop holds it; otherwise the logical screen's shape
// scaled down to 90 % of the desktop.
TWindowSize WindowedSize(int32_t desktopWidth, int32_t desktopHeight, int32_t logicalWidth,
                         int32_t logicalHeight);
