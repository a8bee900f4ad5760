// Engine library: the row kernels in AVX2 (see row_kernels.h), eight pixels
// at a time, with the scalar kernels' results: the SSE2 kernels' arithmetic
// on registers twice as wide (AVX2 unpacks and packs within each half, so
// the halves keep their order as in SSE2), to each row's last pixel. Only
// these functions are compiled for AVX2, and they run only where the
// processor has it.
#include "render/software/row_kernels.h"

#if KAVELUNE_AVX2
#include <immintrin.h>

#include <cstring>

#define KAVELUNE_AVX2_FUNCTION __attribute__((target("avx2")))

namespace render::kernels
{
namespace
{
// x * y / 255 for x, y in 0..255, exactly, in 16-bit lanes: ((t + 1) * 257)
// >> 16 for every t up to 255 * 255.
KAVELUNE_AVX2_FUNCTION __m256i Div255(__m256i t)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(t, _mm256_set1_epi16(1)), _mm256_set1_epi16(257));
}

// Each pixel's alpha lane copied to its four lanes (four pixels a register).
KAVELUNE_AVX2_FUNCTION __m256i SpreadAlpha(__m256i v)
{
    v = _mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_shufflehi_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
}

KAVELUNE_AVX2_FUNCTION __m256i Load(const uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

KAVELUNE_AVX2_FUNCTION void Store(uint32_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Eight coverage bytes, one in the low byte of each 32-bit lane.
KAVELUNE_AVX2_FUNCTION __m256i EightBytes(const uint8_t* s)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s)));
}

// Eight coverage bytes as white texels of that alpha.
KAVELUNE_AVX2_FUNCTION __m256i EightCoverage(const uint8_t* s)
{
    return _mm256_or_si256(_mm256_slli_epi32(EightBytes(s), 24), _mm256_set1_epi32(0xFFFFFF));
}

bool Clear8(const uint8_t* s)
{
    uint64_t bytes;
    std::memcpy(&bytes, s, 8);
    return bytes == 0;
}

// A row's last pixels, fewer than eight, go through the same eight-pixel
// steps as the rest of the row, loaded and stored under a mask of their
// lanes: the same arithmetic to the last pixel, and nothing past the row
// read or written. (Through a copy of the tail, the three small copies a
// row cost as much as its blending on a narrow glyph.)
KAVELUNE_AVX2_FUNCTION __m256i TailMask(int count)
{
    static const int32_t kLanes[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLanes + 8 - count));
}

KAVELUNE_AVX2_FUNCTION __m256i LoadTail(const uint32_t* p, __m256i mask)
{
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
}

KAVELUNE_AVX2_FUNCTION void StoreTail(uint32_t* p, __m256i mask, __m256i v)
{
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, v);
}

// A tail's coverage bytes, the rest clear.
struct TailCoverage
{
    TailCoverage(const uint8_t* s, int count)
    {
        for (int k = 0; k < count; ++k)
            Bytes[k] = s[k];
    }
    uint8_t Bytes[8] = {};
};

// Eight pixels under a solid colour: source (premultiplied, B G R 0 lanes)
// + pixel * inverse / 255 (inverse: TimesOver255's multiplier).
KAVELUNE_AVX2_FUNCTION __m256i Fill8(__m256i p, __m256i source, __m256i inverse)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo =
        _mm256_add_epi16(source, _mm256_mulhi_epu16(_mm256_unpacklo_epi8(p, zero), inverse));
    const __m256i hi =
        _mm256_add_epi16(source, _mm256_mulhi_epu16(_mm256_unpackhi_epi8(p, zero), inverse));
    return _mm256_packus_epi16(lo, hi);
}

KAVELUNE_AVX2_FUNCTION void BlendFill(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b,
                                      uint32_t a)
{
    if (a == 0)
        return; // a clear colour keeps every pixel
    const uint32_t sr = r * a / 255, sg = g * a / 255, sb = b * a / 255;
    const __m256i source =
        _mm256_setr_epi16(short(sb), short(sg), short(sr), 0, short(sb), short(sg), short(sr), 0,
                          short(sb), short(sg), short(sr), 0, short(sb), short(sg), short(sr), 0);
    const __m256i inverse = _mm256_set1_epi16(short(TimesOver255(255 - a)));
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Store(d + i, Fill8(Load(d + i), source, inverse));
    if (i < n)
    {
        const __m256i mask = TailMask(n - i);
        StoreTail(d + i, mask, Fill8(LoadTail(d + i, mask), source, inverse));
    }
}

// Whether all eight texels are clear (alpha 0).
KAVELUNE_AVX2_FUNCTION bool AllClear(__m256i c)
{
    return _mm256_testz_si256(c, _mm256_set1_epi32(int32_t(0xFF000000u))) != 0;
}

