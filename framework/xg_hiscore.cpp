#include "xg_hiscore.h"

// Placeholder bodies, replaced by the table's own implementation.
double DateToDays(int32_t, int32_t, int32_t) { return 0; }
std::string FormatDate(double) { return "1899-12-30"; }
double ParseDate(const std::string&) { return 0; }
std::string CutUtf8(const std::string& text, int32_t) { return text; }
THighScoreClass::THighScoreClass() : Tables(1) {}
void THighScoreClass::SetMaxLevel(int32_t value) { if (value >= 0) { maxLevel_ = value; Tables.assign(static_cast<size_t>(value) + 1, {}); } }
void THighScoreClass::SetMaxPlayerLen(int32_t value) { if (value > 0) maxPlayerLen_ = value; }
void THighScoreClass::Clear() {}
int32_t THighScoreClass::LoadFromFile() { return -1; }
int32_t THighScoreClass::SaveToFile() { return -1; }
THighScore THighScoreClass::GetEntry(int32_t) const { return {}; }
void THighScoreClass::AddScore(const std::string&, int32_t) {}
bool THighScoreClass::IsHighScore(int32_t) const { return false; }
void THighScoreClass::Sort() {}
int32_t THighScoreClass::Compare(int32_t, int32_t, int32_t) const { return 0; }
int32_t THighScoreClass::CompareScore(int32_t, int32_t, int32_t) const { return 0; }
int32_t THighScoreClass::CompareTime(int32_t, int32_t, int32_t) const { return 0; }
void THighScoreClass::QuickSort(THighScoreTable&, int32_t, int32_t, int32_t) {}
