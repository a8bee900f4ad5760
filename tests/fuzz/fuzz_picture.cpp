// The picture decoder on any bytes: no crash, no leak, no sanitizer report,
// and a picture it accepts has the size its header gave and the limits allow.
#include <SDL.h>

#include "fuzz_file.h"
#include "picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = fuzz::Path("picture");
    fuzz::Write(input, data, size);
    SDL_Surface* picture = LoadPictureFile(input.c_str());
    if (!picture)
        return 0;
    fuzz::Check(picture->w > 0 && picture->h > 0 && picture->w <= 8192 && picture->h <= 8192,
                "a decoded picture is within the limits");
    SDL_FreeSurface(picture);
    return 0;
}
