// Finding the game's data (gfx/, sound/, voice/) wherever the program is
// started from, and checking that every file the game needs is there.
#pragma once

#include <string>
#include <vector>

// Where the search looks, in this order: the folder given on the command
// line, KAVELUNE_DATA_DIR, the current folder, and beside the executable
// (../share/kavelune/ when installed, the checkout's data/ in a build tree).
struct TDataPlaces
{
    std::string Option;      // --data-dir; empty when not given
    std::string Environment; // KAVELUNE_DATA_DIR; empty when not set
    std::string Current;     // the current folder
    std::string Executable;  // the executable's folder, ending with '/'
};

struct TDataSearch
{
    std::string Folder;  // ends with '/'; empty when no place holds the data
    std::string Problem; // when Folder is empty: what is wrong and where it looked
};

// True when the folder has the subfolders gfx/, sound/ and voice/.
bool HoldsGameData(const std::string& folder);

// The first place that holds the data. A folder given explicitly (option or
// environment) that does not is an error rather than skipped, so a typing
// mistake is not hidden by another copy of the data.
TDataSearch FindDataFolder(const TDataPlaces& places);

// The first of the files (relative to the folder) that is missing or cannot
// be read; empty when all can.
std::string MissingDataFile(const std::string& folder, const std::vector<std::string>& files);
