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
    std::string path;
    size_t maxBytes = 0;
    size_t written = 0;

    void Write(const engine::LogLine& line) {
        std::string text = line.level == engine::LogLevel::Error ? "[error] " : "";
        text += line.text;
        if (maxBytes > 0 && text.size() > kMaxLine) text.resize(kMaxLine);
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        text += '\n';
        engine::MutexLock lock(mutex);
        if (!file) return;
        if (maxBytes > 0 && written > 0 && written + text.size() > maxBytes) Rotate();
        if (!file) return;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fflush(file);
        written += text.size();
    }

    // The full file becomes the one old file kept; a failed move empties it
    // instead, so the bound holds either way.
    void Rotate() {
        std::fclose(file);
        const std::string old = path + ".1";
        std::remove(old.c_str());
        std::rename(path.c_str(), old.c_str());
        file = std::fopen(path.c_str(), "we");
        written = 0;
    }
};

LogFile::LogFile(const std::string& path, bool append, size_t maxBytes) : sink_(std::make_shared<Sink>()) {
    sink_->path = path;
    sink_->maxBytes = maxBytes;
    // "e": not inherited by the program a restart becomes.
    sink_->file = std::fopen(path.c_str(), append ? "ae" : "we");
    if (!sink_->file) return;
    if (append && std::fseek(sink_->file, 0, SEEK_END) == 0) {
        const long at = std::ftell(sink_->file);
        sink_->written = at > 0 ? static_cast<size_t>(at) : 0;
    }
    engine::Log::SetListener([sink = sink_](const engine::LogLine& line) { sink->Write(line); });
}

LogFile::~LogFile() {
    if (!sink_->file) return;
    engine::Log::SetListener({});
    engine::MutexLock lock(sink_->mutex);
    if (sink_->file) std::fclose(sink_->file);
    sink_->file = nullptr;
}

bool LogFile::IsOpen() const { return sink_->file != nullptr; }

}  // namespace app
