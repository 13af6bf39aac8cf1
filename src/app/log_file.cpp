#include "app/log_file.h"

#include <cstdio>
#include "platform/engine/log.h"
#include "platform/engine/mutex.h"

namespace app {

// Shared with the log's listener: a line logged by another thread while
// the file closes finds it closed, never freed.
struct LogFile::Sink {
    engine::Mutex mutex;
    std::FILE* file = nullptr;

    void Write(const engine::LogLine& line) {
        std::string text = line.level == engine::LogLevel::Error ? "[error] " : "";
        text += line.text;
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        text += '\n';
        engine::MutexLock lock(mutex);
        if (!file) return;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fflush(file);
    }
};

LogFile::LogFile(const std::string& path, bool append) : sink_(std::make_shared<Sink>()) {
    // "e": not inherited by the program a restart becomes.
    sink_->file = std::fopen(path.c_str(), append ? "ae" : "we");
    if (!sink_->file) return;
    engine::Log::SetListener([sink = sink_](const engine::LogLine& line) { sink->Write(line); });
}

LogFile::~LogFile() {
    if (!sink_->file) return;
    engine::Log::SetListener({});
    engine::MutexLock lock(sink_->mutex);
    std::fclose(sink_->file);
    sink_->file = nullptr;
}

bool LogFile::IsOpen() const { return sink_->file != nullptr; }

}  // namespace app
