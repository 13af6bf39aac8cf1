#pragma once
#include <string>
#include <vector>

namespace screens {

// What the scenario runner's dump reads from the screens.
std::vector<std::string> ShownPanels();
// The game-over panel has faded fully in.
bool GameOverPanelIn();
bool Muted();
std::string ScoreText();
std::string BestText();
int ScoreInt();

}  // namespace screens
