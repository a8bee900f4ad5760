// The learner's record of every letter: how often it was asked and answered
// right, its last five results, the mean time to a right answer and its box
// in a five-box Leitner scheme. Every round of every mode updates it; it
// lives in progress.dat beside hiscores.dat, a line a letter.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int32_t RecordLetters = 38; // the letter table's length
constexpr int32_t LeitnerBoxes = 5;
constexpr size_t RecentResults = 5;

struct TLetterRecord
{
    int32_t Asked = 0;  // rounds that asked the letter
    int32_t Right = 0;  // of these, answered right
    std::string Recent; // the last results, oldest first: 'R' right, 'W' wrong or timed out
    int32_t MeanMs = 0; // mean time from the choices opening to a right answer; 0 without one
    int32_t Box = 1;    // 1..LeitnerBoxes: right moves it up one, wrong back to 1
};

class TLetterRecords
{
  public:
    std::string FileName; // progress.dat with its folder

    const TLetterRecord& Get(int32_t letter) const; // an empty record for a bad index
    // One round's result; ms only counts for a right answer. A bad index does nothing.
    void Record(int32_t letter, bool right, int32_t ms);
    void Clear();

    // A missing or unreadable file leaves every record empty; a damaged line
    // leaves its letter empty and keeps the others. False when nothing was read.
    // A file that is there but could not be read is never written over.
    bool LoadFromFile();
    // Written whole to a temporary file that replaces the old one only when
    // every byte reached the disk. False when the old file stayed.
    bool SaveToFile();
    // SaveToFile when a round was recorded since the last load or save.
    void SaveIfChanged();
    bool Unsaved() const { return unsaved_; }

    // The file's form: "letter|asked|right|recent|meanms|box", letter 0..37.
    std::string Format() const;
    // Reads Format's lines into the records (the others are cleared first).
    void Parse(const std::string& text);

  private:
    std::array<TLetterRecord, RecordLetters> records_{};
    bool unsaved_ = false;
    bool keptUnread_ = false; // the file was there but could not be read
};
