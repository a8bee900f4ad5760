// The program's command line: what it asks for, read with getopt_long, and
// the usage text. Nothing here touches the engine or the disk.
#pragma once

#include <string>

enum class TWindowChoice
{
    Remembered, // neither option: what config.ini says (full screen at first)
    FullScreen,
    Windowed,
};

struct TCommandLine
{
    bool Help = false;
    bool Version = false;
    TWindowChoice Window = TWindowChoice::Remembered;
    std::string DataDir; // --data-dir; empty when not given
    std::string Error;   // one line without the program's name; empty when the line is good
};

// Reads argv[1..argc-1]. An unknown option, a missing or empty argument, a
// word that is no option, or --windowed with --fullscreen sets Error.
TCommandLine ParseCommandLine(int argc, char* const argv[]);

// The usage text, ending with a newline.
std::string UsageText();
