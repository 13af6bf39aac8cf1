/*
 * Carries out a tuning run in one of three forms: A against B, a sweep of one key, or a single
 * configuration. Each form plays its configurations through the supplied runner, keeps the metrics
 * that Shown lets through, computes its rows and prints the table, and only then builds the texts
 * of the files the plan names. WriteOutputs comes last, so a file that cannot be written costs the
 * exit status but not the printed table. Comparisons are adjusted together before anything reads
 * them, and the pointers to samples stay good because the played vector lives until the function
 * returns.
 */
#include "sim/tuning_modes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "sim/tuning_plots.h"

namespace sim {
namespace {

constexpr int kBadInput = 2;

// An empty column counts as all zero, so a sample without items does not bring a hidden metric
// back.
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
        // A metric that is not hidden when zero starts as true, and the || then skips reading its
        // columns. One nonzero value in one sample is enough to show the metric for all of them,
        // which keeps the rows of a sweep equally long.
        bool any = !m.hiddenWhenZero;
        for (const Sample* s : samples) any = any || !AllZero(s->Column(m.column));
        if (any) shown.push_back(m);
    }
    return shown;
}

// The files' texts, made only for the files the plan names (the per-item
// table of a large run alone takes tens of milliseconds).
struct Outputs {
    std::string svg, json, csv, items;
};

bool WriteOutputs(const TuningPlan& plan, const Outputs& o, std::ostream& out, std::ostream& err) {
    bool ok = true;
    if (!plan.plot.empty()) {
        // The write stands left of && so that it is tried even after an earlier file failed; one
        // failure still makes the result false.
        ok = WriteTextFile(plan.plot, o.svg, "the plot", err) && ok;
        if (ok) out << "plot written to " << plan.plot << "\n";
    }
    if (!plan.json.empty()) ok = WriteTextFile(plan.json, o.json, "the JSON figures", err) && ok;
    if (!plan.csv.empty()) ok = WriteTextFile(plan.csv, o.csv, "the CSV figures", err) && ok;
    if (!plan.itemsCsv.empty()) ok = WriteTextFile(plan.itemsCsv, o.items, "the per-item CSV", err) && ok;
    return ok;
}

std::string Title(const ReportHeader& h) {
    return "blockpuzzle-sim " + h.mode + ": " + std::to_string(h.count) + " " + h.items + ", seed " +
           std::to_string(h.seed);
}

double Sd(const std::vector<double>& values) {
    // The sum is divided by n - 1, so a single value would divide by zero. For 2, 4, 6 the squares
    // add up to 8, 8 / 2 is 4, and the result is 2.
    if (values.size() < 2) return 0;
    const double mean = Mean(values);
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

// Expects rows that went through AdjustRows, since Significant is read here. Difference and
// interval ends are divided by the same value of A, so dot and bar fit one axis; a missing percent
// or interval stays empty, and DrawEffects says so beside the row's name.
std::vector<EffectRow> Effects(const std::vector<ComparisonRow>& rows) {
    std::vector<EffectRow> effects;
    for (const ComparisonRow& r : rows) {
        const Comparison& c = r.comparison;
        EffectRow e{r.metric.label, {}, {}, {}, c.Significant()};
        e.percent = RelativePercent(c.difference, c.a);
        if (c.interval && e.percent) {
            e.low = RelativePercent(c.interval->low, c.a);
            e.high = RelativePercent(c.interval->high, c.a);
        }
        effects.push_back(std::move(e));
    }
    return effects;
}

// A panel per figure, but the figures that repeat one quantity share one,
// each in percent of its value at the baseline.
std::vector<SweepPanel> SweepPanels(const TuningPlan& plan, const SweepTable& table, const SweepRequest& sweep) {
    std::vector<SweepPanel> panels;
    SweepPanel together{plan.togetherTitle, "% of the value at " + sweep.key + " = " + sweep.values[sweep.baseline],
                        {}};
    size_t togetherAt = 0;
    for (size_t m = 0; m < table.metrics.size(); ++m) {
        SweepLine line{table.metrics[m].label, {}, {}, {}};
        // The position in `together` also picks the short name from togetherNames. When that list
        // is shorter, the metric's own label stays.
        const auto at = std::find(plan.together.begin(), plan.together.end(), table.metrics[m].key);
        const bool joined = at != plan.together.end();
        const auto name = static_cast<size_t>(at - plan.together.begin());
        if (joined && name < plan.togetherNames.size()) line.label = plan.togetherNames[name];
        // In percent of the baseline's value when drawn with others (alone
        // when that value is 0).
        const double base = table.estimates[sweep.baseline][m].value;
        const bool inPercent = joined && base != 0;
        // fabs keeps the sign and the order of low and high: with a baseline of -4 the scale is
        // 25, and an interval of -6 to -3 becomes -150 to -75.
        const double scale = inPercent ? 100 / std::fabs(base) : 1;
        for (const auto& row : table.estimates) {
            line.value.push_back(row[m].value * scale);
            // Without an interval both ends take the value itself, so the band closes onto the
            // line and the three lists stay equally long.
            line.low.push_back((row[m].interval ? row[m].interval->low : row[m].value) * scale);
            line.high.push_back((row[m].interval ? row[m].interval->high : row[m].value) * scale);
        }
        if (inPercent) {
            // The shared panel takes the place of the first figure that joins it. With metrics P,
            // J1, Q, J2, where J1 and J2 join, togetherAt is 1 and the order becomes P, shared, Q.
            if (together.lines.empty()) togetherAt = panels.size();
            together.lines.push_back(std::move(line));
        } else {
            // Braced initialisers run from left to right, so the label is copied before the line
            // is moved. The empty y label makes RenderSweep use the line's label.
            panels.push_back({line.label, "", {std::move(line)}});
        }
    }
    if (together.lines.size() > 1) {
        panels.insert(panels.begin() + static_cast<std::ptrdiff_t>(togetherAt), std::move(together));
    } else if (!together.lines.empty()) {
        // Alone, in percent of its baseline all the same.
        SweepLine& line = together.lines.front();
        panels.insert(panels.begin() + static_cast<std::ptrdiff_t>(togetherAt), {line.label, together.yLabel, {line}});
    }
    return panels;
}

}  // namespace

