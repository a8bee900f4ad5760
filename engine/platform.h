// Services of the operating system the program needs besides the engine:
// folders, the millisecond tick count, the local date and a message box.
#pragma once

#include <cstdint>
#include <string>

namespace platform
{
// Creates the folder and every missing parent. True when it exists afterwards.
bool ForceDirectories(const std::string& path);

// Milliseconds since some fixed point (monotonic); wraps after 49 days.
uint32_t GetTickCount();

struct TDate
{
    int Year = 0;
    int Month = 0; // 1..12
    int Day = 0;   // 1..31
};

// Today's local calendar date.
TDate LocalDate();

// Shows an error message: always on standard error, and in a message box when
// a display is there (through SDL, found at run time, so the program itself
// links no SDL). Blocks until the box is closed.
void ShowErrorMessage(const char* caption, const char* text);

// The folder of the running executable, ending with '/'.
std::string ExecutableFolder();
} // namespace platform
