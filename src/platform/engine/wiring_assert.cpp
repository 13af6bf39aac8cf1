#include "platform/engine/wiring_assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void WiringAssertFailed(const char* expression, const char* message, const char* file, int line) {
    // Straight to stderr: the log may be what is broken, and it is drained
    // by whoever called into the faulty code.
    std::fprintf(stderr, "assertion failed: %s [%s, %s:%d]\n", message, expression, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
