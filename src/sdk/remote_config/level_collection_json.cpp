#include "sdk/remote_config/level_collection_json.h"

#include "platform/json/json_value.h"

namespace remote_config {

namespace level_collection_json {
namespace {

// The entries of the "data" array, or nothing and the reason.
const json::JsonValue* DataArray(const std::optional<json::JsonValue>& doc, const json::JsonError& parseError,
                                 std::string* error, bool* empty) {
    *empty = false;
    if (!doc) {
        if (error) *error = "not JSON (" + parseError.ToString() + ")";
        return nullptr;
    }
    if (!doc->IsObject()) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    const json::JsonValue* data = doc->Find("data");
    // A missing or null "data" means an empty collection, not an error. The flag is needed because
    // a refusal returns null as well.
    if (!data || data->IsNull()) {
        *empty = true;
        return nullptr;
    }
    if (!data->IsArray()) {
        if (error) *error = "\"data\" is not an array";
        return nullptr;
    }
    // Points into doc, so the caller must keep doc alive while it reads the entries.
    return data;
}

// The threshold of an entry; a missing key counts as 0 as the field-name
// reader does, anything else than a whole number is refused.
bool ReadKey(const json::JsonValue& item, size_t index, int* key, std::string* error) {
    if (!item.IsObject()) {
        if (error) *error = "entry " + std::to_string(index) + " is not an object";
        return false;
    }
    const json::JsonValue* k = item.Find("key");
    *key = 0;
    if (!k) return true;
    if (!k->IsNumber() || !k->IsInteger()) {
        if (error) *error = "entry " + std::to_string(index) + " has a \"key\" that is not an integer";
        return false;
    }
    *key = k->AsInt();
    return true;
}

}  // namespace

std::optional<std::vector<IntKeyCondition>> ParseInt(std::string_view text, std::string* error) {
    json::JsonError parseError;
    const auto doc = json::JsonValue::Parse(text, &parseError);
    bool empty = false;
    const json::JsonValue* data = DataArray(doc, parseError, error, &empty);
    // Tested before data, which is null here too: an empty list is a successful result, nullopt a
    // failure.
    if (empty) return std::vector<IntKeyCondition>{};
    if (!data) return std::nullopt;
    std::vector<IntKeyCondition> out;
    for (size_t i = 0; i < data->Size(); ++i) {
        const json::JsonValue& item = (*data)[i];
        IntKeyCondition entry;
        if (!ReadKey(item, i, &entry.key, error)) return std::nullopt;
        // A missing "value" keeps the default, so {"key": 5} gives (5, 0); a null one is not a
        // number and is refused.
        if (const json::JsonValue* v = item.Find("value")) {
            if (!v->IsNumber() || !v->IsInteger()) {
                if (error) *error = "entry " + std::to_string(i) + " has a \"value\" that is not an integer";
                return std::nullopt;
            }
            entry.value = v->AsInt();
        }
        out.push_back(entry);
    }
    return out;
}

std::optional<std::vector<StringByCondition>> ParseString(std::string_view text, std::string* error) {
    json::JsonError parseError;
    const auto doc = json::JsonValue::Parse(text, &parseError);
    bool empty = false;
    const json::JsonValue* data = DataArray(doc, parseError, error, &empty);
    if (empty) return std::vector<StringByCondition>{};
    if (!data) return std::nullopt;
    std::vector<StringByCondition> out;
    for (size_t i = 0; i < data->Size(); ++i) {
        const json::JsonValue& item = (*data)[i];
        StringByCondition entry;
        if (!ReadKey(item, i, &entry.key, error)) return std::nullopt;
        if (const json::JsonValue* v = item.Find("value")) {
            // Null passes here and goes on to AsString, unlike in ParseInt; a number such as 30 is
            // refused rather than turned into text.
            if (!v->IsString() && !v->IsNull()) {
                if (error) *error = "entry " + std::to_string(i) + " has a \"value\" that is not a text";
                return std::nullopt;
            }
            entry.value = v->AsString();
        }
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace level_collection_json

}  // namespace remote_config
