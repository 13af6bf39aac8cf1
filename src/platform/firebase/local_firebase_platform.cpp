/*
 * Answers the dependency check, the analytics switch and the installation id request from the
 * settings given at construction. The dependency answer travels through DelayedDelivery, the id
 * through the main-thread queue. The id is settled on the first request that needs it, cached in
 * the object, and written under the data directory when one is set, so a later run reads the same
 * one back.
 */
#include "platform/firebase/local_firebase_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/firebase/analytics_service.h"
#include "platform/services/delayed_delivery.h"

namespace firebase {
namespace {
constexpr const char* kIdFile = "firebase_installation_id";
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// 22 characters of URL-safe base64, as installation ids look.
std::string NewId() {
    std::random_device rd;
    std::string id;
    for (int i = 0; i < 22; ++i) id += kAlphabet[rd() % 64];
    // The first character is redrawn from c to f, positions 28 to 31 of the alphabet, so its six
    // bits are 0111xx and the id begins with 0111.
    id[0] = "cdef"[rd() % 4];
    return id;
}

// A missing file leaves the caller with an empty string, which fails the length test, so absent
// and damaged files both lead to a new id.
bool LooksLikeId(const std::string& id) {
    if (id.size() != 22) return false;
    for (char c : id)
        if (std::string_view(kAlphabet).find(c) == std::string_view::npos) return false;
    return true;
}

// Written beside, synced, then renamed over: a crash leaves the old file or
// the new one, never half of one.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text) {
    const std::string tmp = path.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // close() stands first in the expression so the descriptor is released even when the write or
    // sync failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
}  // namespace

// settings_ is declared before remoteConfig_, so it takes its copy before the argument is moved
// on.
LocalFirebasePlatform::LocalFirebasePlatform(LocalFirebaseSettings settings)
    : settings_(settings), remoteConfig_(std::move(settings)) {}

void LocalFirebasePlatform::SetAnalyticsCollectionEnabled(bool enabled) {
    analyticsEnabled_ = enabled;
    Analytics::Instance().SetAnalyticsCollectionEnabled(enabled);
}

void LocalFirebasePlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = settings_.dependencyStatus;
    // The callback captures the status by value and not this, so it does not need the platform to
    // be alive when it runs.
    services::DelayedDelivery::Schedule(settings_.dependencyDelaySeconds, nullptr, [done = std::move(done), status] {
        if (done) done(status);
    });
}

std::string LocalFirebasePlatform::InstallationId() {
    if (!installationId_.empty()) return installationId_;
    // A configured id is taken as it is, without the format check, and is not written to the file.
    if (!settings_.installationId.empty()) return installationId_ = settings_.installationId;
    if (settings_.dataDir.empty()) return installationId_ = NewId();
    const std::filesystem::path file = std::filesystem::path(settings_.dataDir) / kIdFile;
    std::string stored;
    if (std::ifstream in(file); in) std::getline(in, stored);
    if (LooksLikeId(stored)) return installationId_ = stored;
    installationId_ = NewId();
    if (!WriteAtomically(file, installationId_ + "\n")) {
        engine::Log::Error("Firebase installations: cannot keep the installation id in \"" + file.string() +
                           "\"; it lasts for this run only");
    }
    return installationId_;
}

void LocalFirebasePlatform::GetInstallationIdAsync(std::function<void(TaskResult, std::string)> done) {
    TaskResult result;
    std::string id;
    // A scripted failure skips InstallationId(), so no id is made or stored and the callback gets
    // an empty one.
    if (settings_.installationsFail) {
        result = TaskResult::Faulted(kErrorInstallations, "the installations service is unavailable");
    } else {
        id = InstallationId();
    }
    engine::MainThreadQueue::Post([done = std::move(done), result, id] {
        if (done) done(result, id);
    });
}

}  // namespace firebase
