// Engine library, internal: picture files read for textures.
#pragma once

#include <SDL.h>

// The picture decoded (the caller frees it), or null: not a regular file,
// larger than 64 MB, no PNG or JPEG, or wider or taller than 8192 pixels
// by its header, or damaged or cut short. Refusals are said on standard
// error, naming the file. Safe to call from any thread.
SDL_Surface* LoadPictureFile(const char* fileName);
