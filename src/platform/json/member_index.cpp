/*
 * Finds a name's place by scanning while the list is short, and through a hash map once FindOrAdd
 * has had to build one.
 */
#include "platform/json/member_index.h"

namespace json {

MemberIndex::MemberIndex(const MemberIndex& other) : map_(other.map_ ? std::make_unique<Map>(*other.map_) : nullptr) {}

MemberIndex& MemberIndex::operator=(const MemberIndex& other) {
    if (this != &other) map_ = other.map_ ? std::make_unique<Map>(*other.map_) : nullptr;
    return *this;
}

size_t MemberIndex::Find(const std::vector<std::string>& keys, std::string_view key) const {
    if (map_) {
        const auto it = map_->find(key);
        return it == map_->end() ? npos : it->second;
    }
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return i;
    return npos;
}

size_t MemberIndex::FindOrAdd(const std::vector<std::string>& keys, const std::string& key) {
    if (!map_) {
        const size_t at = Find(keys, key);
        // A new name arriving when 16 are already listed builds the map, seeded with their places.
        // A name found by the scan never does, however long the list.
        if (at != npos || keys.size() < kScanUpTo) return at;
        map_ = std::make_unique<Map>();
        map_->reserve(keys.size() * 2);
        for (size_t i = 0; i < keys.size(); ++i) map_->emplace(keys[i], i);
    }
    // One hash and one probe whether the name is new or not.
    const auto [it, added] = map_->try_emplace(key, keys.size());
    return added ? npos : it->second;
}

}  // namespace json
