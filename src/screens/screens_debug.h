#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace screens {

// A panel on screen: its dump name, its root object and its alpha as drawn
// (the product of its groups; the cover's own transparency for the fader).
struct PanelView {
    std::string name;
    engine::GameObject* root = nullptr;
    float alpha = 1;
};

// A floating score number on screen, in world units (cells).
struct FloatingView {
    std::string text;
    float x = 0, y = 0;
    float r = 1, g = 1, b = 1, alpha = 1;
};

// What the scenario runner's dump reads from the screens.
std::vector<std::string> ShownPanels();
// The game-over panel has faded fully in.
bool GameOverPanelIn();
std::vector<PanelView> ShownPanelViews();
// The visible texts under a panel, as (label, text): the label is the text's
// object name, or its button's name for a button label; a repeated label
// gets "_2", "_3", ...
std::vector<std::pair<std::string, std::string>> PanelTexts(engine::GameObject* root);
std::vector<FloatingView> FloatingScores();
// The praise pictures on screen ("good", "excellent", "perfect",
// "high score") and "new best" while the new-best effect shows.
std::vector<std::string> PraiseShown();
bool Muted();
std::string ScoreText();
std::string BestText();
int ScoreInt();

}  // namespace screens
