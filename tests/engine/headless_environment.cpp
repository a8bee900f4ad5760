// The engine tests run headless: SDL's offscreen video and dummy audio,
// unless the caller chose otherwise.
#include <cstdlib>

namespace
{
const bool HeadlessDrivers = []
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
