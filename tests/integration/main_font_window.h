// Integration tests: an 800 x 600 window of the real engine with the game's
// main font loaded from the data folder.
#pragma once

#include <string>

#include "engine_fixture.h"

class MainFontWindow : public EngineWindow
{
  protected:
    void SetUp() override
    {
        Open(800, 600);
        Font = font_LoadFromFile((std::string(KAVELUNE_DATA_DIR) + "/gfx/font.zfi").c_str());
        ASSERT_NE(Font, nullptr);
    }
    zglPFont Font = nullptr;
};
