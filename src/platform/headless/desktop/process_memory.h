#pragma once

namespace headless {

// What the running process holds in memory, for soak and autoplay reports.
class ProcessMemory {
public:
    // Resident set in KiB; 0 where the system does not tell.
    static long ResidentKilobytes();
};

}  // namespace headless
