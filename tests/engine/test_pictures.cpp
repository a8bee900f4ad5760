// Pictures: the size in a PNG's or JPEG's header is checked before the
// picture is decoded (a small file may describe gigabytes of pixels), and a
// file that is no picture, or no regular file, is refused without a hang.
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine_fixture.h"
#include "temp_folder.h"

namespace
{
class Pictures : public EngineWindow
{
  protected:
    zglPTexture Load(const std::string& path)
    {
        return tex_LoadFromFile(path.c_str(), uint32_t(TEX_NO_COLORKEY), TEX_DEFAULT_2D);
    }
    TempFolder folder;
};

TEST_F(Pictures, AtMost8192PixelsEitherWay)
{
    Open(64, 64);
    struct Case
    {
        int width, height;
        bool loads;
    };
    for (const Case c :
         {Case{8192, 1, true}, Case{1, 8192, true}, Case{8193, 1, false}, Case{1, 8193, false}})
    {
        const std::string path = folder.File("picture.png");
        ASSERT_TRUE(WritePng(path, c.width, c.height,
                             std::vector<uint8_t>(size_t(c.width) * c.height * 4, 200)));
        zglPTexture texture = Load(path);
        EXPECT_EQ(texture != nullptr, c.loads) << c.width << " x " << c.height << " PNG";
        tex_Del(&texture);
    }
    const std::string fixtures = KAVELUNE_FIXTURES;
    for (const auto& [name, loads] :
         {std::pair{"wide-8192x1.jpg", true}, {"wide-8193x1.jpg", false}})
    {
        zglPTexture texture = Load(fixtures + "/" + name);
        EXPECT_EQ(texture != nullptr, loads) << name;
        tex_Del(&texture);
    }
}

TEST_F(Pictures, WhatIsNoPictureIsRefused)
{
    Open(64, 64);
    // A PNG header that claims 20000 x 20000 and nothing after it.
    std::string huge = "\x89PNG\r\n\x1a\n";
    huge += std::string("\0\0\0\x0DIHDR\0\0\x4E\x20\0\0\x4E\x20\x08\x06\0\0\0", 21);
    WriteFile(folder.File("huge.png"), huge);
    WriteFile(folder.File("text.png"), "not a picture at all\n");
    WriteFile(folder.File("cut.jpg"), "\xFF\xD8\xFF\xE0\x00\x10JFIF");
    ASSERT_EQ(mkfifo(folder.File("fifo.png").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", folder.File("zero.png").c_str()), 0);
    for (const char* name : {"huge.png", "text.png", "cut.jpg", "fifo.png", "zero.png", "none.png"})
        EXPECT_EQ(Load(folder.File(name)), nullptr) << name;
}
} // namespace
