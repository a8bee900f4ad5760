// The leak check at exit survives a loaded library's thread-local block that
// starts 16 bytes into a page. The sanitizer runtime's __tls_get_addr hook
// takes such a block for an old glibc's and records a place and a size read
// from the allocator's header before it; the tracer then read from nowhere
// and the program ended with "Tracer caught signal 11" in place of its own
// status. That happened at random, wherever the heap put the block; here the
// heap is walked until the block must land there.
//
// Usage: tls_block MODULE. Exits 0 after putting the block there, 2 when it
// could not (then the check proves nothing and must not pass).
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    void* module = dlopen(argv[1], RTLD_NOW);
    if (!module)
    {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto counter = reinterpret_cast<long* (*)()>(dlsym(module, "CounterOfThisThread"));
    if (!counter)
        return 2;

    // Blocks of the size class of the thread-local block, one after the
    // other, until the next one starts 16 bytes into a page.
    constexpr uintptr_t Page = 4096, Stride = 32, Offset = 16;
    std::vector<void*> taken;
    taken.reserve(1 << 18);
    bool placed = false;
    for (int i = 0; i < (1 << 18) && !placed; ++i)
    {
        void* block = std::malloc(8);
        taken.push_back(block);
        placed = (reinterpret_cast<uintptr_t>(block) + Stride) % Page == Offset;
    }
    long* value = placed ? counter() : nullptr;
    if (!value || reinterpret_cast<uintptr_t>(value) % Page != Offset)
    {
        std::fprintf(stderr, "the thread-local block is at %p, not where it was meant to be\n",
                     static_cast<void*>(value));
        return 2;
    }
    *value = 1;
    for (void* block : taken)
        std::free(block);
    std::printf("thread-local block 16 bytes into a page\n");
    return 0; // the leak check runs after this, with the block still in use
}
