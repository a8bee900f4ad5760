// The software renderer's row kernels: the SSE2 and AVX2 ones (where this
// build and this processor have them) give the plain C++ kernels' pixels,
// every kernel, on rows of every length up to a few registers (so that each
// ends in a tail of each length), over varied pixels, texels and tints.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/software/row_kernels.h"

namespace
{
using render::kernels::KernelSet;
using render::kernels::RowKernels;

// A reproducible spread of values, with the edge cases every few: clear
// (0) and opaque (255) texels, black and white pixels.
struct Noise
{
    uint32_t State;
    uint32_t Next()
    {
        State = State * 1664525u + 1013904223u;
        return State;
    }
    uint8_t Byte()
    {
        const uint32_t v = Next();
        switch ((v >> 8) % 8)
        {
        case 0:
            return 0;
        case 1:
            return 255;
        default:
            return uint8_t(v >> 24);
        }
    }
    uint32_t Pixel()
    {
        return uint32_t(Byte()) << 24 | uint32_t(Byte()) << 16 | uint32_t(Byte()) << 8 | Byte();
    }
};

// Runs of clear texels long enough to skip whole registers, and opaque ones.
void AddRuns(std::vector<uint8_t>* coverage, std::vector<uint32_t>* argb)
{
    for (size_t i = 3; i + 10 < coverage->size(); i += 23)
        for (size_t k = 0; k < 10; ++k)
        {
            (*coverage)[i + k] = 0;
            (*argb)[i + k] &= 0xFFFFFF;
        }
    for (size_t i = 15; i + 9 < coverage->size(); i += 31)
        for (size_t k = 0; k < 9; ++k)
        {
            (*coverage)[i + k] = 255;
            (*argb)[i + k] |= 0xFF000000u;
        }
}

struct Row
{
    std::vector<uint32_t> Window, Argb, Other;
    std::vector<uint8_t> Coverage;
};

Row MakeRow(int n, uint32_t seed)
{
    Noise noise{seed};
    Row row;
    for (int i = 0; i < n + 8; ++i) // a margin that no kernel may write
    {
        row.Window.push_back(noise.Pixel());
        row.Argb.push_back(noise.Pixel());
        row.Other.push_back(noise.Pixel());
        row.Coverage.push_back(noise.Byte());
    }
    AddRuns(&row.Coverage, &row.Argb);
    return row;
}

// Where a kernel writes the window, only the colour channels must agree.
constexpr uint32_t kColours = 0xFFFFFF;

struct Case
{
    const char* Name;
    uint32_t Compared; // the bits compared of each result pixel
    // Runs the kernel on row `n` pixels long; returns what it wrote.
    std::function<std::vector<uint32_t>(const RowKernels&, Row, int, const SDL_Color&)> Run;
};

const Case kCases[] = {
    {"BlendFill", kColours,
     [](const RowKernels& k, Row r, int n, const SDL_Color& c)
     {
         k.BlendFill(r.Window.data(), n, c.r, c.g, c.b, c.a);
         return r.Window;
     }},
    {"BlendArgb", kColours,
     [](const RowKernels& k, Row r, int n, const SDL_Color&)
     {
         k.BlendArgb(r.Window.data(), r.Argb.data(), n);
         return r.Window;
     }},
    {"BlendCoverage", kColours,
     [](const RowKernels& k, Row r, int n, const SDL_Color&)
     {
         k.BlendCoverage(r.Window.data(), r.Coverage.data(), n);
         return r.Window;
     }},
    {"BlendArgbTinted", kColours,
     [](const RowKernels& k, Row r, int n, const SDL_Color& c)
     {
         k.BlendArgbTinted(r.Window.data(), r.Argb.data(), n, c);
         return r.Window;
     }},
    {"BlendCoverageTinted", kColours,
     [](const RowKernels& k, Row r, int n, const SDL_Color& c)
     {
         k.BlendCoverageTinted(r.Window.data(), r.Coverage.data(), n, c);
         return r.Window;
     }},
    {"BlendPremultiplied", kColours,
     [](const RowKernels& k, Row r, int n, const SDL_Color& c)
     {
         std::vector<uint32_t> tinted(r.Coverage.size());
         render::kernels::TintCoverage(r.Coverage.data(), int(tinted.size()), c, tinted.data());
         k.BlendPremultiplied(r.Window.data(), tinted.data(), n);
         return r.Window;
     }},
    // Texels brighter than their alpha: each channel stops at 255.
    {"BlendPremultiplied over-bright", kColours,
     [](const RowKernels& k, Row r, int n, const SDL_Color&)
     {
         k.BlendPremultiplied(r.Window.data(), r.Argb.data(), n);
         return r.Window;
     }},
    {"LerpRows", 0xFFFFFFFFu,
     [](const RowKernels& k, Row r, int n, const SDL_Color& c)
     {
         k.LerpRows(r.Argb.data(), r.Other.data(), n, uint16_t(c.a), r.Window.data());
         return r.Window;
     }},
};

const SDL_Color kTints[] = {
    {255, 255, 255, 255}, {255, 255, 255, 144}, {40, 200, 255, 255},
    {0, 0, 0, 0},         {255, 128, 1, 216},   {17, 250, 99, 1},
};

void ExpectSameAsScalar(KernelSet set, const char* name)
{
    const RowKernels* kernels = render::kernels::Kernels(set);
    if (!kernels)
        GTEST_SKIP() << "no " << name << " kernels in this build or on this processor";
    for (const Case& c : kCases)
        for (const SDL_Color& tint : kTints)
            for (int n = 0; n <= 41; ++n)
            {
                const Row row = MakeRow(n, uint32_t(n * 7919 + tint.a * 31 + tint.r));
                const std::vector<uint32_t> want = c.Run(render::kernels::kScalar, row, n, tint);
                const std::vector<uint32_t> got = c.Run(*kernels, row, n, tint);
                for (size_t i = 0; i < got.size(); ++i)
                {
                    // Past the row nothing is written, not even the top byte.
                    const uint32_t mask = int(i) < n ? c.Compared : 0xFFFFFFFFu;
                    ASSERT_EQ(got[i] & mask, want[i] & mask)
                        << name << " " << c.Name << ", " << n << " pixels, pixel " << i << ", tint "
                        << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << " at "
                        << int(tint.a) << std::hex << ": got 0x" << got[i] << ", scalar 0x"
                        << want[i];
                }
            }
}
} // namespace

