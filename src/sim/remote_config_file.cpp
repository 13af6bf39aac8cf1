/*
 * Turns a JSON file into a map of remote key to text, or into a message that begins with the
 * file's path; a result carries one of the two.
 */
#include "sim/remote_config_file.h"

#include "platform/engine/bounded_file.h"
#include "platform/json/json_value.h"

namespace sim {

RemoteConfigFile LoadRemoteConfigFile(const std::string& path) {
    auto fail = [&](const std::string& why) { return RemoteConfigFile{std::nullopt, path + ": " + why}; };
    const engine::BoundedFile::Result file = engine::BoundedFile::Read(path, kMaxRemoteConfigFileBytes);
    if (!file.ok) return fail("cannot be opened: " + file.error);

    json::JsonError error;
    const auto root = json::JsonValue::Parse(file.text, &error);
    if (!root) return fail("not valid JSON: " + error.ToString());
    if (!root->IsObject()) return fail("must be a JSON object of remote key -> text");

    std::map<std::string, std::string> values;
    for (size_t i = 0; i < root->Size(); ++i) {
        const std::string& key = root->Keys()[i];
        const json::JsonValue& value = root->Items()[i];
        if (value.IsString() || value.IsNumber()) {
            values[key] = value.Text();
        } else if (value.IsBool()) {
            values[key] = value.AsBool() ? "true" : "false";
        } else {
            // One bad member (null, an array or a nested object) refuses the whole file: the
            // values read before it are dropped, and no caller sees half a configuration.
            return fail("the value of \"" + key + "\" must be a text, a number or a boolean");
        }
    }
    return {std::move(values), {}};
}

}  // namespace sim
