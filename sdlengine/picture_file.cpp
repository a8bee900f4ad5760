// Engine library: a picture file decoded, when it is a PNG or JPEG picture
// of a sane size. The size is read from the header before the picture is
// decoded: a small file may describe a picture of gigabytes.
// Decoded with libpng and libjpeg directly: the game reads no other kind,
// and a general image library drags a dozen codecs into every start.
// Nothing here is global, so pictures may be decoded on any thread.
#include "picture_file.h"

// clang-format off
#include <cstdio> // before jpeglib.h, which uses FILE
#include <csetjmp>
#include <png.h>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// [SECTION] PNG

// Formats as the texture code wants them: ARGB8888 (its own format, copied
// without conversion) for everything but a palette picture whose
// transparency is a single colour, kept 8-bit with that colour as the key,
// and an RGB picture with a transparent colour, kept 24-bit with its key.
struct PngRead
{
    const std::string* Bytes = nullptr;
    size_t At = 0;
    const char* FileName = nullptr;
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    SDL_Surface* Surface = nullptr;
    std::vector<png_bytep> Rows;
    jmp_buf Failed;
};

void PngError(png_structp png, png_const_charp message)
{
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::fprintf(stderr, "%s: damaged PNG (%s); not loaded\n", read->FileName, message);
    longjmp(read->Failed, 1);
}

// Warnings (an odd colour profile, a bad ancillary chunk) leave the picture usable.
void PngWarning(png_structp, png_const_charp) {}

// libpng's own blocks (rows, inflate windows, chunks) are small for any
// picture we take; a chunk whose header claims gigabytes asked for them.
constexpr png_alloc_size_t kMaxPngBlock = 8 << 20;

png_voidp PngMalloc(png_structp, png_alloc_size_t bytes)
{
    return bytes <= kMaxPngBlock ? std::malloc(bytes) : nullptr;
}

void PngFree(png_structp, png_voidp block)
{
    std::free(block);
}

void PngData(png_structp png, png_bytep to, png_size_t count)
{
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (read->Bytes->size() - read->At < count)
        png_error(png, "cut short");
    std::memcpy(to, read->Bytes->data() + read->At, count);
    read->At += count;
}

// Fills read->Surface; false after libpng's error, which has been said. The
// state lives in *read, not in locals, so nothing is lost to the longjmp.
bool ReadPng(PngRead* read)
{
    if (setjmp(read->Failed))
        return false;
    png_structp png = read->Png;
    png_infop info = read->Info;
    png_set_read_fn(png, read, PngData);
    // A text or colour profile chunk longer than this is refused whole.
    png_set_chunk_malloc_max(png, kMaxPngBlock);
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_interlace_handling(png);

    // A single fully transparent palette entry, the others opaque: a key.
    int paletteKey = -1;
    bool keyed = false;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p keyColor = nullptr;
    if (png_get_valid(png, info, PNG_INFO_tRNS))
    {
        png_get_tRNS(png, info, &alphas, &alphaCount, &keyColor);
        keyed = true;
        if (colorType == PNG_COLOR_TYPE_PALETTE)
        {
            for (int i = 0; i < alphaCount && keyed; ++i)
            {
                if (alphas[i] == 0 && paletteKey < 0)
                    paletteKey = i;
                else if (alphas[i] != 255)
                    keyed = false;
            }
        }
        else if (colorType != PNG_COLOR_TYPE_RGB)
            keyed = false; // a grey key: an alpha channel instead
    }
    const bool indexed = colorType == PNG_COLOR_TYPE_PALETTE && (keyed || alphaCount == 0);
    const bool rgbKeyed = colorType == PNG_COLOR_TYPE_RGB && keyed;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (indexed)
        format = SDL_PIXELFORMAT_INDEX8;
    else if (rgbKeyed)
        format = SDL_PIXELFORMAT_RGB24;
    else
    {
        png_set_expand(png); // palette, low-bit grey and tRNS into 8-bit channels
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    }
    png_read_update_info(png, info);

    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    read->Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format);
    if (!read->Surface)
        png_error(png, "out of memory");
    SDL_Surface* surface = read->Surface;
    if (indexed)
    {
        png_colorp palette = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &palette, &count);
        SDL_Color colors[256];
        for (int i = 0; i < count && i < 256; ++i)
            colors[i] = SDL_Color{palette[i].red, palette[i].green, palette[i].blue, 255};
        SDL_SetPaletteColors(surface->format->palette, colors, 0, count < 256 ? count : 256);
        if (paletteKey >= 0)
            SDL_SetColorKey(surface, SDL_TRUE, Uint32(paletteKey));
    }
    else if (rgbKeyed)
    {
        // The key in the stripped pixels' terms: the high byte of 16 bits.
        const int shift = depth == 16 ? 8 : 0;
        SDL_SetColorKey(surface, SDL_TRUE,
                        SDL_MapRGB(surface->format, Uint8(keyColor->red >> shift),
                                   Uint8(keyColor->green >> shift),
                                   Uint8(keyColor->blue >> shift)));
    }
    read->Rows.resize(size_t(height));
    for (int y = 0; y < height; ++y)
        read->Rows[size_t(y)] =
            static_cast<png_bytep>(surface->pixels) + size_t(y) * surface->pitch;
    png_read_image(png, read->Rows.data());
    return true;
}

