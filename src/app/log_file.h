#pragma once
#include <memory>
#include <string>

namespace app {

// The engine log copied to a file while the run goes: one line an entry
// (errors marked "[error] "), each flushed as it is written, so a process
// killed at any moment has lost none of it.
class LogFile {
public:
    // `append`: a relaunch of the same run goes on with the file it started.
    LogFile(const std::string& path, bool append);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const;

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace app
