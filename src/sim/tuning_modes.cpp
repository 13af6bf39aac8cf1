/*
 * Drives the three tuning modes: comparing two configurations, sweeping one key, and estimating a
 * single configuration. Each mode runs its configurations first and stops at the first failure,
 * before any report is printed. It then picks the metrics to show, computes their figures, prints
 * a table, and passes the plot, JSON and CSV texts to WriteOutputs. The caller supplies the
 * function that plays a configuration, so nothing here depends on how samples are made.
 */
#include "sim/tuning_modes.h"

#include <fstream>

#include "sim/tuning_plots.h"

namespace sim {
namespace {

// Returned for a failed run and for a file that could not be written alike.
constexpr int kBadInput = 2;

// An empty column counts as all zero, so a metric that may be hidden is dropped when it has no
// items.
bool AllZero(const std::vector<double>& values) {
    for (double v : values) {
        if (v != 0) return false;
    }
    return true;
}

// The metrics worth a row: those that may be hidden only when they have a
// value somewhere.
std::vector<Metric> Shown(const TuningPlan& plan, const std::vector<const Sample*>& samples) {
    std::vector<Metric> shown;
    for (const Metric& m : plan.metrics) {
        bool any = !m.hiddenWhenZero;
        // One sample with a nonzero value is enough to show the metric for all of them, so every
        // configuration gets the same rows. The plan's order is kept.
        for (const Sample* s : samples) any = any || !AllZero(s->Column(m.column));
        if (any) shown.push_back(m);
    }
    return shown;
}

bool WriteOutputs(const TuningPlan& plan, const std::string& svg, const std::string& json, const std::string& csv,
                  std::ostream& out, std::ostream& err) {
    bool ok = true;
    if (!plan.plot.empty()) {
        // The write stands before `&& ok` here and below, so one failed file does not stop the
        // others from being tried.
        ok = WriteTextFile(plan.plot, svg, "the plot", err) && ok;
        if (ok) out << "plot written to " << plan.plot << "\n";
    }
    if (!plan.json.empty()) ok = WriteTextFile(plan.json, json, "the JSON figures", err) && ok;
    if (!plan.csv.empty()) ok = WriteTextFile(plan.csv, csv, "the CSV figures", err) && ok;
    return ok;
}

std::string Title(const ReportHeader& h) {
    return "blockpuzzle-sim " + h.mode + ": " + std::to_string(h.count) + " " + h.items + ", seed " +
           std::to_string(h.seed);
}

}  // namespace

bool WriteTextFile(const std::string& path, const std::string& text, const char* what, std::ostream& err) {
    // Binary mode keeps line ends as they are on every platform, and an existing file is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // A failed open or write leaves the stream in a failed state, and flushing brings out errors
    // still held back by buffering. One test therefore covers all three.
    if (!file.flush()) {
        err << "blockpuzzle-sim: cannot write " << what << " " << path << "\n";
        return false;
    }
    return true;
}

int RunComparison(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, const RemoteValues& b,
                  std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Sample> sa = run(a, error);
    if (!sa) {
        err << "blockpuzzle-sim: A: " << error << "\n";
        return kBadInput;
    }
    const std::optional<Sample> sb = run(b, error);
    if (!sb) {
        err << "blockpuzzle-sim: B: " << error << "\n";
        return kBadInput;
    }
    std::vector<ComparisonRow> rows;
    // Shown sees both samples together, so a metric that is zero in A but not in B still gets its
    // row.
    for (const Metric& m : Shown(plan, {&*sa, &*sb}))
        rows.push_back({m, Compare(m, *sa, *sb, true, plan.header.intervals)});
    PrintComparison(out, plan.header, rows);

    std::vector<Distribution> distributions;
    for (const auto& [column, label] : plan.distributions)
        distributions.push_back({label, sa->Column(column), sb->Column(column)});
    // The drawing is skipped when no plot is wanted. The JSON and CSV texts are built regardless,
    // and WriteOutputs drops those without a path.
    const std::string svg = plan.plot.empty() ? "" : RenderDistributions(Title(plan.header), distributions, "A: " + plan.header.configA,
                                                                      "B: " + plan.header.configB);
    const bool ok = WriteOutputs(plan, svg, ComparisonJson(plan.header, rows), ComparisonCsv(rows), out, err);
    return ok ? 0 : kBadInput;
}

int RunSweep(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, const SweepRequest& sweep,
             std::ostream& out, std::ostream& err) {
    std::vector<Sample> samples;
    for (const std::string& value : sweep.values) {
        // Starts from a fresh copy of A each time, so only the swept key differs between runs; a
        // value A already has for that key is replaced.
        RemoteValues values = a;
        values[sweep.key] = value;
        std::string error;
        std::optional<Sample> s = run(values, error);
        if (!s) {
            // One bad value ends the sweep, and the samples already gathered are discarded.
            err << "blockpuzzle-sim: " << sweep.key << "=" << value << ": " << error << "\n";
            return kBadInput;
        }
        samples.push_back(std::move(*s));
    }
    std::vector<const Sample*> all;
    // Pointers are taken only once the vector is complete, because growing it could move the
    // samples and leave them dangling.
    for (const Sample& s : samples) all.push_back(&s);

    SweepTable table{sweep.key, sweep.values, Shown(plan, all), {}};
    for (const Sample& s : samples) {
        std::vector<Estimate> row;
        for (const Metric& m : table.metrics) row.push_back(EstimateOf(m, s, plan.header.intervals));
        table.estimates.push_back(std::move(row));
    }
    PrintSweep(out, plan.header, table);

    std::vector<SweepLine> lines;
    // Turns the table around: it holds one row per swept value, while the plot needs one line per
    // metric. The points keep the order of sweep.values, which is also the order of sweep.numbers
    // on the x axis.
    for (size_t m = 0; m < table.metrics.size(); ++m) {
        SweepLine line{table.metrics[m].label, {}, {}, {}};
        for (const auto& row : table.estimates) {
            line.value.push_back(row[m].value);
            line.low.push_back(row[m].interval.low);
            line.high.push_back(row[m].interval.high);
        }
        lines.push_back(std::move(line));
    }
    const std::string svg =
        plan.plot.empty() ? "" : RenderSweep(Title(plan.header) + ", sweep of " + sweep.key, sweep.key, sweep.numbers, lines);
    const bool ok = WriteOutputs(plan, svg, SweepJson(plan.header, table), SweepCsv(table), out, err);
    return ok ? 0 : kBadInput;
}

int RunEstimates(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, std::ostream& out,
                 std::ostream& err) {
    std::string error;
    const std::optional<Sample> s = run(a, error);
    if (!s) {
        err << "blockpuzzle-sim: " << error << "\n";
        return kBadInput;
    }
    std::vector<EstimateRow> rows;
    for (const Metric& m : Shown(plan, {&*s})) rows.push_back({m, EstimateOf(m, *s, plan.header.intervals)});
    PrintEstimates(out, plan.header, rows);
    std::vector<Distribution> distributions;
    // The empty second column makes the plot draw one series, without a legend.
    for (const auto& [column, label] : plan.distributions) distributions.push_back({label, s->Column(column), {}});
    const std::string svg = plan.plot.empty() ? "" : RenderDistributions(Title(plan.header), distributions, "", "");
    const bool ok = WriteOutputs(plan, svg, EstimatesJson(plan.header, rows), EstimatesCsv(rows), out, err);
    return ok ? 0 : kBadInput;
}

}  // namespace sim
