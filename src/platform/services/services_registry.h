#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/json/json_value.h"
#include "platform/services/services_config.h"

namespace services {

// What a section handler knows besides its section.
struct SectionContext {
    std::string file;                // for messages
    std::string section;             // the section's name
    std::filesystem::path baseDir;   // relative paths in the section start here
    // One log line about something in the section that is ignored.
    void Warn(const std::string& text) const;
};

// Section names and who takes them. Each local service registers the
// section it reads; Apply hands every section of a services file to its
// handler as JSON. A handler answers nothing when it took the section, or the
// reason it cannot (a wrong type or value), which stops the start.
class ServicesRegistry {
public:
    using Handler = std::function<std::optional<std::string>(const json::JsonValue& section, const SectionContext& context)>;

    // A name can be registered once; registering it again is a programming error.
    void Register(const std::string& name, Handler handler);
    bool IsRegistered(const std::string& name) const { return handlers_.count(name) != 0; }

    // Sections in the order of the file. Sections nobody registered are
    // ignored, one log line each; sections the file lacks keep their
    // service's defaults.
    std::optional<ServicesError> Apply(const ServicesConfig& config) const;
    // Loads the file and applies it; an empty path applies nothing (every
    // service on its defaults).
    std::optional<ServicesError> ApplyFile(const std::string& path) const;

private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace services
