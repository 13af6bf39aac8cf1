#pragma once

namespace promo {

class Brava_HomeAdsCtr;

struct SmartMoreAppLayout {
    int smallSlots = 3;      // small ads under the big one
    int sortingOrder = 500;  // above the game's screens, below a full-screen network ad
};

// Makes the house-ad panel with its controller: a root object of its own
// (its own canvas, kept for the whole run) holding the hidden panel with a big
// slot, `smallSlots` small slots and a close button. Tap names: "more_app_big",
// "more_app_small0", "more_app_small1", ..., "more_app_close". When the
// controller already exists it is returned and nothing is made.
Brava_HomeAdsCtr* BuildSmartMoreApp(const SmartMoreAppLayout& layout = {});

}  // namespace promo
