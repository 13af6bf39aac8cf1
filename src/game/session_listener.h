#pragma once
#include <optional>

namespace game {

// The run of the app around the games: analytics glue and the games count.
class Brava_SessionListener {
public:
    virtual ~Brava_SessionListener() = default;
    // The board was emptied for a new game (replay counter, level start).
    virtual void OnBoardEmptied() {}
    // Games started in this run of the app, when the screens count them.
    virtual std::optional<int> RunTimePlay() const { return std::nullopt; }
};

}  // namespace game
