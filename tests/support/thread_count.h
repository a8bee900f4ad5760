// Tests: the threads of this process, as the kernel lists them (-1 when
// /proc cannot be read).
#pragma once

#include <dirent.h>

inline int ThreadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count;
}
