#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/remote_config/data_type.h"

namespace remote_config {

// One default entry of a remote key: its type and default value, and the
// local copy of the last fetched value kept under "remote_value_" + key so
// that a later start without a fetch still uses it.
class BaseRemoteConfigDefault {
public:
    virtual ~BaseRemoteConfigDefault() = default;

    DataType dataType = DataType::String;
    std::string defaultString;
    int32_t defaultInt = 0;
    float defaultFloat = 0;
    bool defaultBoolean = false;
    // The whole text of the JSON asset of a `Json` entry; none when the
    // designer set no asset.
    std::optional<std::string> jsonTextAsset;

    // The remote key text.
    virtual std::string GetKey() const = 0;

    int64_t DefaultLongValue() const { return defaultInt; }
    int64_t LongValue() const { return defaultInt; }
    double DefaultDoubleValue() const { return static_cast<double>(defaultFloat); }
    double DoubleValue() const { return static_cast<double>(defaultFloat); }
    const std::string& DefaultStringValue() const { return defaultString; }
    const std::string& StringValue() const { return defaultString; }
    bool DefaultBooleanValue() const { return defaultBoolean; }
    bool BooleanValue() const { return defaultBoolean; }

    // The stored key of the local copy.
    std::string PlayerPrefKey() const { return "remote_value_" + GetKey(); }

    // The local copy when `playerPrefsOr` and one is stored, else the default.
    int GetDefaultInt(bool playerPrefsOr) const;
    bool GetDefaultBoolean(bool playerPrefsOr) const;
    float GetDefaultFloat(bool playerPrefsOr) const;
    std::string GetDefaultString(bool playerPrefsOr) const;

    // Keeps the current fetched value as the local copy; only after a
    // successful fetch that has a value for the key. `Json` keeps nothing.
    void SavePlayerPref() const;

protected:
    void SetInt(int32_t v) { dataType = DataType::Int; defaultInt = v; }
    void SetText(std::string v) { dataType = DataType::String; defaultString = std::move(v); }
    void SetBool(bool v) { dataType = DataType::Boolean; defaultBoolean = v; }
    void SetFloat(float v) { dataType = DataType::Float; defaultFloat = v; }
};

}  // namespace remote_config
