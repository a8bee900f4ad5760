// Engine tests: a real window on SDL's offscreen driver, drawn through the
// engine's operations and read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_testing.h"
#include "zgl_exports.h"

struct Rgba
{
    int R, G, B, A;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    char text[32];
    std::snprintf(text, sizeof(text), "rgb(%d, %d, %d)", c.R, c.G, c.B);
    return out << text;
}

// Colour channels may differ by a rounding step or two between renderers.
inline ::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 3)
{
    if (std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
        std::abs(got.B - want.B) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << want << ", got " << got;
}

// Opens a window before each test and releases the engine after it.
class EngineWindow : public ::testing::Test
{
  protected:
    // Window size; a logical screen of logicalW x logicalH when given.
    void Open(int width, int height, int logicalW = 0, int logicalH = 0)
    {
        if (logicalW > 0)
        {
            scr_CorrectResolution(uint16_t(logicalW), uint16_t(logicalH));
            zgl_Enable(CORRECT_RESOLUTION);
        }
        ASSERT_TRUE(zgl_testing_OpenWindow(width, height));
        Width = width;
        Height = height;
    }
    void TearDown() override { zgl_testing_Close(); }

    // Draws the frame and reads the whole window back.
    void Present()
    {
        zgl_testing_Present();
        Pixels.assign(size_t(Width) * Height * 4, 0);
        ASSERT_TRUE(zgl_testing_ReadPixels(0, 0, Width, Height, Pixels.data()));
    }
    // A pixel of the last frame read back, in window pixels.
    Rgba At(int x, int y) const
    {
        const uint8_t* p = &Pixels[(size_t(y) * Width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

// Writes an RGBA image as a PNG file (stored, uncompressed deflate blocks),
// so that tests can make pictures without an image library.
inline bool WritePng(const std::string& path, int width, int height,
                     const std::vector<uint8_t>& rgba)
{
    auto crc = [](const std::vector<uint8_t>& data, size_t from)
    {
        uint32_t c = 0xFFFFFFFF;
        for (size_t i = from; i < data.size(); ++i)
        {
            c ^= data[i];
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0 - (c & 1)));
        }
        return c ^ 0xFFFFFFFF;
    };
    auto put32 = [](std::vector<uint8_t>& out, uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(v >> shift));
    };
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char* type, const std::vector<uint8_t>& body)
    {
        put32(file, uint32_t(body.size()));
        std::vector<uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        file.insert(file.end(), typed.begin(), typed.end());
        put32(file, crc(typed, 0));
    };
    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA
    chunk("IHDR", header);

    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0); // no filter
        raw.insert(raw.end(), rgba.begin() + size_t(y) * width * 4,
                   rgba.begin() + size_t(y + 1) * width * 4);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size();)
    {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.insert(z.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw)
    {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    chunk("IDAT", z);
    chunk("IEND", {});

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && ok;
}
