// A surface made and forgotten, the way an engine bug would forget one: the
// leak check (with tests/lsan.supp) must report it. The suppressions once
// named the whole SDL library and hid exactly this.
#include <SDL.h>

#include <cstdio>
#include <thread>

namespace
{
// Not inlined, so that the report names it.
__attribute__((noinline)) void ForgetASurface()
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    std::printf("made a %dx%d surface and forgot it\n", surface ? surface->w : 0,
                surface ? surface->h : 0);
}
} // namespace

int main()
{
    // On a thread that has ended, no register or stack slot the leak check
    // scans can still hold the pointer.
    std::thread(ForgetASurface).join();
    return 0;
}
