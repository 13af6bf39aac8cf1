#pragma once

// BP_ASSERT(cond, message): a programming error (a reference the scene
// builder or the caller was to set and did not) stops the program with the
// message on stderr, whatever the build type: NDEBUG does not switch it off,
// so the RelWithDebInfo suite catches the same mistakes as a Debug build.
// Runtime trouble from outside never comes here; it logs and falls back.
#define BP_ASSERT(cond, message)                                                        \
    do {                                                                                \
        if (!(cond)) ::engine::WiringAssertFailed(#cond, message, __FILE__, __LINE__);  \
    } while (false)

namespace engine {

// Writes "assertion failed: <message> [<expression>, <file>:<line>]" to
// stderr and aborts.
[[noreturn]] void WiringAssertFailed(const char* expression, const char* message, const char* file, int line);

}  // namespace engine