SDL_Surface* DecodePng(const std::string& bytes, const char* fileName)
{
    PngRead read;
    read.Bytes = &bytes;
    read.FileName = fileName;
    read.Png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &read, PngError, PngWarning, nullptr,
                                        PngMalloc, PngFree);
    read.Info = read.Png ? png_create_info_struct(read.Png) : nullptr;
    const bool created = read.Info != nullptr;
    const bool ok = created && ReadPng(&read);
    png_destroy_read_struct(&read.Png, created ? &read.Info : nullptr, nullptr);
    if (!ok && read.Surface)
    {
        SDL_FreeSurface(read.Surface);
        read.Surface = nullptr;
    }
    if (!created) // png_destroy_read_struct has cleared read.Info
        std::fprintf(stderr, "%s: out of memory; not loaded\n", fileName);
    return read.Surface;
}

// [SECTION] JPEG

// Decoded with the library's default settings (the accurate integer DCT,
// smooth chroma upsampling), straight into the texture format.
struct JpegRead
{
    jpeg_decompress_struct Jpeg;
    jpeg_error_mgr Errors;
    const char* FileName = nullptr;
    SDL_Surface* Surface = nullptr;
    jmp_buf Failed;
};

void JpegError(j_common_ptr jpeg)
{
    auto* read = reinterpret_cast<JpegRead*>(jpeg->client_data);
    char message[JMSG_LENGTH_MAX];
    jpeg->err->format_message(jpeg, message);
    std::fprintf(stderr, "%s: damaged JPEG (%s); not loaded\n", read->FileName, message);
    longjmp(read->Failed, 1);
}

// The library pads a file cut short, or skips data it cannot read, and only
// warns: such a picture would show grey bands, so it is refused. Other
// warnings (an unknown JFIF version, extra bytes between markers) are not
// damage to the pixels.
void JpegMessage(j_common_ptr jpeg, int level)
{
    if (level >= 0)
        return;
    switch (jpeg->err->msg_code)
    {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
        JpegError(jpeg);
        break;
    default:
        break;
    }
}

bool ReadJpeg(JpegRead* read, const std::string& bytes)
{
    if (setjmp(read->Failed))
        return false;
    j_decompress_ptr jpeg = &read->Jpeg;
    jpeg_create_decompress(jpeg); // may fail too, into the longjmp
    jpeg_mem_src(jpeg, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(jpeg, TRUE);
    // Four channels are kept as they come, C M Y K for B G R A.
    jpeg->out_color_space = jpeg->num_components == 4 ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(jpeg);
    read->Surface = SDL_CreateRGBSurfaceWithFormat(
        0, int(jpeg->output_width), int(jpeg->output_height), 0, SDL_PIXELFORMAT_ARGB8888);
    if (!read->Surface)
        ERREXIT(jpeg, JERR_OUT_OF_MEMORY);
    SDL_Surface* surface = read->Surface;
    // Several rows a call: the library hands out what it has decoded, at
    // most up to the last row.
    JSAMPROW rows[16];
    const JDIMENSION last = jpeg->output_height - 1;
    while (jpeg->output_scanline < jpeg->output_height)
    {
        const JDIMENSION from = jpeg->output_scanline;
        for (JDIMENSION i = 0; i < 16; ++i)
            rows[i] = static_cast<JSAMPROW>(surface->pixels) +
                      size_t(from + i < last ? from + i : last) * surface->pitch;
        jpeg_read_scanlines(jpeg, rows, 16);
    }
    jpeg_finish_decompress(jpeg);
    return true;
}

SDL_Surface* DecodeJpeg(const std::string& bytes, const char* fileName)
{
    JpegRead read{}; // zeroed: destroying a never created decompressor is harmless
    read.FileName = fileName;
    read.Jpeg.err = jpeg_std_error(&read.Errors);
    read.Errors.error_exit = JpegError;
    read.Errors.emit_message = JpegMessage;
    read.Jpeg.client_data = &read;
    const bool ok = ReadJpeg(&read, bytes);
    jpeg_destroy_decompress(&read.Jpeg);
    if (!ok && read.Surface)
    {
        SDL_FreeSurface(read.Surface);
        read.Surface = nullptr;
    }
    return read.Surface;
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
    return bytes[0] == '\x89' ? DecodePng(bytes, fileName) : DecodeJpeg(bytes, fileName);
}
