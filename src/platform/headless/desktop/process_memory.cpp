/*
 * Takes the second number of /proc/self/statm, a count of pages, and scales it by the page size; a
 * file that cannot be opened or parsed gives 0.
 */
#include "platform/headless/desktop/process_memory.h"

#include <unistd.h>

#include <cstdio>

namespace headless {

long ProcessMemory::ResidentKilobytes() {
    long pages = 0, residentPages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &residentPages) != 2) residentPages = 0;
        std::fclose(f);
    }
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? residentPages * (pageSize / 1024) : 0;
}

}  // namespace headless
