// Engine library: the row kernels in SSE2 (see row_kernels.h), four pixels
// at a time, with the scalar kernels' results; each row's last pixels are
// left to the scalar kernels. Built where the compiler targets SSE2.
#include "render/software/row_kernels.h"

#if KAVELUNE_SSE2
#include <emmintrin.h>

#include <cstring>

namespace render::kernels
{
namespace
{
// x * y / 255 for x, y in 0..255, exactly, in the 16-bit lanes below:
// ((t + 1) * 257) >> 16 for every t up to 255 * 255.
__m128i Div255(__m128i t)
{
    return _mm_mulhi_epu16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

// Each pixel's alpha lane copied to its four lanes (two pixels a register).
__m128i SpreadAlpha(__m128i v)
{
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels (lanes B G R A, 16 bits each) of a picture tinted and faded by
// `tint`, blended over two of the window's.
__m128i BlendTinted2(__m128i s, __m128i d, __m128i tint)
{
    const __m128i full = _mm_set1_epi16(255);
    s = Div255(_mm_mullo_epi16(s, tint));
    const __m128i a = SpreadAlpha(s);
    s = Div255(_mm_mullo_epi16(s, a));
    return _mm_add_epi16(s, Div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
}

// Four texels as ARGB: a picture's, or coverage bytes as white texels.
__m128i FourArgb(const uint32_t* s)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
}

__m128i FourCoverage(const uint8_t* s)
{
    uint32_t bytes;
    std::memcpy(&bytes, s, 4);
    const __m128i zero = _mm_setzero_si128();
    __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bytes)), zero);
    v = _mm_unpacklo_epi16(v, zero);
    return _mm_or_si128(_mm_slli_epi32(v, 24), _mm_set1_epi32(0xFFFFFF));
}

void BlendFill(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    if (a == 0)
        return; // a clear colour keeps every pixel
    const uint32_t sr = r * a / 255, sg = g * a / 255, sb = b * a / 255;
    const __m128i zero = _mm_setzero_si128();
    const __m128i source =
        _mm_setr_epi16(short(sb), short(sg), short(sr), 0, short(sb), short(sg), short(sr), 0);
    const __m128i inverse = _mm_set1_epi16(short(TimesOver255(255 - a)));
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo =
            _mm_add_epi16(source, _mm_mulhi_epu16(_mm_unpacklo_epi8(p, zero), inverse));
        const __m128i hi =
            _mm_add_epi16(source, _mm_mulhi_epu16(_mm_unpackhi_epi8(p, zero), inverse));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    kScalar.BlendFill(d + i, n - i, r, g, b, a);
}

// Four texels blended over four pixels, untinted.
void Blend4(uint32_t* d, __m128i c)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alpha = _mm_srli_epi32(c, 24);
    const __m128i none = _mm_cmpeq_epi32(alpha, zero);
    if (_mm_movemask_epi8(none) == 0xFFFF)
        return; // four clear texels: the window keeps its pixels
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i all = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    __m128i halves[2];
    for (int h = 0; h < 2; ++h)
    {
        const __m128i sc = h ? _mm_unpackhi_epi8(c, zero) : _mm_unpacklo_epi8(c, zero);
        const __m128i dc = h ? _mm_unpackhi_epi8(p, zero) : _mm_unpacklo_epi8(p, zero);
        const __m128i a = SpreadAlpha(sc);
        halves[h] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sc, a), 8),
                                  _mm_srli_epi16(_mm_mullo_epi16(dc, _mm_sub_epi16(full, a)), 8));
    }
    __m128i out = _mm_packus_epi16(halves[0], halves[1]);
    out = _mm_or_si128(_mm_and_si128(all, c), _mm_andnot_si128(all, out));
    out = _mm_or_si128(_mm_and_si128(none, p), _mm_andnot_si128(none, out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
}

void BlendArgb(uint32_t* d, const uint32_t* s, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        Blend4(d + i, FourArgb(s + i));
    kScalar.BlendArgb(d + i, s + i, n - i);
}

void BlendCoverage(uint32_t* d, const uint8_t* s, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        Blend4(d + i, FourCoverage(s + i));
    kScalar.BlendCoverage(d + i, s + i, n - i);
}

// Four texels tinted and faded by `tint` (lanes B G R A twice), blended over four pixels.
void BlendTinted4(uint32_t* d, __m128i c, __m128i lanes)
{
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(c, 24), zero)) == 0xFFFF)
        return; // four clear texels
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i lo = BlendTinted2(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(p, zero), lanes);
    const __m128i hi = BlendTinted2(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(p, zero), lanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}

__m128i TintLanes(const SDL_Color& tint)
{
    return _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
}