TEST(RowKernels, Sse2GiveTheScalarPixels)
{
    ExpectSameAsScalar(KernelSet::Sse2, "SSE2");
}

TEST(RowKernels, Avx2GiveTheScalarPixels)
{
    ExpectSameAsScalar(KernelSet::Avx2, "AVX2");
}

// A glyph tinted ahead (TintCoverage) and blended premultiplied gives the
// pixels of its coverage blended tinted, with every kind of kernels.
TEST(RowKernels, AGlyphTintedAheadBlendsAsItsTintedCoverage)
{
    for (const KernelSet set : {KernelSet::Scalar, KernelSet::Sse2, KernelSet::Avx2})
    {
        const RowKernels* kernels = render::kernels::Kernels(set);
        if (!kernels)
            continue;
        for (const SDL_Color& tint : kTints)
            for (int n = 0; n <= 41; ++n)
            {
                Row tinted = MakeRow(n, uint32_t(n * 104729 + tint.a));
                Row ahead = tinted;
                kernels->BlendCoverageTinted(tinted.Window.data(), tinted.Coverage.data(), n, tint);
                std::vector<uint32_t> texels(static_cast<size_t>(n));
                render::kernels::TintCoverage(ahead.Coverage.data(), n, tint, texels.data());
                kernels->BlendPremultiplied(ahead.Window.data(), texels.data(), n);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(ahead.Window[size_t(i)] & kColours,
                              tinted.Window[size_t(i)] & kColours)
                        << "kernels " << int(set) << ", " << n << " pixels, pixel " << i
                        << ", tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b)
                        << " at " << int(tint.a);
            }
    }
}

// The best kernels are the widest this processor runs, and the tests'
// choice goes back to them.
TEST(RowKernels, TheBestAreTheWidestTheProcessorRuns)
{
    const RowKernels* best = render::kernels::Kernels(KernelSet::Best);
    ASSERT_NE(best, nullptr);
    const RowKernels* widest = render::kernels::Kernels(KernelSet::Avx2);
    if (!widest)
        widest = render::kernels::Kernels(KernelSet::Sse2);
    if (!widest)
        widest = &render::kernels::kScalar;
    EXPECT_EQ(best, widest);
    EXPECT_EQ(&render::kernels::Active(), best);
    ASSERT_TRUE(render::kernels::Use(KernelSet::Scalar));
    EXPECT_EQ(&render::kernels::Active(), &render::kernels::kScalar);
    ASSERT_TRUE(render::kernels::Use(KernelSet::Best));
    EXPECT_EQ(&render::kernels::Active(), best);
}
