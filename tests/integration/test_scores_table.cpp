// The title's table of scores, drawn with the real main font as the game
// draws its rank column: "10.", the widest rank, ends at the column's right
// edge and its ink stays inside the panel, clear of its left border.
#include "main_font_window.h"
#include "res1.h"

namespace
{
using ScoresTable = MainFontWindow;
} // namespace

TEST_F(ScoresTable, TheWidestRankStaysInsideThePanel)
{
    text_DrawEx(Font, static_cast<float>(ScoresTextX + ScoresRankColumn), 200, ScoresScale, 0,
                "10.", 255, 0xFFFFFF, TEXT_HALIGN_RIGHT);
    Present();
    int left = Width;
    for (int y = 180; y < 240; ++y)
        for (int x = 0; x < Width; ++x)
            if (At(x, y).R > 40)
                left = std::min(left, x);
    ASSERT_LT(left, Width) << "nothing drawn";
    // The panel's white border stands at ScoresPanelX; a rank on it or
    // beyond reads as cut off.
    EXPECT_GT(left, ScoresPanelX + 2) << "the ink of \"10.\" starts at x " << left;
}