// Eight texels blended over eight pixels p, untinted.
KAVELUNE_AVX2_FUNCTION __m256i Blend8(__m256i p, __m256i c)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alpha = _mm256_srli_epi32(c, 24);
    const __m256i none = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i all = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    __m256i halves[2];
    for (int h = 0; h < 2; ++h)
    {
        const __m256i sc = h ? _mm256_unpackhi_epi8(c, zero) : _mm256_unpacklo_epi8(c, zero);
        const __m256i dc = h ? _mm256_unpackhi_epi8(p, zero) : _mm256_unpacklo_epi8(p, zero);
        const __m256i a = SpreadAlpha(sc);
        halves[h] = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(sc, a), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(dc, _mm256_sub_epi16(full, a)), 8));
    }
    __m256i out = _mm256_packus_epi16(halves[0], halves[1]);
    out = _mm256_blendv_epi8(out, c, all);
    return _mm256_blendv_epi8(out, p, none);
}

KAVELUNE_AVX2_FUNCTION void BlendArgb(uint32_t* d, const uint32_t* s, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        if (const __m256i c = Load(s + i); !AllClear(c)) // else the window keeps its pixels
            Store(d + i, Blend8(Load(d + i), c));
    if (i < n)
    {
        const __m256i mask = TailMask(n - i);
        if (const __m256i c = LoadTail(s + i, mask); !AllClear(c))
            StoreTail(d + i, mask, Blend8(LoadTail(d + i, mask), c));
    }
}

KAVELUNE_AVX2_FUNCTION void BlendCoverage(uint32_t* d, const uint8_t* s, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        if (!Clear8(s + i))
            Store(d + i, Blend8(Load(d + i), EightCoverage(s + i)));
    if (i < n)
    {
        const TailCoverage texels(s + i, n - i);
        if (Clear8(texels.Bytes))
            return;
        const __m256i mask = TailMask(n - i);
        StoreTail(d + i, mask, Blend8(LoadTail(d + i, mask), EightCoverage(texels.Bytes)));
    }
}

// Four pixels (lanes B G R A, 16 bits each) of a picture tinted and faded
// by `tint`, blended over four of the window's.
KAVELUNE_AVX2_FUNCTION __m256i BlendTinted4(__m256i s, __m256i d, __m256i tint)
{
    const __m256i full = _mm256_set1_epi16(255);
    s = Div255(_mm256_mullo_epi16(s, tint));
    const __m256i a = SpreadAlpha(s);
    s = Div255(_mm256_mullo_epi16(s, a));
    return _mm256_add_epi16(s, Div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
}

// Eight texels tinted and faded by `tint` (lanes B G R A four times),
// blended over eight pixels p.
KAVELUNE_AVX2_FUNCTION __m256i BlendTinted8(__m256i p, __m256i c, __m256i lanes)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo =
        BlendTinted4(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(p, zero), lanes);
    const __m256i hi =
        BlendTinted4(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(p, zero), lanes);
    return _mm256_packus_epi16(lo, hi);
}

KAVELUNE_AVX2_FUNCTION void BlendArgbTinted(uint32_t* d, const uint32_t* s, int n,
                                            const SDL_Color& tint)
{
    const __m256i lanes =
        _mm256_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a, tint.b,
                          tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        if (const __m256i c = Load(s + i); !AllClear(c)) // else eight clear texels
            Store(d + i, BlendTinted8(Load(d + i), c, lanes));
    if (i < n)
    {
        const __m256i mask = TailMask(n - i);
        if (const __m256i c = LoadTail(s + i, mask); !AllClear(c))
            StoreTail(d + i, mask, BlendTinted8(LoadTail(d + i, mask), c, lanes));
    }
}

// The tint's lanes for CoverageTinted8.
struct CoverageTint
{
    __m256i Colour;     // B G R 0, four times
    __m256i AlphaLanes; // 0 0 0 -1, four times
    __m256i Fade;       // the tint's alpha in each 32-bit lane
};

// Eight glyph texels tinted and faded, blended over eight of the window's
// pixels: a white texel tinted is the tint itself, so only its alpha is
// worked out (as in the SSE2 kernel).
KAVELUNE_AVX2_FUNCTION __m256i CoverageTinted8(__m256i p, const uint8_t* s, const CoverageTint& t)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    // Each texel's alpha, faded, in both 16-bit halves of its 32-bit lane.
    __m256i alpha = Div255(_mm256_mullo_epi16(EightBytes(s), t.Fade));
    alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    __m256i halves[2];
    for (int h = 0; h < 2; ++h)
    {
        // Two pixels' alphas in each 128-bit half, four lanes each.
        const __m256i a =
            h ? _mm256_unpackhi_epi32(alpha, alpha) : _mm256_unpacklo_epi32(alpha, alpha);
        const __m256i source = _mm256_or_si256(t.Colour, _mm256_and_si256(a, t.AlphaLanes));
        const __m256i dc = h ? _mm256_unpackhi_epi8(p, zero) : _mm256_unpacklo_epi8(p, zero);
        halves[h] = _mm256_add_epi16(Div255(_mm256_mullo_epi16(source, a)),
                                     Div255(_mm256_mullo_epi16(dc, _mm256_sub_epi16(full, a))));
    }
    return _mm256_packus_epi16(halves[0], halves[1]);
}

