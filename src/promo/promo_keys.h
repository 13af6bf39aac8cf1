#pragma once

namespace promo {

// Stored list of the store addresses that count as clicked, each followed by ";".
inline constexpr const char* kClickedListKey = "LIST_MORE_APP_CLICKED_KEY";

}  // namespace promo
