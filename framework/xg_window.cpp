/*
 * Picks a window size by trying a whole multiple, then the logical size, then a shrunken copy.
 */
#include "xg_window.h"

#include <algorithm>

TWindowSize WindowedSize(int32_t desktopWidth, int32_t desktopHeight, int32_t logicalWidth,
                         int32_t logicalHeight)
{
    if (logicalWidth <= 0 || logicalHeight <= 0)
        return {desktopWidth, desktopHeight};
    // In whole numbers: k * logical <= 0.9 * desktop.
    const int64_t byWidth = int64_t(desktopWidth) * 9 / (int64_t(logicalWidth) * 10);
    const int64_t byHeight = int64_t(desktopHeight) * 9 / (int64_t(logicalHeight) * 10);
    // The tighter side decides: 320x240 on a 1920x1080 desktop allows 5 by width and 4 by height,
    // giving 1280x960.
    const int64_t factor = std::min(byWidth, byHeight);
    if (factor >= 1)
        return {int32_t(factor * logicalWidth), int32_t(factor * logicalHeight)};
    if (logicalWidth <= desktopWidth && logicalHeight <= desktopHeight)
        return {logicalWidth, logicalHeight};
    const double scale =
        std::min(0.9 * desktopWidth / logicalWidth, 0.9 * desktopHeight / logicalHeight);
    // Truncation could turn a very thin side into 0, so each side stays at least 1.
    return {std::max(1, int32_t(logicalWidth * scale)),
            std::max(1, int32_t(logicalHeight * scale))};
}