void BlendArgbTinted(uint32_t* d, const uint32_t* s, int n, const SDL_Color& tint)
{
    const __m128i lanes = TintLanes(tint);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        BlendTinted4(d + i, FourArgb(s + i), lanes);
    kScalar.BlendArgbTinted(d + i, s + i, n - i, tint);
}

// Four glyph texels tinted and faded by `tint`, blended over four of the
// window's pixels, as BlendTinted2 blends them: a white texel tinted is the
// tint itself (255 * t / 255 = t), so only its alpha is worked out.
void BlendCoverageTinted4(uint32_t* d, uint32_t coverage, __m128i tintColour, __m128i tintAlpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    // Each texel's alpha, faded, twice over per pixel: a0 a0 a1 a1 a2 a2 a3 a3.
    const __m128i alpha = Div255(
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(coverage)), zero), tintAlpha));
    const __m128i pairs = _mm_unpacklo_epi16(alpha, alpha);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    __m128i halves[2];
    for (int h = 0; h < 2; ++h)
    {
        const __m128i a = h ? _mm_unpackhi_epi32(pairs, pairs) : _mm_unpacklo_epi32(pairs, pairs);
        const __m128i source = _mm_or_si128(tintColour, _mm_and_si128(a, alphaLanes));
        const __m128i dc = h ? _mm_unpackhi_epi8(p, zero) : _mm_unpacklo_epi8(p, zero);
        halves[h] = _mm_add_epi16(Div255(_mm_mullo_epi16(source, a)),
                                  Div255(_mm_mullo_epi16(dc, _mm_sub_epi16(full, a))));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(halves[0], halves[1]));
}

void BlendCoverageTinted(uint32_t* d, const uint8_t* s, int n, const SDL_Color& tint)
{
    const __m128i colour = _mm_setr_epi16(tint.b, tint.g, tint.r, 0, tint.b, tint.g, tint.r, 0);
    const __m128i fade = _mm_set1_epi16(tint.a);
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        uint32_t coverage;
        std::memcpy(&coverage, s + i, 4);
        if (coverage != 0) // else four clear texels
            BlendCoverageTinted4(d + i, coverage, colour, fade);
    }
    kScalar.BlendCoverageTinted(d + i, s + i, n - i, tint);
}

void BlendPremultiplied(uint32_t* d, const uint32_t* s, int n)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(c, zero)) == 0xFFFF)
            continue; // four clear texels
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i halves[2];
        for (int h = 0; h < 2; ++h)
        {
            const __m128i sc = h ? _mm_unpackhi_epi8(c, zero) : _mm_unpacklo_epi8(c, zero);
            const __m128i dc = h ? _mm_unpackhi_epi8(p, zero) : _mm_unpacklo_epi8(p, zero);
            const __m128i inverse = _mm_sub_epi16(full, SpreadAlpha(sc));
            halves[h] = _mm_add_epi16(sc, Div255(_mm_mullo_epi16(dc, inverse)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(halves[0], halves[1]));
    }
    kScalar.BlendPremultiplied(d + i, s + i, n - i);
}

void LerpRows(const uint32_t* a, const uint32_t* b, int count, uint16_t weight, uint32_t* row)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i wa = _mm_set1_epi16(short(256 - weight)), wb = _mm_set1_epi16(short(weight));
    const __m128i half = _mm_set1_epi16(128);
    int x = 0;
    for (; x + 4 <= count; x += 4)
    {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        const __m128i lo =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                                        _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb)),
                          half);
        const __m128i hi =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                                        _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb)),
                          half);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                         _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    }
    kScalar.LerpRows(a + x, b + x, count - x, weight, row + x);
}

void StretchRow(const uint32_t* row, const Lanes* weights, const Tap* taps, int count,
                int fromWidth, uint32_t* to)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    for (int x = 0; x < count; ++x)
    {
        const int first = taps[x].First;
        const int second = first + 1 < fromWidth ? first + 1 : first;
        const __m128i pair =
            _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(row[first])),
                                                 _mm_cvtsi32_si128(int(row[second]))),
                              zero);
        const __m128i products = _mm_mullo_epi16(
            pair, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[x].data())));
        const __m128i sum =
            _mm_add_epi16(_mm_add_epi16(products, _mm_srli_si128(products, 8)), half);
        to[x] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(sum, 8), zero)));
    }
}
} // namespace

const RowKernels kSse2{BlendFill,           BlendArgb,          BlendCoverage, BlendArgbTinted,
                       BlendCoverageTinted, BlendPremultiplied, LerpRows,      StretchRow};
} // namespace render::kernels
#endif