KAVELUNE_AVX2_FUNCTION void BlendCoverageTinted(uint32_t* d, const uint8_t* s, int n,
                                                const SDL_Color& tint)
{
    const CoverageTint t{_mm256_setr_epi16(tint.b, tint.g, tint.r, 0, tint.b, tint.g, tint.r, 0,
                                           tint.b, tint.g, tint.r, 0, tint.b, tint.g, tint.r, 0),
                         _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1),
                         _mm256_set1_epi32(tint.a)};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        if (!Clear8(s + i)) // else eight clear texels
            Store(d + i, CoverageTinted8(Load(d + i), s + i, t));
    if (i < n)
    {
        const TailCoverage texels(s + i, n - i);
        if (Clear8(texels.Bytes))
            return;
        const __m256i mask = TailMask(n - i);
        StoreTail(d + i, mask, CoverageTinted8(LoadTail(d + i, mask), texels.Bytes, t));
    }
}

// Eight premultiplied texels blended over eight pixels p.
KAVELUNE_AVX2_FUNCTION __m256i Premultiplied8(__m256i p, __m256i c)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    __m256i halves[2];
    for (int h = 0; h < 2; ++h)
    {
        const __m256i sc = h ? _mm256_unpackhi_epi8(c, zero) : _mm256_unpacklo_epi8(c, zero);
        const __m256i dc = h ? _mm256_unpackhi_epi8(p, zero) : _mm256_unpacklo_epi8(p, zero);
        const __m256i inverse = _mm256_sub_epi16(full, SpreadAlpha(sc));
        halves[h] = _mm256_add_epi16(sc, Div255(_mm256_mullo_epi16(dc, inverse)));
    }
    return _mm256_packus_epi16(halves[0], halves[1]);
}

KAVELUNE_AVX2_FUNCTION bool AllZero(__m256i c)
{
    return _mm256_testz_si256(c, c) != 0;
}

KAVELUNE_AVX2_FUNCTION void BlendPremultiplied(uint32_t* d, const uint32_t* s, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        if (const __m256i c = Load(s + i); !AllZero(c)) // else eight clear texels
            Store(d + i, Premultiplied8(Load(d + i), c));
    if (i < n)
    {
        const __m256i mask = TailMask(n - i);
        if (const __m256i c = LoadTail(s + i, mask); !AllZero(c))
            StoreTail(d + i, mask, Premultiplied8(LoadTail(d + i, mask), c));
    }
}

// Eight pixels between two rows' (see LerpRows); wa, wb: the weights.
KAVELUNE_AVX2_FUNCTION __m256i Lerp8(__m256i pa, __m256i pb, __m256i wa, __m256i wb)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i lo =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pa, zero), wa),
                                          _mm256_mullo_epi16(_mm256_unpacklo_epi8(pb, zero), wb)),
                         half);
    const __m256i hi =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pa, zero), wa),
                                          _mm256_mullo_epi16(_mm256_unpackhi_epi8(pb, zero), wb)),
                         half);
    return _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8));
}

KAVELUNE_AVX2_FUNCTION void LerpRows(const uint32_t* a, const uint32_t* b, int count,
                                     uint16_t weight, uint32_t* row)
{
    const __m256i wa = _mm256_set1_epi16(short(256 - weight)),
                  wb = _mm256_set1_epi16(short(weight));
    int x = 0;
    for (; x + 8 <= count; x += 8)
        Store(row + x, Lerp8(Load(a + x), Load(b + x), wa, wb));
    if (x < count)
    {
        const __m256i mask = TailMask(count - x);
        StoreTail(row + x, mask, Lerp8(LoadTail(a + x, mask), LoadTail(b + x, mask), wa, wb));
    }
}
} // namespace

// A stretched row takes its pixels one by one from two taps: SSE2's kernel
// is as fast there.
const RowKernels kAvx2{BlendFill,           BlendArgb,          BlendCoverage, BlendArgbTinted,
                       BlendCoverageTinted, BlendPremultiplied, LerpRows,      kSse2.StretchRow};
} // namespace render::kernels
#endif
