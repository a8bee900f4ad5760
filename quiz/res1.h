// Fixed content of the quiz: the interface text table (more to come: the
// letter table, learn-page content).
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t TextCount = 26;

// Text Index (1..TextCount) in language Lang; empty for any other index or language.
std::string TextFromTable(int32_t index, int32_t lang);
