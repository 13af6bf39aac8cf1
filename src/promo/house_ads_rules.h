#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/ads_item_type2.h"

namespace promo {

// Picks an index in [0, count); the components pass the engine's random source.
using IndexPicker = std::function<int(int count)>;

// How one remote house-ad list was read.
struct HouseAdsParse {
    bool replaced = false;  // the list was replaced (possibly by fewer elements than the array held)
    std::string error;      // why the read stopped early, empty when it did not
};

// The most elements one house-ad list keeps; a longer array is cut here.
inline constexpr size_t kMaxHouseAds = 50;

// Reads a remote house-ad list into `list`:
//  - empty text, or no top-level "smart_house_ads": `list` is left alone;
//  - bad JSON, or "smart_house_ads" not an array: `list` is left alone, error set;
//  - otherwise `list` is replaced, element by element in array order; the first
//    element that cannot be read (not an object, a field of the wrong type, a
//    "number_click" that is not a decimal integer) ends the read, the elements
//    before it stay.
HouseAdsParse ParseHouseAds(std::vector<MoreApp::AdsItemType2>& list, std::string_view json);

// The stored list of clicked store addresses, each followed by ";".
// Entries are compared whole, so an address that is the beginning of another
// never counts as clicked because of it.
bool IsClicked(std::string_view clickedList, std::string_view storeUrl);
// Whether the ad can be offered: it has a store address that can be opened
// (http, https or market) and was not clicked enough yet.
bool IsOfferable(std::string_view clickedList, const MoreApp::AdsItemType1& ad);

// Whether the panel has anything new: both lists non-empty and one offerable ad.
bool HasSomethingToShow(const std::vector<MoreApp::AdsItemType2>& big,
                        const std::vector<MoreApp::AdsItemType2>& small, std::string_view clickedList);

// Which ad goes into which slot when the panel is filled.
struct SlotPlan {
    std::optional<size_t> big;  // index into the big list
    std::vector<size_t> small;  // small[i]: index into the small list for slot i
};

// The big slot takes one offerable big ad at random and claims its catalogue;
// small candidates are the offerable small ads, in order, whose catalogue is not
// claimed yet (or which may overwrite), each claiming its catalogue; then each
// small slot in turn takes one remaining candidate at random.
SlotPlan PlanSlots(const std::vector<MoreApp::AdsItemType2>& big, const std::vector<MoreApp::AdsItemType2>& small,
                   std::string_view clickedList, size_t smallSlots, const IndexPicker& pick);

// What one click on a live house ad changes in the store.
struct ClickResult {
    int count = 0;             // the new click count of the address
    bool nowClicked = false;   // the address was appended to the clicked list
    std::string clickedList;   // the clicked list after the click
};
ClickResult ApplyClick(std::string_view clickedList, std::string_view storeUrl, int previousCount, int numberClick);

}  // namespace promo
