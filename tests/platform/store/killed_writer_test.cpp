#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/desktop/sqlite_settings_store.h"
#include "support/temp_dir.h"

// A child process writes as fast as it can and reports each write once the
// store has returned from it; the parent kills it mid-burst. Every reported
// write must be in the file afterwards.
TEST(SqliteSettingsStore, AProcessKilledMidBurstLosesNoCommittedWrite) {
    testsupport::TempDir dir;
    const std::string path = dir.File("settings.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto s = store::SqliteSettingsStore::Open(path);
        for (int32_t i = 0;; ++i) {
            s->SetInt("n" + std::to_string(i), i * 3);
            s->SetString("last", std::to_string(i));
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    close(fds[1]);
    std::vector<int32_t> reported;
    int32_t i = 0;
    while (reported.size() < 150 && read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    close(fds[0]);
    ASSERT_GE(reported.size(), 150u);

    auto s = store::SqliteSettingsStore::Open(path);
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(s->quarantinedPath().empty());
    for (int32_t n : reported) ASSERT_EQ(s->GetInt("n" + std::to_string(n), -1), n * 3) << n;
    EXPECT_GE(std::stoi(s->GetString("last", "-1")), reported.back());
}
