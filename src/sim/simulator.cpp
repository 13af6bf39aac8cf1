#include "sim/simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sim {

namespace {

// Hands out game indices in blocks that shrink as the run nears its end:
// large while much is left, so that the counter stays cold for short games;
// one game at a time at the end, so that no thread still holds a block of
// long games while the others have nothing left to play.
class GameQueue {
public:
    GameQueue(int64_t games, int threads) : games_(games), share_(int64_t{threads} * 4) {}

    // The next block [first, last); false when every game is handed out.
    bool Take(int64_t& first, int64_t& last) {
        int64_t start = next_.load(std::memory_order_relaxed);
        while (start < games_) {
            const int64_t block = std::clamp<int64_t>((games_ - start) / share_, 1, 64);
            if (next_.compare_exchange_weak(start, start + block, std::memory_order_relaxed)) {
                first = start;
                last = start + block;
                return true;
            }
        }
        return false;
    }

private:
    const int64_t games_;
    const int64_t share_;
    std::atomic<int64_t> next_{0};
};

}  // namespace

std::vector<std::vector<GameRecord>> RunGames(const game::PieceLibrary& library,
                                              std::span<const game::RulesConfig> configs, const SimOptions& options,
                                              const std::function<void(int64_t done)>& progress) {
    const auto k = static_cast<int64_t>(configs.size());
    const int64_t games = std::max<int64_t>(options.games, 0);
    std::vector<std::vector<GameRecord>> records(configs.size(), std::vector<GameRecord>(static_cast<size_t>(games)));
    // Item j is game j / k of configuration j % k.
    const int64_t items = games * k;
    if (items == 0) {
        if (progress) progress(0);
        return records;
    }
    int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = static_cast<int>(std::clamp<int64_t>(threads, 1, items));

    GameQueue queue(items, threads);
    std::atomic<int64_t> done{0};
    std::mutex finishedLock;
    std::condition_variable finished;
    auto work = [&] {
        int64_t first = 0, last = 0;
        while (queue.Take(first, last)) {
            for (int64_t j = first; j < last; ++j) {
                const auto c = static_cast<size_t>(j % k);
                records[c][static_cast<size_t>(j / k)] = PlayGame(library, configs[c], options, j / k);
            }
            if (done.fetch_add(last - first) + (last - first) == items) {
                // The watcher wakes now, not at its next look.
                const std::lock_guard<std::mutex> hold(finishedLock);
                finished.notify_all();
            }
        }
    };

    // The calling thread only watches, so it can report progress.
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(work);
    if (progress) {
        std::unique_lock<std::mutex> hold(finishedLock);
        while (!finished.wait_for(hold, std::chrono::milliseconds(100), [&] { return done.load() >= items; }))
            progress(done.load());
    }
    for (auto& w : workers) w.join();
    if (progress) progress(items);
    return records;
}

std::vector<GameRecord> RunGames(const game::PieceLibrary& library, const game::RulesConfig& rules,
                                 const SimOptions& options, const std::function<void(int64_t done)>& progress) {
    return std::move(RunGames(library, std::span(&rules, 1), options, progress).front());
}

int64_t Percentile(const std::vector<int64_t>& sorted, double p) {
    if (sorted.empty()) return 0;
    // With 10 values and p = 90 the rank is 9, so index 8 is returned; with 4 values the median is
    // the second, not an average.
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

SimSummary Summarise(const std::vector<GameRecord>& records) {
    SimSummary s;
    s.games = static_cast<int64_t>(records.size());
    // An empty run keeps its zeros; going on would divide by zero and call back() on an empty
    // vector.
    if (records.empty()) return s;
    std::vector<int64_t> scores, moves;
    scores.reserve(records.size());
    moves.reserve(records.size());
    double scoreSum = 0, moveSum = 0;
    for (const GameRecord& r : records) {
        scores.push_back(r.score);
        moves.push_back(r.moves);
        scoreSum += static_cast<double>(r.score);
        moveSum += static_cast<double>(r.moves);
        s.clears += r.clears;
        s.lines += r.lines;
        s.specialClears += r.specialClears;
        s.deals += r.deals;
        s.dealsRetried += r.dealsRetried;
        s.retries += r.retries;
        s.fallbackDeals += r.fallbackDeals;
        s.exceptionDraws += r.exceptionDraws;
        s.capped += r.capped;
    }
    // Each vector is sorted on its own, so from here an index no longer links a score to its
    // game's moves.
    std::sort(scores.begin(), scores.end());
    std::sort(moves.begin(), moves.end());
    s.meanScore = scoreSum / static_cast<double>(s.games);
    s.medianScore = Percentile(scores, 50);
    s.p90Score = Percentile(scores, 90);
    s.bestScore = scores.back();
    s.meanMoves = moveSum / static_cast<double>(s.games);
    s.medianMoves = Percentile(moves, 50);
    s.p90Moves = Percentile(moves, 90);
    s.mostMoves = moves.back();
    s.linesPerClear = s.clears > 0 ? static_cast<double>(s.lines) / static_cast<double>(s.clears) : 0;
    return s;
}

}  // namespace sim
