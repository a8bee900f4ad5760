// Whole-file text through the engine, for the game's own data files
// (hiscores.dat, progress.dat): read at once, written whole and atomically.
#pragma once

#include <string>

enum class TFileRead
{
    Missing,   // no such file
    Read,      // text holds the whole file
    Unreadable // the file is there but could not be read; text is empty
};

// Reads the whole file into text (cleared first).
TFileRead ReadTextFile(const std::string& fileName, std::string& text);
// Replaces the file with text: the engine writes a temporary file that takes
// the old one's place only when every byte reached the disk. False when the
// old file stayed.
bool WriteTextFile(const std::string& fileName, const std::string& text);