// The result points into plan.metrics, so it is good only while the plan lives and its metrics
// stay put. The loop gathers the keys of the mean metrics it passes, so when nothing matches the
// message can list every choice.
const Metric* PowerMetric(const TuningPlan& plan, const std::string& fallback, std::string& error) {
    const std::string key = plan.power && !plan.power->metric.empty() ? plan.power->metric : fallback;
    std::string means;
    for (const Metric& m : plan.metrics) {
        if (m.kind != Metric::Kind::Mean) continue;
        if (m.key == key) return &m;
        means += (means.empty() ? "" : ", ") + m.key;
    }
    error = "--power: \"" + key + "\" is not a mean figure of this run; take one of " + means;
    return nullptr;
}

void PrintPowerPlan(std::ostream& out, const TuningPlan& plan, const Sample& a, const Sample* b) {
    std::string error;
    // The error text is dropped here: a metric that PowerMetric cannot find prints no plan at all.
    // A caller that wants to report it has to call PowerMetric itself.
    const Metric* found = plan.power ? PowerMetric(plan, "", error) : nullptr;
    if (!found) return;
    const Metric& metric = *found;
    const double d = plan.power->difference;
    std::vector<double> values = a.Column(metric.column);
    if (b) {
        const std::vector<double>& vb = b->Column(metric.column);
        // Items pair by index, so both samples must hold them in the same seed order. A pair of 10
        // and 13 leaves 3, and the spread is then that of the differences.
        for (size_t i = 0; i < values.size() && i < vb.size(); ++i) values[i] = vb[i] - values[i];
    }
    const double sd = Sd(values);
    const std::string what = "a difference of " + FormatValue(d, metric.decimals) + " in the " + metric.label;
    const std::string unit = plan.itemName == "player" ? " players" : " games";
    const auto n = ItemsForPower(sd, d, b != nullptr);
    out << "power: ";
    if (!n) {
        out << "this pilot of " << values.size() << unit << " shows no spread in the " << metric.label
            << ", so it cannot plan for " << what << "\n";
        return;
    }
    out << "to find " << what << " with 80 % power at 5 % (two-sided t, one row alone), plan " << *n << unit
        << " per configuration\n       (" << (b ? "paired on seeds; the pilot's per-pair differences" : "unpaired; the pilot's values")
        << " have sd " << FormatValue(sd, metric.decimals + 1) << " over " << values.size() << unit
        << (b ? ")\n" : "; pairing A and B on seeds usually needs fewer: plan again from a --compare pilot)\n");
}


bool WriteTextFile(const std::string& path, const std::string& text, const char* what, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Text may still sit in the stream's buffer, so it is flushed before the test; a full disk
    // would otherwise show only in the destructor, where nobody looks. A file that could not be
    // opened fails here too.
    if (!file.flush()) {
        err << "blockpuzzle-sim: cannot write " << what << " " << path << "\n";
        return false;
    }
    return true;
}

int RunComparison(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, const RemoteValues& b,
                  std::ostream& out, std::ostream& err) {
    std::string error;
    size_t failed = 0;
    const std::optional<std::vector<Sample>> samples = run({a, b}, failed, error);
    if (!samples) {
        // `failed` indexes the list given to run, where A is 0 and B is 1.
        err << "blockpuzzle-sim: " << (failed == 0 ? "A" : "B") << ": " << error << "\n";
        return kBadInput;
    }
    const Sample* sa = &(*samples)[0];
    const Sample* sb = &(*samples)[1];
    std::vector<ComparisonRow> rows;
    for (const Metric& m : Shown(plan, {sa, sb}))
        rows.push_back({m, Compare(m, *sa, *sb, true, plan.header.intervals)});
    // Needs the complete list, as Holm's adjustment depends on how many rows there are; metrics
    // left out by Shown do not count. It comes before the printing so that table, files and plot
    // agree.
    AdjustRows(rows);
    PrintComparison(out, plan.header, rows);
    PrintPowerPlan(out, plan, *sa, sb);

    Outputs o;
    if (!plan.json.empty()) o.json = ComparisonJson(plan.header, rows);
    if (!plan.csv.empty()) o.csv = ComparisonCsv(rows);
    if (!plan.itemsCsv.empty()) o.items = ItemsCsv(plan.itemName, {{"A", sa}, {"B", sb}});
    if (!plan.plot.empty()) {
        std::vector<Distribution> distributions;
        for (const auto& [column, label] : plan.distributions)
            distributions.push_back({label, sa->Column(column), sb->Column(column)});
        o.svg = RenderDistributions(Title(plan.header), Effects(rows), distributions, "A: " + plan.header.configA,
                                    "B: " + plan.header.configB);
    }
    return WriteOutputs(plan, o, out, err) ? 0 : kBadInput;
}

