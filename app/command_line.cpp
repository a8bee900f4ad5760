#include "command_line.h"

#include <getopt.h>

#include "xg_i18n.h"

namespace
{
enum OptionId
{
    OptHelp = 'h',
    OptVersion = 'V',
    OptWindowed = 'w',
    OptFullScreen = 'f',
    OptDataDir = 'd',
};

const option LongOptions[] = {
    {"help", no_argument, nullptr, OptHelp},
    {"version", no_argument, nullptr, OptVersion},
    {"windowed", no_argument, nullptr, OptWindowed},
    {"fullscreen", no_argument, nullptr, OptFullScreen},
    {"data-dir", required_argument, nullptr, OptDataDir},
    {nullptr, 0, nullptr, 0},
};

// The option as the user typed it, for the message: "--data-dir", "-x".
std::string Spelled(const char* word)
{
    std::string text = word ? word : "";
    const size_t equals = text.find('=');
    return equals == std::string::npos ? text : text.substr(0, equals);
}
} // namespace

TCommandLine ParseCommandLine(int argc, char* const argv[])
{
    TCommandLine line;
    bool windowed = false, fullScreen = false;
    opterr = 0; // the messages are ours
    optind = 0; // a full restart of getopt, so it can be called again
    int choice;
    // "+": stop at the first word that is no option rather than reorder argv;
    // ":": a missing argument is told apart from an unknown option.
    while ((choice = getopt_long(argc, argv, "+:hV", LongOptions, nullptr)) != -1)
    {
        switch (choice)
        {
        case OptHelp:
            line.Help = true;
            break;
        case OptVersion:
            line.Version = true;
            break;
        case OptWindowed:
            windowed = true;
            break;
        case OptFullScreen:
            fullScreen = true;
            break;
        case OptDataDir:
            line.DataDir = optarg;
            if (line.DataDir.empty())
                // TRANSLATORS: an error of the command line; --data-dir is an option.
                line.Error = Tr("--data-dir needs a folder");
            break;
        case ':':
            // TRANSLATORS: an error of the command line; %s is the option as typed.
            line.Error =
                Format(Tr("option '%s' needs an argument"), Spelled(argv[optind - 1]).c_str());
            break;
        default:
        {
            const std::string word = Spelled(argv[optind - 1]);
            if (word.rfind("--", 0) != 0)
                // TRANSLATORS: an error of the command line; %s is the option as typed.
                line.Error =
                    Format(Tr("unknown option '%s'"), (std::string("-") + char(optopt)).c_str());
            else if (optopt)
                // TRANSLATORS: an error of the command line ("--help=yes"); %s is the option.
                line.Error = Format(Tr("option '%s' takes no argument"), word.c_str());
            else
                line.Error = Format(Tr("unknown option '%s'"), word.c_str());
            break;
        }
        }
        if (!line.Error.empty())
            return line;
    }
    if (optind < argc)
        // TRANSLATORS: an error of the command line; %s is the word that was typed.
        line.Error = Format(Tr("unexpected argument '%s'"), argv[optind]);
    else if (windowed && fullScreen)
        // TRANSLATORS: an error of the command line; both are options.
        line.Error = Tr("--windowed and --fullscreen cannot be used together");
    else if (windowed)
        line.Window = TWindowChoice::Windowed;
    else if (fullScreen)
        line.Window = TWindowChoice::FullScreen;
    return line;
}

std::string UsageText()
{
    // TRANSLATORS: the first lines of --help. "kavelune" and OPTION's place
    // stay; OPTION may be translated.
    return std::string(Tr("Usage: kavelune [OPTION]...\n"
                          "Learn the consonants of the Burmese script.\n")) +
           "\n" +
           // TRANSLATORS: the options of --help: keep the options themselves
           // (--fullscreen ...) and DIR's place; line up the explanations as
           // they are, and keep the lines under 80 characters.
           Tr("      --fullscreen    play full screen (the first choice)\n"
              "      --windowed      play in a window\n"
              "      --data-dir DIR  the game's pictures, sounds, voices and fonts are in DIR\n"
              "  -h, --help          show this help and exit\n"
              "  -V, --version       show the version and exit\n") +
           "\n" +
           // TRANSLATORS: the end of --help; F11 and Alt+Enter are keys.
           Tr("F11 or Alt+Enter switches between full screen and a window while playing;\n"
              "the choice is remembered.\n");
}
