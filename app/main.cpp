// Kavelune: the program entry.
#include "shell.h"
#include "zgl_api.h"

int main()
{
    if (!zgl::LoadEngineLibrary("ZenGL.dll", true))
        return 1;
    SetUp();
    zgl::zgl_Init(0, 0);
    return 0;
}
