// Files read ahead through the engine's operations: nothing runs beside the
// main thread until the window system is up (its start may fork a helper,
// and a child forked while another thread holds the allocator's lock never
// gets it), and what was read ahead still loads once the window is open.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine_fixture.h"
#include "thread_count.h"

namespace
{
const std::string Data = KAVELUNE_DATA_DIR;

class Preload : public EngineWindow
{
};

TEST_F(Preload, NoThreadBeforeTheWindowSystemIsUp)
{
    const int before = ThreadCount();
    font_Preload((Data + "/gfx/font.zfi").c_str());
    tex_Preload((Data + "/gfx/logo1.png").c_str(), TEX_NO_COLORKEY);
    snd_Preload((Data + "/sound/click.ogg").c_str());
    EXPECT_EQ(ThreadCount(), before) << "a thread runs before the window system's start";

    Open(64, 64);
    // Once it is up the worker reads what was queued (up to 10 s, against a hang).
    for (int i = 0; i < 1000 && ThreadCount() == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(ThreadCount(), before) << "nothing reads ahead once the window is open";
    zglPFont font = font_LoadFromFile((Data + "/gfx/font.zfi").c_str());
    EXPECT_NE(font, nullptr);
    zglPTexture texture =
        tex_LoadFromFile((Data + "/gfx/logo1.png").c_str(), TEX_NO_COLORKEY, TEX_DEFAULT_2D);
    EXPECT_NE(texture, nullptr);
    tex_Del(&texture);
}

TEST_F(Preload, AgainNoThreadAfterTheWindowCloses)
{
    Open(64, 64);
    tex_Preload((Data + "/gfx/life.png").c_str(), TEX_NO_COLORKEY);
    zgl_testing_Close();
    // Closing ends the worker's thread (a short while after its last job).
    const int closed = ThreadCount();
    tex_Preload((Data + "/gfx/ear.png").c_str(), TEX_NO_COLORKEY);
    EXPECT_EQ(ThreadCount(), closed) << "a thread runs before the next window system's start";
}
} // namespace
