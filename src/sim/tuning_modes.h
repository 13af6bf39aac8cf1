#pragma once
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/metric_sample.h"
#include "sim/power_plan.h"
#include "sim/sweep_request.h"
#include "sim/tuning_report.h"

namespace sim {

using RemoteValues = std::map<std::string, std::string>;

// Plays configurations (remote values over the initial ones) side by side
// and gives the items of each, in their order; nothing when one could not be
// played, with `failed` its index and `error` why.
using ConfigRunner = std::function<std::optional<std::vector<Sample>>(const std::vector<RemoteValues>& configs,
                                                                      size_t& failed, std::string& error)>;

// How a tuning run is told and drawn.
struct TuningPlan {
    ReportHeader header;
    std::vector<Metric> metrics;
    // Columns whose distributions the A/B plot overlays: (column, label).
    std::vector<std::pair<std::string, std::string>> distributions;
    // Metric keys that repeat one quantity: a sweep draws them in one panel,
    // each in percent of its baseline value. The first names the panel.
    std::vector<std::string> together;
    std::vector<std::string> togetherNames;  // their short names, for the legend
    std::string togetherTitle;
    std::string plot, json, csv;  // files to write, or ""
    std::string itemsCsv;         // one row per item and configuration, or ""
    std::string itemName;         // its item column: "game", "player"
    std::optional<PowerRequest> power;
};

// The metric --power plans for: the request's, else `fallback`; null, with
// `error` set, when it names no mean figure of the plan.
const Metric* PowerMetric(const TuningPlan& plan, const std::string& fallback, std::string& error);

// A against B on the same seeds: the table, the verdicts and the files.
// Returns the exit status (2 when a run or a file failed).
int RunComparison(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, const RemoteValues& b,
                  std::ostream& out, std::ostream& err);

// One run per value of the swept key over A.
int RunSweep(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, const SweepRequest& sweep,
             std::ostream& out, std::ostream& err);

// One configuration with the interval of every figure.
int RunEstimates(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, std::ostream& out,
                 std::ostream& err);

// With --power: the items a run needs to find the asked difference in a
// mean, from the spread of this pilot (B - A per pair when `b` is given).
void PrintPowerPlan(std::ostream& out, const TuningPlan& plan, const Sample& a, const Sample* b);

// Writes a file; false with a line on `err` when it cannot.
bool WriteTextFile(const std::string& path, const std::string& text, const char* what, std::ostream& err);

}  // namespace sim
