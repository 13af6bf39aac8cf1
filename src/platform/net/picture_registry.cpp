/*
 * Holds pictures by name in a map, with a queue of the same names in arrival order and a running
 * total of their pixel bytes. Put and Remove must change all three together, since eviction trusts
 * the queue for its next victim and the total for when to stop. The revision only ever rises, even
 * on Clear, so a cache comparing it notices the change.
 */
#include "platform/net/picture_registry.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

namespace net {
namespace {

struct Store {
    std::map<std::string, std::shared_ptr<const imageio::Image>, std::less<>> pictures;
    std::deque<std::string> order;  // names, oldest arrival first
    size_t bytes = 0;
    size_t budget = PictureRegistry::kDefaultBudgetBytes;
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
        // Unsigned multiplication wraps modulo 2^64, so the result is always 64 bits: 16 hex
        // digits, plus the terminator that makes the buffer 17.
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(kPrefix) + hex;
}

// A name shorter than the prefix is compared whole and simply does not match.
bool PictureRegistry::IsRuntimeName(std::string_view name) { return name.substr(0, kPrefix.size()) == kPrefix; }

void PictureRegistry::Put(const std::string& name, std::shared_ptr<const imageio::Image> picture) {
    if (!picture) return;
    Store& s = store();
    // Replacing a name first takes out its old bytes and queue entry, so it counts once and
    // becomes the newest arrival.
    Remove(name);
    s.bytes += picture->rgba.size();
    s.pictures[name] = std::move(picture);
    s.order.push_back(name);
    // Over budget: the oldest go, never the one that just came.
    while (s.bytes > s.budget && s.order.size() > 1) Remove(std::string(s.order.front()));
    ++s.revision;
}

std::shared_ptr<const imageio::Image> PictureRegistry::Find(std::string_view name) {
    auto& pictures = store().pictures;
    auto it = pictures.find(name);
    return it == pictures.end() ? nullptr : it->second;
}

void PictureRegistry::Remove(const std::string& name) {
    Store& s = store();
    auto it = s.pictures.find(name);
    // An unknown name leaves the revision alone, so caches are not emptied for nothing.
    if (it == s.pictures.end()) return;
    s.bytes -= it->second->rgba.size();
    s.pictures.erase(it);
    s.order.erase(std::find(s.order.begin(), s.order.end(), name));
    ++s.revision;
}

std::vector<std::string> PictureRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, picture] : store().pictures) names.push_back(name);
    return names;
}

uint64_t PictureRegistry::Revision() { return store().revision; }

size_t PictureRegistry::BytesKept() { return store().bytes; }

// Evicts nothing by itself; a lower budget takes effect at the next Put.
void PictureRegistry::SetBudget(size_t bytes) { store().budget = bytes; }

void PictureRegistry::Clear() {
    Store& s = store();
    s.pictures.clear();
    s.order.clear();
    s.bytes = 0;
    s.budget = kDefaultBudgetBytes;
    ++s.revision;
}

}  // namespace net
