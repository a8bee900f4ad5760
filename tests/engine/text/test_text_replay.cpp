// A text drawn as the last frame drew it takes that frame's quads again in
// one go. A text whose glyphs lie on more than one atlas page, between other
// quads of the same pages, must look the same drawn again as drawn anew.
#include <string>

#include "engine_fixture.h"

namespace
{
const std::string kGfx = std::string(KAVELUNE_DATA_DIR) + "/gfx/";

class TextReplay : public EngineWindow
{
};

TEST_F(TextReplay, ATextOnSeveralAtlasPagesLooksTheSameDrawnAgain)
{
    Open(1600, 1200, 1600, 1200);
    zglPFont font = font_LoadFromFile((kGfx + "font.zfi").c_str());
    ASSERT_NE(font, nullptr);
    zgl_testing_SetDamageTracking(false); // each frame drawn whole, from its own lists
    // Large glyphs, every one different, so that they fill more than one
    // page of their size; a word before and after from the same pages.
    const std::string lines =
        "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ\nabcdefghijklm\nnopqrstuvwxyz\n0123456789";
    const auto draw = [&]
    {
        text_DrawEx(font, 10, 10, 4, 0, "MOW", 255, 0xFFFFFF, 0);
        text_DrawEx(font, 10, 150, 4, 0, lines.c_str(), 255, 0xFFFFFF, 0);
        text_DrawEx(font, 900, 10, 4, 0, "zap", 255, 0xFFFF00, 0);
    };
    draw();
    Present();
    const std::vector<uint8_t> anew = Pixels;
    const auto lit = std::count_if(anew.begin(), anew.end(), [](uint8_t c) { return c > 0; });
    ASSERT_GT(lit, int64_t(anew.size() / 50)) << "the texts show";
    for (int frame = 1; frame <= 2; ++frame)
    {
        draw();
        Present();
        EXPECT_TRUE(Pixels == anew) << "frame " << frame << " drawn again differs";
    }
}
} // namespace
