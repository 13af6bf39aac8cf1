#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace json {

// Finds an object's member by name in constant time once the object is
// large; small objects are scanned, which is faster than hashing for them.
// The index mirrors the caller's list of names, which it never owns.
class MemberIndex {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    MemberIndex() = default;
    MemberIndex(const MemberIndex& other);
    MemberIndex& operator=(const MemberIndex& other);
    MemberIndex(MemberIndex&&) noexcept = default;
    MemberIndex& operator=(MemberIndex&&) noexcept = default;
    ~MemberIndex() = default;

    // The place of `key` in `keys`, or npos.
    size_t Find(const std::vector<std::string>& keys, std::string_view key) const;
    // The place of `key` in `keys`; when it is not there, npos, and the index
    // takes it as the next name, which the caller then appends to `keys`.
    size_t FindOrAdd(const std::vector<std::string>& keys, const std::string& key);

private:
    static constexpr size_t kScanUpTo = 16;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, size_t, Hash, std::equal_to<>>;
    std::unique_ptr<Map> map_;
};

}  // namespace json
