/*
 * Turns a services file into a ServicesConfig, or into a ServicesError saying where it went wrong.
 * LoadFile reads the text and passes it to Parse with the file's own folder as base; Parse does
 * the JSON work and can be used without a file.
 */
#include "platform/services/services_config.h"

#include <system_error>

#include "platform/engine/bounded_file.h"

namespace services {
namespace {
constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;
}

std::string ServicesError::ToString() const {
    std::string out = "services file \"" + file + "\": ";
    if (line > 0) out += "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    return out + message;
}

std::optional<ServicesConfig> ServicesConfig::LoadFile(const std::string& path, ServicesError* error) {
    auto fail = [&](std::string message) -> std::optional<ServicesConfig> {
        if (error) *error = ServicesError{path, std::move(message), 0, 0};
        return std::nullopt;
    };
    const engine::BoundedFile::Result file = engine::BoundedFile::Read(path, kMaxFileBytes);
    if (!file.ok) return fail("cannot read it: " + file.error);
    std::error_code ec;
    // The error code keeps a failing lookup from throwing; the base is then an empty path.
    auto base = std::filesystem::absolute(path, ec).parent_path();
    return Parse(file.text, path, base, error);
}

std::optional<ServicesConfig> ServicesConfig::Parse(std::string_view text, const std::string& name,
                                                    const std::filesystem::path& baseDir, ServicesError* error) {
    json::JsonError jsonError;
    json::JsonLimits limits;
    // The same limit as in LoadFile, for text that reaches Parse directly.
    limits.maxBytes = kMaxFileBytes;
    auto root = json::JsonValue::Parse(text, &jsonError, limits);
    if (!root) {
        if (error) *error = ServicesError{name, jsonError.message, jsonError.line, jsonError.column};
        return std::nullopt;
    }
    if (!root->IsObject()) {
        if (error) *error = ServicesError{name, "the file must hold one JSON object of sections", 1, 1};
        return std::nullopt;
    }
    ServicesConfig config;
    config.root_ = std::move(*root);
    config.name_ = name;
    config.baseDir_ = baseDir;
    return config;
}

}  // namespace services
