// Letters that look alike in the game's Burmese font, measured from their
// rendered shapes by tools/lookalike (which writes lookalike_table.cpp).
// PRACTICE and LISTEN offer one of them as a wrong choice at levels 3 and 4.
#pragma once

#include <cstdint>

#include "res1.h"

constexpr int32_t LookAlikesKept = 3;

struct TLookAlike
{
    int32_t Letter;   // index into the letter table
    int32_t Likeness; // 0 (nothing in common) .. 1000 (the same shape)
};

// Per letter, the most alike other letters, most alike first.
extern const TLookAlike LookAlikes[LetterCount][LookAlikesKept];
