/*
 * Decides which house ads exist, which may be offered and where they go, without touching the
 * panel or the stored clicks. ParseHouseAds turns remote JSON into ads, IsOfferable filters them
 * by address and clicked list, and PlanSlots picks among the remaining ones with a caller-supplied
 * random source. ApplyClick computes the next count and clicked list and leaves saving them to its
 * caller. It writes the same ";"-terminated format that IsClicked reads, so the two must change
 * together.
 */
#include "promo/house_ads_rules.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/application.h"
#include "platform/engine/saturating.h"
#include "platform/json/json_value.h"
#include "promo/remote_json_text.h"

namespace promo {
namespace {

// Reads one array element into a house ad; false (with `error`) when it cannot.
bool ReadHouseAd(const json::JsonValue& element, MoreApp::AdsItemType2& ad, std::string& error) {
    if (!element.IsObject()) {
        error = "house ad element is not an object";
        return false;
    }
    struct Field {
        const char* key;
        std::string* target;
    };
    const Field texts[] = {{"app_name", &ad.title},
                           {"img_link", &ad.imageUrl},
                           {"store_link", &ad.storeUrl},
                           {"catalogue", &ad.catalogue}};
    // A missing key is not an error: the ad keeps the member's default, an empty text here.
    for (const Field& f : texts) {
        const json::JsonValue* v = element.Find(f.key);
        if (!v) continue;
        if (!ScalarText(*v, *f.target)) {
            error = std::string("house ad field \"") + f.key + "\" is not a text";
            return false;
        }
    }
    if (const json::JsonValue* v = element.Find("number_click")) {
        std::string text;
        std::optional<int> n;
        if (ScalarText(*v, text)) n = ParseDecimalInt(text);
        // n stays empty both when the value is no scalar and when its text is no whole number, so
        // one test covers both.
        if (!n) {
            error = "house ad \"number_click\" is not a whole number";
            return false;
        }
        ad.numberClick = *n;
    }
    if (const json::JsonValue* v = element.Find("overwrite")) {
        std::string text;
        if (!ScalarText(*v, text)) {
            error = "house ad field \"overwrite\" is not a text";
            return false;
        }
        // Upper-casing makes "true", "True" and "TRUE" equal; every other text, such as "1", means
        // false.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        ad.overwrite = text == "TRUE";
    }
    return true;
}

}  // namespace

HouseAdsParse ParseHouseAds(std::vector<MoreApp::AdsItemType2>& list, std::string_view text) {
    HouseAdsParse result;
    if (text.empty()) return result;
    json::JsonError jsonError;
    const auto doc = json::JsonValue::Parse(text, &jsonError, kRemoteJsonLimits);
    if (!doc) {
        result.error = "house ads JSON: " + jsonError.ToString();
        return result;
    }
    const json::JsonValue* array = doc->Find("smart_house_ads");
    if (!array) return result;
    if (!array->IsArray()) {
        result.error = "house ads JSON: \"smart_house_ads\" is not an array";
        return result;
    }
    std::vector<MoreApp::AdsItemType2> fresh;
    // The cap keeps a huge remote array from reserving more room than the list may use.
    fresh.reserve(std::min(array->Size(), kMaxHouseAds));
    for (const json::JsonValue& element : array->Items()) {
        // Tested before reading, so exactly 50 elements pass without an error and the 51st
        // triggers the message.
        if (fresh.size() == kMaxHouseAds) {
            result.error = "house ads JSON: more than " + std::to_string(kMaxHouseAds) + " ads, the rest dropped";
            break;
        }
        MoreApp::AdsItemType2 ad;
        std::string error;
        if (!ReadHouseAd(element, ad, error)) {
            // Each earlier element was pushed, so fresh.size() is the index of the failing one. If
            // the third of five is bad, the message says element 2 and two ads stay.
            result.error = "house ads JSON: " + error + " (element " + std::to_string(fresh.size()) + ")";
            break;
        }
        fresh.push_back(std::move(ad));
    }
    // Also reached after an early break, so a partial read still replaces the old list; a bad
    // first element leaves it empty.
    list = std::move(fresh);
    result.replaced = true;
    return result;
}

bool IsClicked(std::string_view clickedList, std::string_view storeUrl) {
    size_t start = 0;
    // Walks entry by entry. Looking for "ab" in "a;ab;", the first pass compares "a" and moves
    // start to 2, the second compares "ab" and matches.
    while (start < clickedList.size()) {
        const size_t end = clickedList.find(';', start);
        if (end == std::string_view::npos) break;  // a last entry without its ";" was never written whole
        if (clickedList.substr(start, end - start) == storeUrl) return true;
        start = end + 1;
    }
    return false;
}

bool IsOfferable(std::string_view clickedList, const MoreApp::AdsItemType1& ad) {
    return engine::Application::IsOpenableAddress(ad.storeUrl) && !IsClicked(clickedList, ad.storeUrl);
}

bool HasSomethingToShow(const std::vector<MoreApp::AdsItemType2>& big,
                        const std::vector<MoreApp::AdsItemType2>& small, std::string_view clickedList) {
    // One empty list rules the panel out, even if the other has offerable ads. Once both have
    // entries, a single offerable ad in either is enough.
    if (big.empty() || small.empty()) return false;
    for (const auto* list : {&big, &small})
        for (const auto& ad : *list)
            if (IsOfferable(clickedList, ad)) return true;
    return false;
}

SlotPlan PlanSlots(const std::vector<MoreApp::AdsItemType2>& big, const std::vector<MoreApp::AdsItemType2>& small,
                   std::string_view clickedList, size_t smallSlots, const IndexPicker& pick) {
    SlotPlan plan;
    std::vector<std::string> catalogues;
    // Linear search is enough here, since a parsed list holds at most kMaxHouseAds entries.
    auto claim = [&](const std::string& catalogue) {
        if (std::find(catalogues.begin(), catalogues.end(), catalogue) == catalogues.end())
            catalogues.push_back(catalogue);
    };
    // Clamps whatever the picker returns into the valid range: for count 3, a result of 3 becomes
    // 2. The count must not be zero, as the upper bound would fall below the lower, so both
    // callers check for candidates first.
    auto pickIn = [&](size_t count) {
        const int i = pick(static_cast<int>(count));
        return static_cast<size_t>(std::clamp(i, 0, static_cast<int>(count) - 1));
    };

    // Big slot: one offerable big ad at random.
    std::vector<size_t> bigCandidates;
    for (size_t i = 0; i < big.size(); ++i)
        if (IsOfferable(clickedList, big[i])) bigCandidates.push_back(i);
    if (!bigCandidates.empty()) {
        plan.big = bigCandidates[pickIn(bigCandidates.size())];
        claim(big[*plan.big].catalogue);
    }

    // Small candidates in list order, one per catalogue unless allowed to overwrite.
    std::vector<size_t> smallCandidates;
    // The order matters because each accepted ad claims its catalogue for those after it. With A
    // claimed by the big ad, small ads of catalogues A, B, B without overwrite leave only index 1.
    for (size_t i = 0; i < small.size(); ++i) {
        const auto& ad = small[i];
        if (!IsOfferable(clickedList, ad)) continue;
        const bool claimed = std::find(catalogues.begin(), catalogues.end(), ad.catalogue) != catalogues.end();
        if (claimed && !ad.overwrite) continue;
        smallCandidates.push_back(i);
        claim(ad.catalogue);
    }

    // Small slots in order, each a random remaining candidate.
    for (size_t slot = 0; slot < smallSlots && !smallCandidates.empty(); ++slot) {
        const size_t c = pickIn(smallCandidates.size());
        plan.small.push_back(smallCandidates[c]);
        // Removing the taken candidate keeps one ad from filling two slots in the same plan.
        smallCandidates.erase(smallCandidates.begin() + static_cast<std::ptrdiff_t>(c));
    }
    return plan;
}

ClickResult ApplyClick(std::string_view clickedList, std::string_view storeUrl, int previousCount, int numberClick) {
    ClickResult r;
    // A stored count: below zero it is none, and the top stays.
    r.count = engine::Saturating::Increment(previousCount);
    r.clickedList = std::string(clickedList);
    // An address holding the separator could never be matched again; it is counted but not listed.
    if (r.count >= numberClick && !IsClicked(clickedList, storeUrl) && storeUrl.find(';') == std::string_view::npos) {
        // Reaching the threshold lists the address once. With numberClick 2, a previous count of 1
        // becomes 2 and "u" is appended as "u;"; a third click still counts but changes no list.
        r.clickedList += std::string(storeUrl) + ";";
        r.nowClicked = true;
    }
    return r;
}

}  // namespace promo
