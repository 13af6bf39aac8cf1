/*
 * Folds the game's visible state and its random state into one 64-bit number. Compute feeds each
 * part through Text, U32 and U64, which all end in Byte, the one place where the hash changes.
 * Changing the order or width of a part changes the result for the same state.
 */
#include "app/state_hash.h"

#include "game/game_state.h"
#include "game/settings_general.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "play/play_debug.h"
#include "screens/screens_debug.h"

namespace app {

void StateHash::Byte(uint8_t b) {
    // The XOR comes before the multiply, as FNV-1a requires; the product wraps modulo 2^64.
    h_ ^= b;
    h_ *= 0x100000001b3ull;  // FNV-1a 64 prime
}

void StateHash::U32(uint32_t v) {
    // Shifting makes the byte order independent of the machine: 0x01020304 goes in as 04 03 02 01.
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
}

void StateHash::U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
}

void StateHash::Text(const std::string& s) {
    // The length keeps "ab","c" apart from "a","bc".
    U32(static_cast<uint32_t>(s.size()));
    for (char c : s) Byte(static_cast<uint8_t>(c));
}

uint64_t StateHash::Compute() {
    StateHash h;
    const auto rows = play::debug::BoardRows();
    h.U32(static_cast<uint32_t>(rows.size()));
    for (const auto& row : rows) h.Text(row);
    const auto slots = play::debug::TraySlots();
    h.U32(static_cast<uint32_t>(slots.size()));
    for (const auto& slot : slots) {
        if (slot.type) {
            h.Text(*slot.type);
        } else {
            // Differs from an empty type text, which would give length 0; turns and state are
            // still hashed.
            h.U32(0xFFFFFFFFu);
        }
        h.U32(static_cast<uint32_t>(slot.turns));
        h.Text(slot.state);
    }
    h.U32(static_cast<uint32_t>(screens::ScoreInt()));
    // Read without the store's write-on-first-read, so hashing changes nothing.
    h.U32(static_cast<uint32_t>(engine::PlayerPrefs::GetInt(game::Brava_SettingsGeneral::kBest, 0)));
    h.Text(game::Brava_GameState::StateName(game::Brava_GameState::state));
    h.Text(game::Brava_GameState::TypePlayName(game::Brava_GameState::typePlay));
    for (uint64_t word : engine::Random::State()) h.U64(word);
    return h.value();
}

std::string StateHash::Hex(uint64_t hash) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right and keeps leading zeros, so 0x1f gives fourteen zeros and then "1f".
    for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = digits[hash & 0xF];
    return out;
}

}  // namespace app
