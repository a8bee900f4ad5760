// Engine library: the row kernels in plain C++ (see row_kernels.h), built
// everywhere; the SSE2 and AVX2 kernels finish their rows with them. And
// the choice among the kinds.
#include "render/software/row_kernels.h"

#include <algorithm>
#include <atomic>

namespace render::kernels
{
namespace
{
// The source product is worked out once, as it is the same for all n pixels. Both terms round
// down, to at most a and 255 - a, so a channel never passes 255 and spills into its neighbour: red
// 200 at alpha 128 over 100 gives 100 + 49 = 149.
void BlendFill(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    const uint32_t sr = r * a / 255, sg = g * a / 255, sb = b * a / 255, ia = 255 - a;
    for (int i = 0; i < n; ++i)
    {
        const uint32_t p = d[i];
        const uint32_t dr = sr + ((p >> 16) & 255) * ia / 255;
        const uint32_t dg = sg + ((p >> 8) & 255) * ia / 255;
        const uint32_t db = sb + (p & 255) * ia / 255;
        d[i] = (p & 0xFF000000u) | dr << 16 | dg << 8 | db;
    }
}

// White under the coverage as alpha lets glyphs share the pixel arithmetic of pictures.
uint32_t CoverageTexel(uint8_t coverage)
{
    return uint32_t(coverage) << 24 | 0xFFFFFFu;
}

void BlendArgb(uint32_t* d, const uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i)
        d[i] = BlendPixel(s[i], d[i]);
}

void BlendCoverage(uint32_t* d, const uint8_t* s, int n)
{
    for (int i = 0; i < n; ++i)
        d[i] = BlendPixel(CoverageTexel(s[i]), d[i]);
}

void BlendArgbTinted(uint32_t* d, const uint32_t* s, int n, const SDL_Color& tint)
{
    for (int i = 0; i < n; ++i)
        d[i] = BlendPixelTinted(s[i], d[i], tint);
}

void BlendCoverageTinted(uint32_t* d, const uint8_t* s, int n, const SDL_Color& tint)
{
    for (int i = 0; i < n; ++i)
        d[i] = BlendPixelTinted(CoverageTexel(s[i]), d[i], tint);
}

void BlendPremultiplied(uint32_t* d, const uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const uint32_t c = s[i];
        // Tests the whole texel, not its alpha alone: colour at alpha 0 is still added below.
        if (c == 0)
            continue;
        const uint32_t p = d[i], ia = 255 - (c >> 24);
        // The limit matters only for texels whose colour exceeds their alpha; without it the sum
        // would carry into the next channel.
        const uint32_t r = std::min(((c >> 16) & 255) + ((p >> 16) & 255) * ia / 255, 255u);
        const uint32_t g = std::min(((c >> 8) & 255) + ((p >> 8) & 255) * ia / 255, 255u);
        const uint32_t b = std::min((c & 255) + (p & 255) * ia / 255, 255u);
        d[i] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
    }
}

void LerpRows(const uint32_t* a, const uint32_t* b, int count, uint16_t weight, uint32_t* row)
{
    for (int x = 0; x < count; ++x)
    {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            const uint32_t ca = (a[x] >> shift) & 0xFF, cb = (b[x] >> shift) & 0xFF;
            // The weights total 256 and 128 rounds to nearest: 10 and 20 at weight 64 give (1920 +
            // 1280 + 128) >> 8 = 13.
            out |= ((ca * (256u - weight) + cb * weight + 128) >> 8) << shift;
        }
        row[x] = out;
    }
}

void StretchRow(const uint32_t* row, const Lanes* weights, const Tap* taps, int count,
                int fromWidth, uint32_t* to)
{
    for (int x = 0; x < count; ++x)
    {
        const int first = taps[x].First;
        // The last source pixel has no right neighbour, so it stands in for its own.
        const int second = first + 1 < fromWidth ? first + 1 : first;
        // One lane of each half is enough here, but the SSE2 kernel multiplies by all eight, so a
        // half's four lanes must be equal for the results to match.
        const uint32_t wa = uint16_t(weights[x][0]), wb = uint16_t(weights[x][4]);
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            const uint32_t ca = (row[first] >> shift) & 0xFF, cb = (row[second] >> shift) & 0xFF;
            out |= ((ca * wa + cb * wb + 128) >> 8) << shift;
        }
        to[x] = out;
    }
}

// What the processor runs, found once as the library loads.
const RowKernels* Fastest()
{
#if KAVELUNE_AVX2
    __builtin_cpu_init(); // before constructors have run, as here
    if (__builtin_cpu_supports("avx2"))
        return &kAvx2;
#endif
#if KAVELUNE_SSE2
    return &kSse2;
#else
    return &kScalar;
#endif
}
// Only addresses are taken, so the tables need not be initialised before this runs.
const RowKernels* const g_fastest = Fastest();

// The kernels the tests asked for, null: the fastest. Read by the
// stretch's threads as well: set only between frames.
std::atomic<const RowKernels*> g_chosen{nullptr};
} // namespace

// Order must follow RowKernels: BlendArgb and BlendPremultiplied have the same signature, so
// swapping them would still compile.
const RowKernels kScalar{BlendFill,           BlendArgb,          BlendCoverage, BlendArgbTinted,
                         BlendCoverageTinted, BlendPremultiplied, LerpRows,      StretchRow};

const RowKernels* Kernels(KernelSet set)
{
    switch (set)
    {
    case KernelSet::Best:
        return g_fastest;
    case KernelSet::Scalar:
        return &kScalar;
    case KernelSet::Sse2:
#if KAVELUNE_SSE2
        return &kSse2;
#else
        return nullptr;
#endif
    case KernelSet::Avx2:
#if KAVELUNE_AVX2
        // Fastest picks AVX2 wherever the processor has it, so this comparison repeats its test.
        return g_fastest == &kAvx2 ? &kAvx2 : nullptr; // not where the processor lacks it
#else
        return nullptr;
#endif
    }
    return nullptr;
}

const RowKernels& Active()
{
    // Relaxed is enough, as the pointer leads to constant tables.
    const RowKernels* chosen = g_chosen.load(std::memory_order_relaxed);
    return chosen ? *chosen : *g_fastest;
}

bool Use(KernelSet set)
{
    const RowKernels* kernels = Kernels(set);
    // Best is stored as null, which hands the choice back to g_fastest.
    if (kernels)
        g_chosen.store(set == KernelSet::Best ? nullptr : kernels, std::memory_order_relaxed);
    return kernels != nullptr;
}

void UseScalar(bool on)
{
    // The result can be dropped, since these two kinds exist in every build.
    Use(on ? KernelSet::Scalar : KernelSet::Best);
}
} // namespace render::kernels
