/*
 * Prints the figures of finished runs as aligned text. PrintSummary shows the spread of scores and
 * moves and then the totals with their rates, while PrintBesideFirstFit sets two summaries against
 * each other. The table rows share an 18-character label column, so a longer label would push its
 * figures out of line.
 */
#include "sim/sim_report.h"

#include <cstdio>
#include <string>
#include <utility>

namespace sim {
namespace {

// snprintf keeps at most 255 characters here, so a longer line would lose its end, newline
// included, but not overrun the buffer. The values pass through C varargs, so each must match its
// format exactly; this is why the 64-bit counts are cast to long long for %lld.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Without any games the rate is 0, which avoids a division by zero.
double PerGame(int64_t count, int64_t games) { return games > 0 ? static_cast<double>(count) / games : 0; }
// Multiplying by 100.0 first makes the division a floating one: 3 of 200 gives 1.5, where whole
// numbers would give 0.
double Percent(int64_t part, int64_t whole) { return whole > 0 ? 100.0 * static_cast<double>(part) / whole : 0; }

}  // namespace

void PrintSummary(std::ostream& out, const SimSummary& s, const SimOptions& o, double seconds) {
    out << Format("blockpuzzle-sim: %lld games, policy %s, seed %llu, %.2f s\n", static_cast<long long>(s.games),
                  PolicyName(o.policy), static_cast<unsigned long long>(o.seed), seconds);
    out << Format("%-18s %12s %10s %10s %10s\n", "", "mean", "median", "p90", "best");
    out << Format("%-18s %12.1f %10lld %10lld %10lld\n", "score", s.meanScore, static_cast<long long>(s.medianScore),
                  static_cast<long long>(s.p90Score), static_cast<long long>(s.bestScore));
    out << Format("%-18s %12.1f %10lld %10lld %10lld\n", "moves per game", s.meanMoves,
                  static_cast<long long>(s.medianMoves), static_cast<long long>(s.p90Moves),
                  static_cast<long long>(s.mostMoves));
    out << Format("%-18s %12.3f   (%lld clearing drops, %lld lines)\n", "lines per clear", s.linesPerClear,
                  static_cast<long long>(s.clears), static_cast<long long>(s.lines));
    out << Format("%-18s %12lld   (%.3f per game)\n", "special clears", static_cast<long long>(s.specialClears),
                  PerGame(s.specialClears, s.games));
    out << Format("%-18s %12lld   (%.2f per game)\n", "deals", static_cast<long long>(s.deals), PerGame(s.deals, s.games));
    // The percentage is taken of all deals, not of games, and %% prints a single percent sign.
    out << Format("%-18s %12lld   (%.2f %% of deals, %lld retries in all, %lld reached the retry bound)\n",
                  "deals with retries", static_cast<long long>(s.dealsRetried), Percent(s.dealsRetried, s.deals),
                  static_cast<long long>(s.retries), static_cast<long long>(s.fallbackDeals));
    out << Format("%-18s %12lld   (%.3f per game)\n", "exception draws", static_cast<long long>(s.exceptionDraws),
                  PerGame(s.exceptionDraws, s.games));
    // The row appears only when the move limit cut at least one game short.
    if (s.capped > 0) {
        out << Format("%-18s %12lld   (stopped at %lld moves, not lost)\n", "capped games",
                      static_cast<long long>(s.capped), static_cast<long long>(o.maxMoves));
    }
}

void PrintBesideFirstFit(std::ostream& out, const SimSummary& strong, const SimSummary& firstFit) {
    out << "beside first-fit on the same games:\n";
    out << Format("%-18s %12s %10s %12s %10s\n", "", "mean score", "median", "mean moves", "median");
    // The pairs hold pointers, so neither summary is copied.
    for (const auto& [name, s] : {std::pair{"strong", &strong}, std::pair{"firstfit", &firstFit}}) {
        out << Format("%-18s %12.1f %10lld %12.1f %10lld\n", name, s->meanScore, static_cast<long long>(s->medianScore),
                      s->meanMoves, static_cast<long long>(s->medianMoves));
    }
    // Mean moves of 60 against 40 give 1.50. If first-fit made no moves, 0 is shown in place of a
    // division by zero.
    const double longer = firstFit.meanMoves > 0 ? strong.meanMoves / firstFit.meanMoves : 0;
    out << Format("%-18s %12.2f   (mean moves, strong / first-fit)\n", "games last", longer);
}

}  // namespace sim
