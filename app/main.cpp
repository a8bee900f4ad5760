// Kavelune: the program entry.
#include "platform.h"
#include "shell.h"
#include "zgl_api.h"

int main()
{
    if (!zgl::LoadEngineLibrary("ZenGL.dll", true))
        return 1;
    SetUp();
    zgl::zgl_Init(0, 0);
    if (ShellAlive())
    {
        // The loop never ran: no window could be opened. Say so, and leave
        // the settings and scores as they were.
        platform::ShowErrorMessage("Error", "Cannot open the game's window (is there a display?)");
        DiscardShell();
        return 1;
    }
    return 0;
}
