/* A disk that takes its time: preloaded into the game, every fsync and
 * fdatasync first sleeps SLOW_FSYNC_SECONDS (3 by default), then flushes.
 * Each flush that started is counted in the file SLOW_FSYNC_LOG, a line
 * each, so a test sees that the game did ask for one. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void Wait(void)
{
    const char* seconds = getenv("SLOW_FSYNC_SECONDS");
    const char* log = getenv("SLOW_FSYNC_LOG");
    if (log)
    {
        FILE* file = fopen(log, "a");
        if (file)
        {
            fputs("flush\n", file);
            fclose(file);
        }
    }
    struct timespec wait = {seconds ? atoi(seconds) : 3, 0};
    while (nanosleep(&wait, &wait) != 0)
    {
    }
}

int fsync(int fd)
{
    Wait();
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return real(fd);
}

int fdatasync(int fd)
{
    Wait();
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return real(fd);
}
