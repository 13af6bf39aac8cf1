#pragma once
#ifndef BP_NO_THREADS
#include <mutex>
#endif

namespace engine {

#ifdef BP_NO_THREADS
// A build without threads (the web): one thread, nothing to exclude.
class Mutex {
public:
    void lock() {}
    void unlock() {}
};
#else
using Mutex = std::mutex;
#endif

// Holds a Mutex for a scope.
class MutexLock {
public:
    explicit MutexLock(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~MutexLock() { mutex_.unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& mutex_;
};

}  // namespace engine
