// The drill's sets: the book's tables as items that PRACTICE and LISTEN ask.
// LETTERS are the 38 letters, TONES the 12 tone examples, VOWELS the 15
// syllables of the vowel-and-tone page, NUMERALS the 10 numerals and WORDS
// the 9 words. Every item has one id, 0..ItemCount - 1, which is also its
// record in progress.dat: the letters keep their table indexes 0..37, the
// other sets follow in this order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TDrillSet : int32_t
{
    dsLetters = 0,
    dsTones = 1,
    dsVowels = 2,
    dsNumerals = 3,
    dsWords = 4,
};
constexpr int32_t DrillSetCount = 5;
constexpr int32_t ItemCount = 38 + 12 + 15 + 10 + 9; // the items of every set

struct TDrillItem
{
    int32_t Set = -1;    // a TDrillSet; -1 for no item
    std::string Key;     // its line in progress.dat: "0".."37" for the letters, "tone-1" ...
    std::string Burmese; // what is shown and offered, Burmese font code
    std::string Name;    // font code drawn small in the box's corner; may be empty
    std::string Answer;  // the Latin text offered as its choice
    std::string Reading; // how it is said, in Latin letters
    std::string IPA;     // in brackets; empty where the book gives none (the words)
    std::string Voice;   // its recording below the data folder
    int32_t Sound = -1;  // the first item of its set said the same way
};

// The item with this id; an empty item (Set -1) for a bad id.
const TDrillItem& DrillItem(int32_t id);
// The ids of a set's items in the book's order; empty for a bad set.
const std::vector<int32_t>& SetItems(int32_t set);
// How the item is said as the player reads it: its Reading, with a tone's
// name in the player's language.
std::string ShownReading(const TDrillItem& item);
// "LETTERS", "TONES" ... in the player's language; empty for a bad set.
const char* SetName(int32_t set);
// The id whose Key this is, or -1.
int32_t ItemFromKey(const std::string& key);
// The items a learn page (0..16) shows, each of one set; empty for a page
// without them (the introduction, the end).
std::vector<int32_t> PageItems(int32_t page);
