#pragma once
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"

namespace promo {

class Brava_ListViewAdsCtr;

struct ListViewLayout {
    engine::Vec2 position{0, -720};  // centre of the row in its parent's rectangle (below the home buttons)
    float width = 1000;              // the visible part of the row
    float height = 300;
    float loadDelay = 10;
    std::string builtInList;         // the list shown until a remote one arrives
};

// The template of one more-apps icon: picture, name, install badge with its
// pulse, a button bound to the icon's click.
engine::ObjectTemplate MakeListIconTemplate();

// Makes the more-apps row under `parent` (a UI object on a canvas, e.g. the
// home panel): a viewport that can be dragged sideways and its content. The
// icons are made when the list is read; their tap names are "list_icon0",
// "list_icon1", ... in row order.
Brava_ListViewAdsCtr* BuildListViewAds(engine::GameObject* parent, const ListViewLayout& layout = {});

}  // namespace promo
