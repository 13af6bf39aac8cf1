/*
 * Turns the remote list's JSON text into a plan for the icon row. The text is parsed under fixed
 * limits, the array's positions are shuffled through the caller's picker, and the entries are read
 * in that order, one icon per category. Errors travel in the plan beside the icons taken before
 * them.
 */
#include "promo/list_view_rules.h"

#include <algorithm>
#include <utility>

#include "platform/json/json_value.h"
#include "promo/remote_json_text.h"

namespace promo {
namespace {

bool ReadEntry(const json::JsonValue& element, ListViewEntry& entry, bool& hasType, std::string& error) {
    if (!element.IsObject()) {
        error = "list view element is not an object";
        return false;
    }
    struct Field {
        const char* key;
        std::string* target;
    };
    const Field fields[] = {{"app_name", &entry.app_name},
                            {"img_link", &entry.url_image},
                            {"store_link", &entry.url_store},
                            {"type_app", &entry.type_app}};
    hasType = false;
    for (const Field& f : fields) {
        const json::JsonValue* v = element.Find(f.key);
        if (!v) continue;
        if (!ScalarText(*v, *f.target)) {
            error = std::string("list view field \"") + f.key + "\" is not a text";
            return false;
        }
        // An empty text counts as no category, the same as a missing key.
        if (f.target == &entry.type_app) hasType = !entry.type_app.empty();
    }
    return true;
}

}  // namespace

IconRowPlan PlanIconRow(std::string_view text, const IndexPicker& pick) {
    IconRowPlan plan;
    json::JsonError jsonError;
    // Empty text is no error: the plan comes back unchanged and without a message.
    const auto doc = text.empty() ? std::nullopt : json::JsonValue::Parse(text, &jsonError, kRemoteJsonLimits);
    if (!doc) {
        if (!text.empty()) plan.error = "list view JSON: " + jsonError.ToString();
        return plan;
    }
    const json::JsonValue* array = doc->Find("list_view_ads");
    if (!array) return plan;
    // Set before the type check, so a value that is not an array still reports a change, with no
    // icons.
    plan.changed = true;
    if (!array->IsArray()) {
        plan.error = "list view JSON: \"list_view_ads\" is not an array";
        return plan;
    }

    // Shuffle positions in place: index from 0 up, swapped with a random j in [index, count).
    const size_t count = array->Size();
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    for (size_t i = 0; i < count; ++i) {
        const int span = static_cast<int>(count - i);
        // The clamp keeps the picker's result inside the array: with count 4 and i 1, span is 3,
        // so a pick of 7 becomes 2 and j is 3.
        const size_t j = i + static_cast<size_t>(std::clamp(pick(span), 0, span - 1));
        std::swap(order[i], order[j]);
    }

    std::vector<std::string> types;
    for (size_t index : order) {
        ListViewEntry entry;
        bool hasType = false;
        std::string error;
        if (!ReadEntry((*array)[index], entry, hasType, error)) {
            plan.error = "list view JSON: " + error;
            break;
        }
        if (!hasType) continue;  // no category: not shown
        if (std::find(types.begin(), types.end(), entry.type_app) != types.end()) {
            plan.width = RowWidth(plan.icons.size());
            continue;
        }
        // Tested after the duplicate check, so repeats of a kept category are still skipped
        // quietly when the row is full; a 31st category stops the build.
        if (plan.icons.size() == kMaxListIcons) {
            plan.error = "list view JSON: more than " + std::to_string(kMaxListIcons) + " app types, the rest dropped";
            break;
        }
        types.push_back(entry.type_app);
        plan.icons.push_back(std::move(entry));
        plan.width = RowWidth(plan.icons.size());
    }
    return plan;
}

}  // namespace promo
