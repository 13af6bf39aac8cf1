#include "platform/firebase/remote_values_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

using firebase::RemoteValuesSource;

// A remote-config file is outside data: what is not a readable file of
// values is named for what it is, and a FIFO or /dev/zero never holds up a fetch.
TEST(RemoteValuesSource, AFileSourceSaysWhatIsWrongWithIt) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("values.json")) << R"({"score_line_1": "20"})";
    std::ofstream(dir.File("big.json")) << std::string(2000, ' ') << "{}";
    ASSERT_EQ(mkfifo(dir.File("fifo.json").c_str(), 0600), 0);
    const auto good = RemoteValuesSource::Load(dir.File("values.json"), 5, 1000, nullptr);
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(good.values.at("score_line_1"), "20");
    const struct {
        std::string path, error;
    } cases[] = {
        {dir.File("absent.json"), "no such file"},
        {dir.Path().string(), "it is a folder, not a file"},
        {dir.File("fifo.json"), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {dir.File("big.json"), "larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        const auto r = RemoteValuesSource::Load(c.path, 5, 1000, nullptr);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_NE(r.error.find("cannot read \"" + c.path + "\": " + c.error), std::string::npos) << r.error;
    }
}
