#pragma once
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sim/metric_sample.h"

namespace sim {

// What the figures are about, for the headers of tables and files.
struct ReportHeader {
    std::string mode;   // "run", "compare", "sweep"
    std::string items;  // "games" or "player sessions"
    int64_t count = 0;  // items per configuration
    uint64_t seed = 1;
    IntervalSettings intervals;
    std::string configA, configB;  // what A and B are
};

struct ComparisonRow {
    Metric metric;
    Comparison comparison;
};

// One row per value of the swept key, one estimate per metric; and each
// value's paired difference from the baseline value.
struct SweepTable {
    std::string key;
    std::vector<std::string> values;
    std::vector<Metric> metrics;
    std::vector<std::vector<Estimate>> estimates;     // [value][metric], each value's games alone
    size_t baseline = 0;                              // index into values
    std::vector<std::vector<Comparison>> differences;  // [value][metric], empty for the baseline
};

struct EstimateRow {
    Metric metric;
    Estimate estimate;
};

// Holm's adjustment across the rows: their adjusted p and verdicts.
void AdjustRows(std::vector<ComparisonRow>& rows);
// The same across every difference of a sweep.
void AdjustRows(SweepTable& table);

void PrintComparison(std::ostream& out, const ReportHeader& header, const std::vector<ComparisonRow>& rows);
void PrintSweep(std::ostream& out, const ReportHeader& header, const SweepTable& table);
void PrintEstimates(std::ostream& out, const ReportHeader& header, const std::vector<EstimateRow>& rows);

// Every figure, for notebooks.
std::string ComparisonJson(const ReportHeader& header, const std::vector<ComparisonRow>& rows);
std::string ComparisonCsv(const std::vector<ComparisonRow>& rows);
std::string SweepJson(const ReportHeader& header, const SweepTable& table);
std::string SweepCsv(const SweepTable& table);
std::string EstimatesJson(const ReportHeader& header, const std::vector<EstimateRow>& rows);
std::string EstimatesCsv(const std::vector<EstimateRow>& rows);

// Every item of every configuration, one row each ("config", the item's
// index named `itemName`, then the sample's columns): the raw figures
// behind every number of the report.
std::string ItemsCsv(const std::string& itemName, const std::vector<std::pair<std::string, const Sample*>>& configs);

}  // namespace sim
