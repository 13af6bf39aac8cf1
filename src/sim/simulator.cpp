#include "sim/simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace sim {

std::vector<std::vector<GameRecord>> RunGames(const game::PieceLibrary& library,
                                              std::span<const game::RulesConfig> configs, const SimOptions& options,
                                              const std::function<void(int64_t done)>& progress) {
    const auto k = static_cast<int64_t>(configs.size());
    std::vector<std::vector<GameRecord>> records(configs.size(), std::vector<GameRecord>(static_cast<size_t>(options.games)));
    // Item j is game j / k of configuration j % k.
    const int64_t items = options.games * k;
    if (items == 0) return records;
    int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = static_cast<int>(std::clamp<int64_t>(threads, 1, items));

    // Items are handed out in blocks from a shared counter: large enough to
    // keep the counter cold, small enough to share the work evenly.
    const int64_t kBlock = std::clamp<int64_t>(items / (int64_t{threads} * 32), 1, 64);
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    auto work = [&] {
        while (true) {
            const int64_t first = next.fetch_add(kBlock);
            if (first >= items) return;
            const int64_t last = std::min(first + kBlock, items);
            for (int64_t j = first; j < last; ++j) {
                const auto c = static_cast<size_t>(j % k);
                records[c][static_cast<size_t>(j / k)] = PlayGame(library, configs[c], options, j / k);
            }
            done.fetch_add(last - first);
        }
    };

    // The calling thread only watches, so it can report progress.
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(work);
    while (progress && done.load() < items) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

SimSummary Summarise(const std::vector<GameRecord>& records) {
    SimSummary s;
    s.games = static_cast<int64_t>(records.size());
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
