#pragma once
#include <string>

namespace store {

// One running game per data directory: two would each keep their own copy
// of the settings, and the last to write would undo the other's best score,
// counters and saved game. The lock is an advisory lock on a file in the
// directory, held while the object lives and dropped by the system when the
// process ends in any way, so a killed game never leaves it behind.
class InstanceLock {
public:
    // The file's name inside the data directory.
    static constexpr const char* kFileName = "instance.lock";

    enum class Result {
        Held,        // this process has the directory
        TakenByOther,  // another game has it open (`owner` says which process, when it wrote that)
        ReadOnly,      // a place that takes no writes: no game can lose anything there
        NotLockable,   // the lock itself failed (`detail` says why)
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the directory without waiting. `detail` holds the other process's
    // id for TakenByOther and the reason for NotLockable.
    Result Take(const std::string& directory, std::string& detail);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace store
