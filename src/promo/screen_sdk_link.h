#pragma once

namespace promo {

// Connects the screens' start-of-app choice to the house-ad panel: the
// screens ask whether there is an unclicked app and show the panel through it.
// Call once when the scenes are assembled.
void ConnectScreenSdk();

}  // namespace promo
