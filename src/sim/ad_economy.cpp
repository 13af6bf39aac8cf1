/*
 * Simulates many players by running the game once per player as a child process and reading its
 * logs back. RunEconomy prepares the work folder and an optional remote-config file, then lets
 * worker threads take player numbers from a shared counter. Each worker writes to the result slots
 * of the player it took, and failures are gathered after all threads have joined.
 */
#include "sim/ad_economy.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/json/json_value.h"
#include "platform/process/child_process.h"
#include "sim/sim_game.h"

namespace sim {

std::vector<std::string> SessionArguments(const EconomySettings& settings, int player, const std::string& dataDir,
                                          const std::string& remoteFile) {
    // The game takes seconds while the settings hold minutes: 1.5 minutes becomes "90.000". The
    // buffer can be reused for the away interval below because `args` already holds its own copy.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", settings.minutes * 60);
    std::vector<std::string> args = {settings.game,  "--headless", "--autoplay",
                                     "--seconds",    seconds,      "--seed",
                                     std::to_string(GameSeed(settings.seed, player)),
                                     "--data-dir",   dataDir,      "--log",
                                     dataDir + "/engine.log"};
    if (settings.awayEvery > 0) {
        std::snprintf(seconds, sizeof seconds, "%.3f", settings.awayEvery * 60);
        args.insert(args.end(), {"--away-every", seconds, "--away-for", "60"});
    }
    if (!remoteFile.empty()) args.insert(args.end(), {"--remote-config", remoteFile});
    if (!settings.services.empty()) args.insert(args.end(), {"--services", settings.services});
    return args;
}

EconomyRun RunEconomy(const EconomySettings& settings, const std::function<void(int done)>& progress) {
    namespace fs = std::filesystem;
    EconomyRun run;
    std::error_code ec;
    fs::create_directories(settings.workDir, ec);
    if (ec) {
        run.error = "cannot make the folder " + settings.workDir + ": " + ec.message();
        return run;
    }
    std::string remoteFile;
    if (!settings.remote.empty()) {
        json::JsonValue values = json::JsonValue::Object();
        for (const auto& [key, value] : settings.remote) values.Set(key, json::JsonValue::String(value));
        remoteFile = (fs::path(settings.workDir) / "remote.json").string();
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the first session starts.
        std::ofstream(remoteFile, std::ios::binary) << values.Dump();
    }

    run.players.resize(static_cast<size_t>(std::max(settings.players, 0)));
    // Both vectors have their full size from here on and are not resized later, so workers can
    // write different elements without a lock.
    std::vector<std::string> failures(run.players.size());
    std::atomic<int> next{0}, done{0};
    auto work = [&] {
        for (int p = next++; p < settings.players; p = next++) {
            const fs::path dir = fs::path(settings.workDir) / ("player" + std::to_string(p));
            fs::remove_all(dir, ec);
            fs::create_directories(dir);
            const std::string output = (dir / "output.txt").string();
            const int status = process::RunToEnd(SessionArguments(settings, p, dir.string(), remoteFile), output);
            if (status != 0) {
                // Its folder stays, for its output.
                failures[static_cast<size_t>(p)] = "the session of player " + std::to_string(p) + " (" +
                                                   settings.game + ") ended with status " + std::to_string(status) +
                                                   "; its output is in " + output;
            } else {
                run.players[static_cast<size_t>(p)] =
                    ReadSession((dir / "events.jsonl").string(), (dir / "engine.log").string(), settings.minutes);
                fs::remove_all(dir, ec);
            }
            const int finished = ++done;
            // Runs on the worker thread, so calls can overlap and counts can arrive out of order.
            if (progress) progress(finished);
        }
    };
    std::vector<std::thread> workers;
    // A setting of eight with three players starts three threads; with no players one thread still
    // starts and finds nothing to do.
    for (int t = 0; t < std::clamp(settings.parallel, 1, std::max(settings.players, 1)); ++t) workers.emplace_back(work);
    for (auto& w : workers) w.join();
    // Every session is given this path, so the file can go only after the joins.
    if (!remoteFile.empty()) fs::remove(remoteFile, ec);
    // The failure with the lowest player number is reported, whichever came first in time; the
    // results of the other players stay in run.players.
    for (const std::string& f : failures) {
        if (!f.empty()) {
            run.error = f;
            break;
        }
    }
    return run;
}

}  // namespace sim
