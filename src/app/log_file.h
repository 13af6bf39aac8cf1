#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace app {

// The engine log copied to a file while the run goes: one line an entry
// (errors marked "[error] "), each flushed as it is written, so a process
// killed at any moment has lost none of it.
class LogFile {
public:
    // `append`: a relaunch of the same run goes on with the file it started.
    // `maxBytes` (0: no bound): a line that would take the file past it
    // first moves the file to "<path>.1" (replacing the one there) and
    // starts it again, so the two never hold more than twice the bound; a
    // single line is cut to kMaxLine bytes then.
    LogFile(const std::string& path, bool append, size_t maxBytes = 0);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const;

    static constexpr size_t kMaxLine = 4096;

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace app
