// Engine library, internal: reading a whole file, and writing one safely,
// shared by the files, the INI store and the fonts.
//
// Saving never leaves a half-written file behind: the text goes to a
// temporary file in the target's folder, is flushed to the disk and only
// then renamed over the target.
#pragma once

#include <cstddef>
#include <string>

namespace files
{
struct TempFile
{
    int Fd = -1;
    std::string Path;
};

// A new file beside fileName, with the old file's permissions (or the usual
// ones for a new file). Fd is -1 on failure.
TempFile CreateTempBeside(const std::string& fileName);

// Writes all of data, going on after interrupted writes. False on an error.
bool WriteAll(int fd, const char* data, size_t size);

// Flushes and closes the temporary file; renames it over target when ok is
// still true, removes it otherwise. True when the target now holds it.
bool FinishTemp(TempFile& temp, const std::string& target, bool ok);

// The whole file, at most maxBytes of it (the rest is not read). False when
// it cannot be opened or read, or is a folder.
bool ReadWholeFile(const char* fileName, std::string& out, size_t maxBytes);
} // namespace files
