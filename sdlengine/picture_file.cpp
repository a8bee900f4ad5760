// Engine library: a picture file decoded, when it is a PNG or JPEG picture
// of a sane size. The size is read from the header before the picture is
// decoded: a small file may describe a picture of gigabytes.
#include "picture_file.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "files_internal.h"

namespace
{
constexpr size_t MaxPictureFileBytes = 64u << 20;
constexpr uint32_t MaxPictureSide = 8192; // pixels, either way

uint32_t BigEndian(const std::string& bytes, size_t at, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The size a PNG's IHDR or a JPEG's frame header gives; false for anything
// else, or a header cut short.
bool PictureSize(const std::string& bytes, uint32_t& width, uint32_t& height)
{
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
    {
        if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0)
            return false;
        width = BigEndian(bytes, 16, 4);
        height = BigEndian(bytes, 20, 4);
        return true;
    }
    if (bytes.compare(0, 2, "\xFF\xD8") != 0)
        return false;
    // JPEG: markers FF xx, most with a two-byte length, up to a frame header.
    size_t at = 2;
    while (at + 4 <= bytes.size())
    {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF)
            return false;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF)
        {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return false; // the image data before any frame header
        const size_t length = BigEndian(bytes, at + 2, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (length < 7 || at + 9 > bytes.size())
                return false;
            height = BigEndian(bytes, at + 5, 2);
            width = BigEndian(bytes, at + 7, 2);
            return true;
        }
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}
} // namespace

SDL_Surface* LoadPictureFile(const char* fileName)
{
    std::string bytes;
    if (!files::ReadWholeFile(fileName, bytes, MaxPictureFileBytes))
        return nullptr;
    uint32_t width = 0, height = 0;
    if (!PictureSize(bytes, width, height))
    {
        std::fprintf(stderr, "%s: not a PNG or JPEG picture; not loaded\n", fileName);
        return nullptr;
    }
    if (width == 0 || height == 0 || width > MaxPictureSide || height > MaxPictureSide)
    {
        std::fprintf(stderr, "%s: %u x %u pixels, more than %u x %u; not loaded\n", fileName, width,
                     height, MaxPictureSide, MaxPictureSide);
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source ? IMG_Load_RW(source, 1) : nullptr;
}
