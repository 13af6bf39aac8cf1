#include "platform/store/instance_lock.h"

#ifndef BP_WEB
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace store {

#ifdef BP_WEB
// The page has no data directory; its tabs share the page's storage.
InstanceLock::~InstanceLock() = default;
void InstanceLock::Release() {}
InstanceLock::Result InstanceLock::Take(const std::string&, std::string& detail) {
    detail = "no data directory in the page";
    return Result::NotLockable;
}
#else

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

InstanceLock::Result InstanceLock::Take(const std::string& directory, std::string& detail) {
    Release();
    const std::string path = directory + "/" + kFileName;
    // Close-on-exec: a restart replaces this process, and the new launch
    // takes the lock itself. Never through a link, never anything but a file.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // Another game may hold the lock of a folder made read-only since.
        fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) return Result::ReadOnly;
    }
    if (fd < 0) {
        detail = path + ": " + std::strerror(errno);
        return Result::NotLockable;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        detail = path + " is not a regular file";
        return Result::NotLockable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            char buffer[32] = {};
            const ssize_t got = pread(fd, buffer, sizeof buffer - 1, 0);
            detail.assign(buffer, got > 0 ? static_cast<size_t>(got) : 0);
            while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
            close(fd);
            return Result::TakenByOther;
        }
        close(fd);
        detail = path + ": " + std::strerror(why);
        return Result::NotLockable;
    }
    // Who holds it, for the second game's message (a read-only file keeps the old text).
    const std::string pid = std::to_string(getpid()) + "\n";
    const bool told = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)told;  // without it only the message lacks the process id
    fd_ = fd;
    return Result::Held;
}

#endif

}  // namespace store
