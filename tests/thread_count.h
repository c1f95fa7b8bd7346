// The number of threads of the calling process, from /proc/self/task
// (-1 when it cannot be read).
#pragma once

#include <dirent.h>

inline int process_thread_count()
{
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    int n = 0;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.')
            ++n;
    closedir(dir);
    return n;
}
