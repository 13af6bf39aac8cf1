/*
 * Hands each top-level section of a services file to the handler registered under its name, so
 * handlers have to be registered before Apply runs.
 */
#include "platform/services/services_registry.h"

#include "platform/engine/log.h"
#include "platform/engine/wiring_assert.h"

namespace services {

void SectionContext::Warn(const std::string& text) const {
    engine::Log::Info("Services file \"" + file + "\": " + section + ": " + text);
}

void ServicesRegistry::Register(const std::string& name, Handler handler) {
    // The check comes first because the assignment below would silently replace the earlier
    // handler.
    BP_ASSERT(!IsRegistered(name), "a services section was registered twice");
    handlers_[name] = std::move(handler);
}

std::optional<ServicesError> ServicesRegistry::Apply(const ServicesConfig& config) const {
    const json::JsonValue& root = config.root();
    for (size_t i = 0; i < root.Size(); ++i) {
        const std::string& name = root.Keys()[i];
        auto it = handlers_.find(name);
        if (it == handlers_.end()) {
            engine::Log::Info("Services file \"" + config.name() + "\": unknown section \"" + name + "\" ignored");
            continue;
        }
        SectionContext context{config.name(), name, config.baseDir()};
        if (auto problem = it->second(root.Items()[i], context)) {
            // The first refusal ends the loop: if the third section is refused, the first two stay
            // applied and the fourth is never seen. Line and column are 0 because a bad value has
            // no position.
            return ServicesError{config.name(), name + ": " + *problem, 0, 0};
        }
    }
    return std::nullopt;
}

std::optional<ServicesError> ServicesRegistry::ApplyFile(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    ServicesError error;
    auto config = ServicesConfig::LoadFile(path, &error);
    if (!config) return error;
    return Apply(*config);
}

}  // namespace services
