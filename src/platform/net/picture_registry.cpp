#include "platform/net/picture_registry.h"

#include <cstdio>
#include <map>

namespace net {
namespace {

struct Store {
    std::map<std::string, std::shared_ptr<const imageio::Image>, std::less<>> pictures;
    uint64_t revision = 0;
};

Store& store() {
    static Store s;
    return s;
}

constexpr std::string_view kPrefix = "remote:";

}  // namespace

std::string PictureRegistry::NameForUrl(std::string_view url) {
    // FNV-1a: stable across runs and builds, so names in dumps can be compared.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(kPrefix) + hex;
}

bool PictureRegistry::IsRuntimeName(std::string_view name) { return name.substr(0, kPrefix.size()) == kPrefix; }

void PictureRegistry::Put(const std::string& name, std::shared_ptr<const imageio::Image> picture) {
    if (!picture) return;
    store().pictures[name] = std::move(picture);
    ++store().revision;
}

std::shared_ptr<const imageio::Image> PictureRegistry::Find(std::string_view name) {
    auto& pictures = store().pictures;
    auto it = pictures.find(name);
    return it == pictures.end() ? nullptr : it->second;
}

void PictureRegistry::Remove(const std::string& name) {
    if (store().pictures.erase(name) > 0) ++store().revision;
}

std::vector<std::string> PictureRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, picture] : store().pictures) names.push_back(name);
    return names;
}

uint64_t PictureRegistry::Revision() { return store().revision; }

void PictureRegistry::Clear() {
    store().pictures.clear();
    ++store().revision;
}

}  // namespace net