int RunSweep(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, const SweepRequest& sweep,
             std::ostream& out, std::ostream& err) {
    std::vector<RemoteValues> swept;
    for (const std::string& value : sweep.values) {
        swept.push_back(a);
        // Replaces A's own value for the key if it has one, else adds it; the other keys stay as
        // in A.
        swept.back()[sweep.key] = value;
    }
    std::string error;
    size_t failed = 0;
    std::optional<std::vector<Sample>> played = run(swept, failed, error);
    if (!played) {
        // `swept` was filled in the order of sweep.values, so the failed index names the value.
        err << "blockpuzzle-sim: " << sweep.key << "=" << sweep.values[failed] << ": " << error << "\n";
        return kBadInput;
    }
    // `all`, `base` and `configs` refer to elements of this vector, so it must not grow or be
    // moved from after this.
    const std::vector<Sample> samples = std::move(*played);
    std::vector<const Sample*> all;
    for (const Sample& s : samples) all.push_back(&s);

    SweepTable table{sweep.key, sweep.values, Shown(plan, all), {}, sweep.baseline, {}};
    const Sample& base = samples[sweep.baseline];
    for (size_t v = 0; v < samples.size(); ++v) {
        std::vector<Estimate> row;
        std::vector<Comparison> differences;
        for (const Metric& m : table.metrics) {
            row.push_back(EstimateOf(m, samples[v], plan.header.intervals));
            // The baseline is not compared with itself, so its list of differences stays empty but
            // is still stored. With three values and baseline 1 the lists hold m, 0 and m entries
            // for m metrics, and index v means the same value throughout the table.
            if (v != sweep.baseline) differences.push_back(Compare(m, base, samples[v], true, plan.header.intervals));
        }
        table.estimates.push_back(std::move(row));
        table.differences.push_back(std::move(differences));
    }
    AdjustRows(table);
    PrintSweep(out, plan.header, table);

    std::vector<std::pair<std::string, const Sample*>> configs;
    for (size_t v = 0; v < samples.size(); ++v) configs.push_back({sweep.key + "=" + sweep.values[v], &samples[v]});
    Outputs o;
    if (!plan.json.empty()) o.json = SweepJson(plan.header, table);
    if (!plan.csv.empty()) o.csv = SweepCsv(table);
    if (!plan.itemsCsv.empty()) o.items = ItemsCsv(plan.itemName, configs);
    if (!plan.plot.empty())
        o.svg = RenderSweep(Title(plan.header) + ", sweep of " + sweep.key, sweep.key, sweep.numbers,
                            SweepPanels(plan, table, sweep));
    return WriteOutputs(plan, o, out, err) ? 0 : kBadInput;
}

int RunEstimates(const TuningPlan& plan, const ConfigRunner& run, const RemoteValues& a, std::ostream& out,
                 std::ostream& err) {
    std::string error;
    size_t failed = 0;
    const std::optional<std::vector<Sample>> played = run({a}, failed, error);
    if (!played) {
        err << "blockpuzzle-sim: " << error << "\n";
        return kBadInput;
    }
    const Sample* s = &played->front();
    std::vector<EstimateRow> rows;
    for (const Metric& m : Shown(plan, {s})) rows.push_back({m, EstimateOf(m, *s, plan.header.intervals)});
    PrintEstimates(out, plan.header, rows);
    PrintPowerPlan(out, plan, *s, nullptr);
    Outputs o;
    if (!plan.json.empty()) o.json = EstimatesJson(plan.header, rows);
    if (!plan.csv.empty()) o.csv = EstimatesCsv(rows);
    if (!plan.itemsCsv.empty()) o.items = ItemsCsv(plan.itemName, {{"A", s}});
    if (!plan.plot.empty()) {
        std::vector<Distribution> distributions;
        // The empty second side makes RenderDistributions draw one series and no legend.
        for (const auto& [column, label] : plan.distributions) distributions.push_back({label, s->Column(column), {}});
        o.svg = RenderDistributions(Title(plan.header), {}, distributions, "", "");
    }
    return WriteOutputs(plan, o, out, err) ? 0 : kBadInput;
}

}  // namespace sim
