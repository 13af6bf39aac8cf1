#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One stored value: an int, a float or a text.
struct PrefValue {
    enum class Type { Int, Float, String };
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Where settings live (SQLite file on disk, memory in tests).
class IPrefsBackend {
public:
    virtual ~IPrefsBackend() = default;
    virtual bool Get(const std::string& key, PrefValue& out) const = 0;
    virtual void Set(const std::string& key, const PrefValue& value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::pair<std::string, PrefValue>> All() const = 0;
};

// The engine's persistent key-value settings store. Every write goes to the
// backend at once. Reading a key as another type than it holds gives the
// caller's fallback.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are already durable; kept for callers that ask for it.
    static void Save() {}
    static std::vector<std::pair<std::string, PrefValue>> All();

    // Replaces the backend (nullptr: a fresh in-memory one).
    static void SetBackend(std::shared_ptr<IPrefsBackend> backend);
    static IPrefsBackend& backend();
    // The backend itself, to read after it has been replaced.
    static std::shared_ptr<IPrefsBackend> SharedBackend();
};

// Settings kept in memory only.
class MemoryPrefsBackend : public IPrefsBackend {
public:
    bool Get(const std::string& key, PrefValue& out) const override;
    void Set(const std::string& key, const PrefValue& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> All() const override;

private:
    std::vector<std::pair<std::string, PrefValue>> values_;  // sorted by key
};

}  // namespace engine
