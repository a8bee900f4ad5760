// Kavelune: the program entry. The command line, the engine, the data
// folder, then the game; each failure says why and ends without a window
// (or before the first frame) and without writing the settings or scores.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "assets.h"
#include "command_line.h"
#include "data_folder.h"
#include "platform.h"
#include "shell.h"
#include "xg_file.h"
#include "xg_i18n.h"
#include "xg_language.h"
#include "zgl_api.h"

#ifndef KAVELUNE_VERSION
#define KAVELUNE_VERSION "unknown"
#endif

namespace
{
// A launcher may start us with standard input, output or error closed: the
// next file opened, the X connection as a rule, would take that number, and
// a message to stderr would go into the X stream and stop the game. Each
// closed one is /dev/null instead.
void FillClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number, this one as a rule (those below are open).
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd)
        {
            dup2(null, fd);
            close(null);
        }
    }
}

std::string CurrentFolder()
{
    char path[4096];
    return getcwd(path, sizeof path) ? path : ".";
}

// The data folder made current (the game loads "gfx/..."), or a message why not.
bool EnterDataFolder(const std::string& option)
{
    const char* environment = std::getenv("KAVELUNE_DATA_DIR");
    const TDataSearch search = FindDataFolder(
        {option, environment ? environment : "", CurrentFolder(), platform::ExecutableFolder()});
    std::string problem = search.Problem;
    if (problem.empty())
    {
        const std::string missing = MissingDataFile(search.Folder, DataFiles());
        if (!missing.empty())
            // TRANSLATORS: a message box; the folder, then the file.
            problem = Format(Tr("The game's data in %1$s are incomplete:\n"
                                "%2$s is missing or cannot be read."),
                             search.Folder.c_str(), missing.c_str());
        else if (chdir(search.Folder.c_str()) != 0)
            // TRANSLATORS: a message box; %s is a folder.
            problem = Format(Tr("Cannot enter the data folder %s."), search.Folder.c_str());
    }
    if (problem.empty())
        return true;
    // TRANSLATORS: the title of a message box.
    platform::ShowErrorMessage(Tr("Error"), problem.c_str());
    return false;
}

// The game's construction creates the per-user folder before anything is
// loaded; a run that ends on incomplete data takes back the folders it left
// empty, up to the user's data folder (rmdir keeps any that hold a file).
void RemoveEmptyUserFolders(std::string folder, const std::string& base)
{
    while (folder.size() > base.size() && folder.compare(0, base.size(), base) == 0)
    {
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        if (rmdir(folder.c_str()) != 0)
            return;
        folder.resize(folder.rfind('/') + 1);
    }
}
} // namespace

int main(int argc, char* argv[])
{
    FillClosedStandardStreams();
    // Before the first text, --help's included.
    StartTranslations(LocaleFolder(platform::ExecutableFolder()));
    const TCommandLine line = ParseCommandLine(argc, argv);
    if (!line.Error.empty())
    {
        std::fprintf(stderr, "kavelune: %s\n%s", line.Error.c_str(), UsageText().c_str());
        return 2;
    }
    if (line.Help)
    {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (line.Version)
    {
        std::printf("kavelune %s\n", KAVELUNE_VERSION);
        return 0;
    }

    if (!zgl::LoadEngineLibrary("ZenGL.dll", true))
        return 1;
    if (!EnterDataFolder(line.DataDir))
        return 1;
    // Decoded while the window opens.
    PreloadAssets();
    SetUp();
    if (line.Window != TWindowChoice::Remembered)
        Shell.Game->FullScreen = line.Window == TWindowChoice::FullScreen; // and remembered
    // Before the loop, so the window opens in its mode.
    Shell.Game->ApplyWindowMode(LogicalWidth, LogicalHeight);
    const std::string userFolder = Shell.Game->GetUserFolder();
    const std::string userBase = Shell.Game->UserDataPath();
    // A slow disk must not stop the drawing: the saves of the loop run on a
    // worker thread, which starts with the first of them, once the display is up.
    SaveInBackground(true);
    zgl::zgl_Init(0, 0);
    if (!Shell.FailedAsset.empty())
    {
        RemoveEmptyUserFolders(userFolder, userBase);
        // TRANSLATORS: a message box; the folder, then the file.
        const std::string text = Format(Tr("The game's data in %1$s are incomplete:\n"
                                           "%2$s cannot be loaded."),
                                        (CurrentFolder() + "/").c_str(), Shell.FailedAsset.c_str());
        platform::ShowErrorMessage(Tr("Error"), text.c_str());
        return 1;
    }
    if (ShellAlive())
    {
        // The loop never ran: no window could be opened. Say so, and leave
        // the settings and scores as they were.
        // TRANSLATORS: a message box when the game's window cannot open.
        platform::ShowErrorMessage(Tr("Error"),
                                   Tr("Cannot open the game's window (is there a display?)"));
        DiscardShell();
        return 1;
    }
    return 0;
}
