// Engine library, internal: the software renderer's row kernels, the inner
// loops of our pixel loops (render_blit.cpp) and of the smooth stretch
// (render_stretch.cpp). Each kernel exists twice, with the same results:
// plain C++ (row_kernels_scalar.cpp), built everywhere, and SSE2
// (row_kernels_sse2.cpp), built where the compiler targets SSE2 and
// KAVELUNE_NO_SIMD is not defined. That file is the only one that includes
// a vector header; nothing else tests for SSE2.
//
// Pixels are ARGB in 32 bits. Where a kernel writes the window's pixels,
// their top byte (the window has no alpha) may differ between the two;
// every colour channel is the same.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#if defined(__SSE2__) && !defined(KAVELUNE_NO_SIMD)
#define KAVELUNE_SSE2 1
#else
#define KAVELUNE_SSE2 0
#endif
// Compiled for AVX2 function by function (the rest of the library is not),
// so the library still loads and draws on a processor without it.
#if KAVELUNE_SSE2 && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define KAVELUNE_AVX2 1
#else
#define KAVELUNE_AVX2 0
#endif

namespace render::kernels
{
// Where a stretched pixel's centre falls in the source, along one axis: the
// first of the two source pixels and the weight of the second (1/256).
struct Tap
{
    int First;
    uint16_t Weight;
};
// A column's weights as eight 16-bit lanes: the first pixel's four
// channels, then the second's.
using Lanes = std::array<int16_t, 8>;

struct RowKernels
{
    // A solid colour (r, g, b at alpha a, 0..255) blended over n pixels:
    // c * a / 255 + d * (255 - a) / 255.
    void (*BlendFill)(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
    // Texels blended over n pixels, untinted: (s * a >> 8) + (d * (255 - a) >> 8),
    // alpha 0 keeps the pixel and 255 copies the texel. From ARGB texels, or
    // from coverage bytes standing for white texels of that alpha.
    void (*BlendArgb)(uint32_t* d, const uint32_t* s, int n);
    void (*BlendCoverage)(uint32_t* d, const uint8_t* s, int n);
    // The same, tinted and faded by tint first (s * tint / 255).
    void (*BlendArgbTinted)(uint32_t* d, const uint32_t* s, int n, const SDL_Color& tint);
    void (*BlendCoverageTinted)(uint32_t* d, const uint8_t* s, int n, const SDL_Color& tint);
    // Premultiplied texels (each colour already times its alpha / 255, as
    // TintCoverage makes them) blended over n pixels: s + d * (255 - a) / 255,
    // each channel at most 255; a clear texel (0) keeps the pixel.
    void (*BlendPremultiplied)(uint32_t* d, const uint32_t* s, int n);
    // row = a + (b - a) * weight / 256, each channel, rounded.
    void (*LerpRows)(const uint32_t* a, const uint32_t* b, int count, uint16_t weight,
                     uint32_t* row);
    // Each of count result pixels from its two neighbours in the source row.
    void (*StretchRow)(const uint32_t* row, const Lanes* weights, const Tap* taps, int count,
                       int fromWidth, uint32_t* to);
};

extern const RowKernels kScalar;
#if KAVELUNE_SSE2
extern const RowKernels kSse2;
#endif
#if KAVELUNE_AVX2
extern const RowKernels kAvx2;
#endif

// The kinds of kernels; Best: the fastest this build and processor have.
enum class KernelSet
{
    Best,
    Scalar,
    Sse2,
    Avx2,
};
// The kernels of that kind; null where this build or this processor has none.
const RowKernels* Kernels(KernelSet set);
// The kernels that draw: the best ones, unless the tests asked for others.
const RowKernels& Active();
// Tests only: draws with that kind of kernels; false (and nothing changes)
// where there are none. Not while a frame is drawn or a picture stretched.
bool Use(KernelSet set);
// Tests only: on draws with the scalar kernels, off with the best.
void UseScalar(bool on);
// Whether this build has the SSE2 kernels at all.
constexpr bool HasSse2()
{
    return KAVELUNE_SSE2 != 0;
}

// One texel blended over one pixel, untinted (BlendArgb's arithmetic).
inline uint32_t BlendPixel(uint32_t c, uint32_t p)
{
    const uint32_t a = c >> 24;
    if (a == 0)
        return p;
    if (a == 255)
        return c;
    const uint32_t ia = 255 - a;
    const uint32_t r = ((((c >> 16) & 255) * a) >> 8) + ((((p >> 16) & 255) * ia) >> 8);
    const uint32_t g = ((((c >> 8) & 255) * a) >> 8) + ((((p >> 8) & 255) * ia) >> 8);
    const uint32_t b = (((c & 255) * a) >> 8) + (((p & 255) * ia) >> 8);
    return (p & 0xFF000000u) | r << 16 | g << 8 | b;
}

// One texel tinted and faded, blended over one pixel (BlendArgbTinted's arithmetic).
inline uint32_t BlendPixelTinted(uint32_t c, uint32_t p, const SDL_Color& tint)
{
    const uint32_t a = (c >> 24) * tint.a / 255;
    uint32_t r = ((c >> 16) & 255) * tint.r / 255 * a / 255;
    uint32_t g = ((c >> 8) & 255) * tint.g / 255 * a / 255;
    uint32_t b = (c & 255) * tint.b / 255 * a / 255;
    const uint32_t ia = 255 - a;
    r += ((p >> 16) & 255) * ia / 255;
    g += ((p >> 8) & 255) * ia / 255;
    b += (p & 255) * ia / 255;
    return (p & 0xFF000000u) | r << 16 | g << 8 | b;
}

// d * k / 255 for every d in 0..255 is (d * m) >> 16 with this m, for a
// constant k below 255: the solid fills' one multiply a channel.
constexpr uint16_t TimesOver255(uint32_t k)
{
    return uint16_t((k * 65536 + 254) / 255);
}

// Coverage bytes as white texels tinted and faded by `tint`, premultiplied
// (alpha a = coverage * tint.a / 255, colour tint * a / 255): what
// BlendPremultiplied blends into the pixels BlendCoverageTinted gives.
inline void TintCoverage(const uint8_t* s, int n, const SDL_Color& tint, uint32_t* out)
{
    for (int i = 0; i < n; ++i)
    {
        const uint32_t a = uint32_t(s[i]) * tint.a / 255;
        out[i] = a << 24 | (tint.r * a / 255) << 16 | (tint.g * a / 255) << 8 | tint.b * a / 255;
    }
}

} // namespace render::kernels
