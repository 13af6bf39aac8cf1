// Allocations of the running game: this binary replaces the global operator
// new and delete to count every allocation made on the test's thread while
// counting is on, and keeps the call stacks of the first few so that a
// failure names the code that allocated.
#include <execinfo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/cli_options.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "game/game_state.h"
#include "game/main_game_controller.h"
#include "game/pattern_factory.h"
#include "game/rules/game_model.h"
#include "game/rules/pattern_table_loader.h"
#include "platform/headless/headless_runtime.h"
#include "play/auto_play.h"
#include "play/play_debug.h"
#include "support/app_session_fixture.h"

namespace {

constexpr int kKeptStacks = 4;
constexpr int kStackDepth = 32;

struct AllocStats {
    long count = 0;
    int kept = 0;
    void* stacks[kKeptStacks][kStackDepth];
    int depths[kKeptStacks];
    size_t sizes[kKeptStacks];
};

AllocStats gStats;
thread_local bool tCounting = false;
thread_local bool tInHook = false;

void Note(size_t size) {
    if (!tCounting || tInHook) return;
    tInHook = true;
    ++gStats.count;
    if (gStats.kept < kKeptStacks) {
        const int k = gStats.kept++;
        gStats.depths[k] = backtrace(gStats.stacks[k], kStackDepth);
        gStats.sizes[k] = size;
    }
    tInHook = false;
}

void* Allocate(size_t size) {
    Note(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    Note(size);
    const auto a = static_cast<size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// Counts the allocations of the calling thread inside one scope.
class CountAllocations {
public:
    CountAllocations() {
        void* warm[2];
        backtrace(warm, 2);  // the unwinder loads itself on first use; not inside the count
        gStats.count = 0;
        gStats.kept = 0;
        tCounting = true;
    }
    ~CountAllocations() { tCounting = false; }
    long Stop() {
        tCounting = false;
        return gStats.count;
    }
    // The kept call stacks, on stderr, without allocating.
    static void PrintStacks() {
        for (int k = 0; k < gStats.kept; ++k) {
            std::fprintf(stderr, "allocation %d of %zu bytes:\n", k + 1, gStats.sizes[k]);
            std::fflush(stderr);
            backtrace_symbols_fd(gStats.stacks[k], gStats.depths[k], 2);
        }
    }
};

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    Note(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    Note(size);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// The whole app on a headless engine, past the tutorial (played by dragging
// as a finger would) into the first normal game with a fresh deal.
class AllocTest : public testsupport::AppSessionTest {
protected:
    void SetUp() override {
        Launch();
        Run(testsupport::kTutorialScript);
        ASSERT_EQ(game::Brava_GameState::typePlay, game::Brava_GameState::TypePlay::Normal);
        ASSERT_EQ(game::Brava_GameState::state, game::Brava_GameState::State::Ingame);
    }
    // Allocations across 120 frames in which nothing happens.
    long IdleFrameAllocations() {
        long allocations = 0;
        {
            CountAllocations counting;
            runtime_->Frames(120);
            allocations = counting.Stop();
        }
        if (allocations != 0) CountAllocations::PrintStacks();
        return allocations;
    }
    static game::Brava_PatternFactory* Pool() {
        auto* hub = game::Brava_MainGameController::Instant();
        return hub ? hub->pattemCreater : nullptr;
    }
    static play::Brava_AutoPlay* Driver() {
        auto* hub = game::Brava_MainGameController::Instant();
        engine::GameObject* parent = hub ? hub->gameObject()->parent() : nullptr;
        engine::GameObject* obj = parent ? parent->FindChild("AutoPlay") : nullptr;
        return obj ? obj->GetComponent<play::Brava_AutoPlay>() : nullptr;
    }
    // Frames until the driver has restarted `games` more games (or a cap).
    void PlayGames(play::Brava_AutoPlay* driver, int games) {
        const int until = driver->restarts + games;
        for (int frame = 0; frame < 60 * 60 * 20 && driver->restarts < until; ++frame) runtime_->Frame();
        ASSERT_GE(driver->restarts, until) << "the driver did not finish its games";
    }

};

TEST_F(AllocTest, PlayTakesEveryBlockFromTheWarmPool) {
    ASSERT_NE(Pool(), nullptr);
    ASSERT_TRUE(play::debug::EnableAutoplay(4));
    runtime_->Frame();
    play::Brava_AutoPlay* driver = Driver();
    ASSERT_NE(driver, nullptr);

    // Two whole games fill the pool: a full board, a full tray and the
    // blocks still vanishing from the last clears.
    PlayGames(driver, 2);
    const int warm = Pool()->CreatedCount();
    EXPECT_GT(warm, 0);
    const size_t idleBefore = Pool()->listCube.size();

    PlayGames(driver, 3);
    EXPECT_EQ(Pool()->CreatedCount(), warm) << "blocks were made during play once the pool was warm";
    // The blocks came back: the pool is not being drained either.
    EXPECT_GT(Pool()->listCube.size(), size_t{0});
    EXPECT_GE(Pool()->listCube.size() + 110, idleBefore);
}

// The counter itself: an allocation inside the scope is seen, one outside is not.
TEST(AllocCounter, CountsTheThreadsAllocationsInsideTheScope) {
    auto before = std::make_unique<std::string>(64, 'x');
    long inside = 0;
    {
        CountAllocations counting;
        auto text = std::make_unique<std::string>(64, 'y');
        inside = counting.Stop();
        auto after = std::make_unique<int>(1);
    }
    EXPECT_EQ(inside, 2);  // the string object and its characters
    EXPECT_EQ(gStats.kept, 2);
}

// The model's drops, refills included, over whole seeded games.
TEST(GameModelAllocations, DropsAndDealsAllocateNothing) {
    const auto load = game::PatternTableLoader::LoadFile(std::string(BP_SOURCE_DIR) + "/data/patterns.txt");
    ASSERT_TRUE(load.table.has_value()) << load.error;
    const game::PieceLibrary library(*load.table, 10, 10);
    engine::Rng rng(3);
    game::RngRandomSource random(rng);
    game::GameModel model(library);
    model.SetRandom(&random);
    game::DropOutcome outcome;
    int drops = 0, deals = 0;
    long allocations = 0;
    {
        CountAllocations counting;
        for (int game = 0; game < 5; ++game) {
            model.ClearBoard();
            model.StartGame();
            model.SetGameCounters(4, 2);
            model.Deal();
            for (bool over = false; !over;) {
                int slot = 0;
                while (slot < 3 && !model.Fits(slot)) ++slot;
                if (slot == 3) break;
                model.Drop(slot, *model.FirstAnchor(slot), outcome);
                over = outcome.gameOver;
                ++drops;
                deals += outcome.dealt;
            }
        }
        allocations = counting.Stop();
    }
    if (allocations != 0) CountAllocations::PrintStacks();
    EXPECT_GT(drops, 50);
    EXPECT_GT(deals, 10);
    EXPECT_EQ(allocations, 0) << "allocations across " << drops << " drops";
}

TEST_F(AllocTest, ASteadyFrameAllocatesNothing) {
    // Let the deal's slide-in, the tutorial's last effects and any delayed
    // start-up work end; then nothing happens on screen.
    Run("wait 5\n");
    EXPECT_EQ(IdleFrameAllocations(), 0) << "allocations across 120 idle frames";
}

// The second launch: no tutorial, the first-launch mark stored, the start-up
// ad decision made; once the game waits for the player, frames are free.
TEST_F(AllocTest, ASteadyFrameOfALaterLaunchAllocatesNothing) {
    Run("drag 0 5 5\nwait 3\n");  // a drop, so that the next start resumes a game
    Quit();
    Launch();
    Run("wait 10\n");
    EXPECT_EQ(game::Brava_GameState::typePlay, game::Brava_GameState::TypePlay::Normal);
    EXPECT_EQ(game::Brava_GameState::state, game::Brava_GameState::State::Ingame);
    bool resumed = false;  // the dropped piece is back on the board
    for (const std::string& row : play::debug::BoardRows()) resumed = resumed || row.find('1') != std::string::npos;
    EXPECT_TRUE(resumed);
    EXPECT_EQ(IdleFrameAllocations(), 0) << "allocations across 120 idle frames";
}

}  // namespace
