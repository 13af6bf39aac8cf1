#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/house_ads_rules.h"

namespace promo {

// One icon of the more-apps row as the remote list describes it.
struct ListViewEntry {
    std::string app_name;
    std::string url_image;
    std::string url_store;
    std::string type_app;
};

// Geometry of the row: icons 210 units apart, the content 5 units past the last.
inline constexpr float kIconSpacing = 210;
inline constexpr float kIconOffset = 100;
inline constexpr float kIconScale = 1.2f;
inline constexpr float kRowWidthStep = 215;   // width while an icon is being added
inline constexpr float kRowWidthEnd = 5;      // width past the last kept icon
// The most icons one row holds; further categories are dropped.
inline constexpr size_t kMaxListIcons = 30;

// Local x of the k-th kept icon.
inline float IconX(size_t k) { return kIconSpacing * static_cast<float>(k) + kIconOffset; }
// Content width once k icons are kept (k >= 1).
inline float RowWidth(size_t k) { return kIconSpacing * static_cast<float>(k) + kRowWidthEnd; }

// The icons the row is to show, in row order.
struct IconRowPlan {
    bool changed = false;            // false: no "list_view_ads", the row stays as it is
    std::vector<ListViewEntry> icons;
    std::optional<float> width;      // the content's new width; none when no element was taken
    std::string error;               // why the build stopped early, or what was dropped
};

// Builds the row from the remote list: the array is shuffled (index runs up,
// each swapped with a random one at or after it), then read in that order
// keeping the first icon of every distinct "type_app". Elements without a
// "type_app" are dropped. The first element that cannot be read ends the build;
// the icons taken before it stay.
IconRowPlan PlanIconRow(std::string_view json, const IndexPicker& pick);

}  // namespace promo
