#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json_value.h"

namespace services {

// Why the services file cannot be used. The app prints ToString() and stops
// (exit status 2).
struct ServicesError {
    std::string file;
    std::string message;
    size_t line = 0;    // 0 when the trouble has no position (a bad value)
    size_t column = 0;
    // services file "F": line L, column C: message
    std::string ToString() const;
};

// The services file (--services FILE): one JSON object whose members are
// sections, one per simulated outside service ("network", "firebase", ...),
// saying how that part of the outside world behaves in this run.
class ServicesConfig {
public:
    ServicesConfig() : root_(json::JsonValue::Object()) {}  // no file: every service on its defaults

    static std::optional<ServicesConfig> LoadFile(const std::string& path, ServicesError* error);
    // `name` stands for the file in messages; relative paths inside the text
    // are taken from `baseDir`.
    static std::optional<ServicesConfig> Parse(std::string_view text, const std::string& name,
                                               const std::filesystem::path& baseDir, ServicesError* error);

    const json::JsonValue& root() const { return root_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& baseDir() const { return baseDir_; }
    // The section `name`, or nullptr when the file has none.
    const json::JsonValue* Section(std::string_view name) const { return root_.Find(name); }

private:
    json::JsonValue root_;
    std::string name_;
    std::filesystem::path baseDir_;
};

}  // namespace services
