// The INI store on any bytes: no crash, no sanitizer report, and what it
// saves reads back to the same store (saved again, the same bytes).
#include "fuzz_file.h"
#include "zgl_exports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = fuzz::Path("config.ini"), first = fuzz::Path("first.ini"),
                             second = fuzz::Path("second.ini");
    fuzz::Write(input, data, size);
    if (!ini_LoadFromFile(input.c_str()))
        return 0;
    // What a game reads from it: any key, any type, freed.
    zgl_FreeMem(ini_ReadKeyStr("game", "player"));
    ini_ReadKeyInt("game", "level");
    ini_ReadKeyBool("game", "music");
    fuzz::Check(ini_SaveToFile(first.c_str()), "the store saves");
    fuzz::Check(ini_LoadFromFile(first.c_str()), "a saved store loads");
    fuzz::Check(ini_SaveToFile(second.c_str()), "the reloaded store saves");
    fuzz::Check(fuzz::Read(first) == fuzz::Read(second), "a saved store reads back the same");
    ini_Free();
    return 0;
}
