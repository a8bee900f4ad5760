// fsync and fdatasync of the test program: the C library's, unless a
// FailingFsync lives. Defined in the program, they take the place of the C
// library's for the engine library too (the program's symbols come first).
#include "failing_fsync.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>

namespace
{
std::atomic<int> g_failing{0};
std::atomic<int> g_failed{0};

using FlushProc = int (*)(int);

int Flush(const char* name, int fd)
{
    if (g_failing.load() > 0)
    {
        ++g_failed;
        errno = EIO;
        return -1;
    }
    static_assert(sizeof(void*) == sizeof(FlushProc));
    auto real = reinterpret_cast<FlushProc>(dlsym(RTLD_NEXT, name));
    if (!real)
    {
        errno = ENOSYS;
        return -1;
    }
    return real(fd);
}
} // namespace

extern "C" __attribute__((visibility("default"))) int fsync(int fd)
{
    return Flush("fsync", fd);
}

extern "C" __attribute__((visibility("default"))) int fdatasync(int fd)
{
    return Flush("fdatasync", fd);
}

FailingFsync::FailingFsync()
{
    g_failed = 0;
    ++g_failing;
}

FailingFsync::~FailingFsync()
{
    --g_failing;
}

int FailingFsync::Failed() const
{
    return g_failed.load();
}
