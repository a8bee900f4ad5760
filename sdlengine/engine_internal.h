// Engine library, internal: what the modules of the library ask of each
// other. Each module releases everything it made in its Shutdown, which the
// loop calls after the exit handler.
#pragma once

#include <cstdint>

namespace core
{
// True once the window and renderer exist (between zgl_Init's start and its end).
bool WindowReady();
} // namespace core

namespace render
{
void Shutdown(); // every texture and the frame's command list
}
namespace textures
{
void Shutdown(); // every zglPTexture made by tex_LoadFromFile
}
namespace text
{
void Shutdown(); // every font and its glyph atlases
}
namespace audio
{
void Shutdown(); // every sound, the mixer
}
namespace files
{
void Shutdown(); // the INI store
}
