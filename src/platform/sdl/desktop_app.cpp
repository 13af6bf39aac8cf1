#include "platform/sdl/desktop_app.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "platform/engine/log.h"

extern char** environ;

namespace sdl {

void DesktopApp::OpenURL(const std::string& url) {
    if (!engine::Application::IsOpenableAddress(url)) return;  // refused (and logged) by the engine already
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // The address may carry a token: it stays out of the log.
        engine::Log::Error("no desktop opener (xdg-open); the address was not opened");
        return;
    }
    // Reap the opener in the background so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace sdl
