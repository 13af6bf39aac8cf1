/*
 * Turns finished estimates and comparisons into text tables, JSON and CSV; apart from AdjustRows,
 * which hands the comparisons on for Holm's adjustment, nothing here changes a figure. AdjustRows
 * has to run before the printers and writers, since they read the adjusted p, significance and
 * verdict from each comparison. The tables share a header, padded columns and text for intervals
 * and p values, while JSON and CSV build on helpers that turn a missing or non-finite number into
 * null or an empty cell. The only state is what the caller passes in.
 */
#include "sim/tuning_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/json/json_value.h"

namespace sim {
namespace {

using json::JsonValue;

// Zero counts as positive and gets a "+"; a negative value gets only what FormatValue writes. NaN
// fails the comparison, so it gets no plus either.
std::string Signed(double v, int decimals) { return (v >= 0 ? "+" : "") + FormatValue(v, decimals); }

std::string Pad(const std::string& text, size_t width, bool right) {
    // Counted in characters, not bytes, so "−" and the like line up.
    size_t chars = 0;
    // In UTF-8 each byte after the first of a character has the bit form 10xxxxxx, so only bytes
    // of another form are counted: "−" takes three bytes and adds 1.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    // A text as wide as its column or wider still keeps a space from the next.
    const std::string fill(chars < width ? width - chars : 1, ' ');
    // With `right` the fill goes in front, which aligns figures at their right edge. An overlong
    // text is never cut: it pushes the rest of its line to the right.
    return right ? fill + text : text + fill;
}

void PrintHeader(std::ostream& out, const ReportHeader& h) {
    out << "blockpuzzle-sim " << h.mode << ": " << h.count << " " << h.items << " per configuration, seed " << h.seed
        << "\n";
    if (!h.configA.empty()) out << "  A: " << h.configA << "\n";
    if (!h.configB.empty()) out << "  B: " << h.configB << "\n";
    out << "  95 % intervals: means by t (of the differences of pairs that share a seed: \"paired t\"), medians,\n"
           "  percentiles and ratios by a percentile bootstrap of "
        << h.intervals.resamples << " draws seeded " << h.intervals.seed
        << " (pairs drawn together: \"paired bootstrap\")\n";
}

// The Holm line of a table header: how many tests share the 5 %.
void PrintHolm(std::ostream& out, int family, const char* what) {
    // With no test there is no adjusted p to explain, so the line about the asterisk is replaced
    // by one that sends the reader to the reasons in the rows.
    if (family == 0) {
        out << "  no " << what << " with a test, so no verdicts (each says why)\n";
        return;
    }
    out << "  Holm's adjustment across the " << family << " " << what
        << " with a test: \"Holm p\" is each one's adjusted p, and * marks those that\n"
           "  stay significant at 5 % for the run as a whole\n";
}

// A NaN p marks a comparison without a test. The count reads the raw p, so it does not depend on
// the adjusted values.
int FamilyOf(const std::vector<const Comparison*>& rows) {
    int family = 0;
    for (const Comparison* c : rows) family += !std::isnan(c->p);
    return family;
}

// `sign` is on for differences, where the direction matters, and off for plain levels: the same
// bounds read [+0.5, +1.2] or [0.5, 1.2].
std::string IntervalText(const std::optional<Interval>& interval, int decimals, bool sign) {
    if (!interval) return "none";
    auto f = [&](double v) { return sign ? Signed(v, decimals) : FormatValue(v, decimals); };
    return "[" + f(interval->low) + ", " + f(interval->high) + "]";
}

std::string PercentText(const Comparison& c) {
    const auto percent = RelativePercent(c.difference, c.a);
    return percent ? Signed(*percent, 1) + " %" : "-";
}

// The mark takes two characters with or without the asterisk, so p values of one length end alike.
// An adjusted p of 0.00004 would round to 0.0000 with four decimals and is written as <0.0001;
// 0.0312 is written in full.
std::string HolmText(const Comparison& c) {
    if (std::isnan(c.adjustedP)) return "-";
    char buffer[32];
    if (c.adjustedP < 1e-4) {
        std::snprintf(buffer, sizeof buffer, "<0.0001");
    } else {
        std::snprintf(buffer, sizeof buffer, "%.4f", c.adjustedP);
    }
    return std::string(buffer) + (c.Significant() ? " *" : "  ");
}

// Numbers in JSON: finite, else null.
JsonValue Number(double v) { return std::isfinite(v) ? JsonValue::Number(v) : JsonValue(); }

// Seeds are written as strings because many JSON readers hold numbers as doubles, which are exact
// for integers only up to 2^53, while a seed may use all 64 bits. The members "a" and "b" are left
// out, not null, when the configuration is empty.
JsonValue HeaderJson(const ReportHeader& h) {
    JsonValue o = JsonValue::Object();
    o.Set("mode", JsonValue::String(h.mode));
    o.Set("items", JsonValue::String(h.items));
    o.Set("count", JsonValue::Number(h.count));
    o.Set("seed", JsonValue::String(std::to_string(h.seed)));
    o.Set("confidence", JsonValue::Number(0.95));
    o.Set("bootstrap_resamples", JsonValue::Number(static_cast<int64_t>(h.intervals.resamples)));
    o.Set("bootstrap_seed", JsonValue::String(std::to_string(h.intervals.seed)));
    if (!h.configA.empty()) o.Set("a", JsonValue::String(h.configA));
    if (!h.configB.empty()) o.Set("b", JsonValue::String(h.configB));
    return o;
}

// The interval's members of a row: null bounds and the reason when none.
void SetInterval(JsonValue& o, const std::optional<Interval>& interval, const std::string& note) {
    // "low", "high" and "method" are present in either case, so a reader can rely on the keys;
    // "no_interval" appears only together with the nulls.
    o.Set("low", interval ? Number(interval->low) : JsonValue());
    o.Set("high", interval ? Number(interval->high) : JsonValue());
    o.Set("method", interval ? JsonValue::String(interval->method) : JsonValue());
    if (!interval) o.Set("no_interval", JsonValue::String(note));
}

// A comparison's members beyond its interval.
void SetTest(JsonValue& o, const Comparison& c) {
    o.Set("difference", Number(c.difference));
    SetInterval(o, c.interval, c.note);
    const auto percent = RelativePercent(c.difference, c.a);
    o.Set("percent_of_a", percent ? Number(*percent) : JsonValue());
    // The bounds are divided by the same A as the difference, so A counts as a fixed scale and its
    // own uncertainty is not in the percentages. With A = 200, a difference of 10 and bounds 4 and
    // 16 give 5 % and 2 % to 8 %. Without an interval, or where RelativePercent gives none, the
    // members are null.
    const auto low = c.interval ? RelativePercent(c.interval->low, c.a) : std::nullopt;
    const auto high = c.interval ? RelativePercent(c.interval->high, c.a) : std::nullopt;
    o.Set("low_percent_of_a", low ? Number(*low) : JsonValue());
    o.Set("high_percent_of_a", high ? Number(*high) : JsonValue());
    o.Set("pairs", JsonValue::Number(c.pairs));
    // NaN, the sign of a comparison without a test, becomes null here and in the adjusted p below.
    o.Set("p", Number(c.p));
    o.Set("holm_p", Number(c.adjustedP));
    o.Set("holm_family", JsonValue::Number(static_cast<int64_t>(c.family)));
    o.Set("significant", JsonValue::Bool(c.Significant()));
}

// The metric and how it is computed from the items' columns, so a
// notebook can redo it from --games-csv.
JsonValue MetricRow(const Metric& metric) {
    JsonValue o = JsonValue::Object();
    o.Set("metric", JsonValue::String(metric.key));
    o.Set("label", JsonValue::String(metric.label));
    // Indexed by the numeric value of Metric::Kind, so the names must stay in the order of its
    // enumerators, and a new kind needs its entry here or the lookup reads past the end.
    static constexpr const char* kKinds[] = {"mean", "percentile", "ratio"};
    o.Set("kind", JsonValue::String(kKinds[static_cast<int>(metric.kind)]));
    o.Set("column", JsonValue::String(metric.column));
    if (metric.kind == Metric::Kind::Ratio) o.Set("denominator", JsonValue::String(metric.denominator));
    if (metric.kind == Metric::Kind::Percentile) o.Set("percentile", JsonValue::Number(metric.percentile));
    return o;
}

// The header with a "rows" list of one object per row.
template <typename Row, typename Fill>
std::string RowsJson(JsonValue root, const std::vector<Row>& rows, Fill fill) {
    // Row may be any type with a `metric` member. The metric's members are set first, then `fill`
    // adds the figures, so `fill` should use other keys than MetricRow does.
    JsonValue list = JsonValue::Array();
    for (const Row& r : rows) {
        JsonValue o = MetricRow(r.metric);
        fill(o, r);
        list.Push(o);
    }
    root.Set("rows", list);
    return root.Dump() + "\n";
}

// CSV text field: quoted when it holds a comma, quote or line break.
std::string Field(const std::string& text) {
    // Plain text passes unchanged. Otherwise the whole field is wrapped in quotes and each inner
    // quote doubled: 5" wide, red becomes "5"" wide, red".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// NaN and infinity become an empty cell, which keeps the column numeric for readers. Ten
// significant digits are kept, so 1/3 is written as 0.3333333333 and does not read back as the
// exact double.
std::string CsvNumber(double v) {
    if (!std::isfinite(v)) return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

std::string CsvInterval(const std::optional<Interval>& interval) {
    // Two commas make three empty cells, for low, high and method, so the cells after them stay in
    // their columns.
    if (!interval) return ",,";
    return CsvNumber(interval->low) + "," + CsvNumber(interval->high) + "," + Field(interval->method);
}

// The CSV members of a comparison after its metric and values.
std::string CsvTest(const Comparison& c) {
    // Writes eight cells in the order of kCsvTestColumns. A column added or moved in one must
    // change in the other, and also in the row of empty cells that SweepCsv writes for the
    // baseline.
    const auto percent = RelativePercent(c.difference, c.a);
    return CsvNumber(c.difference) + "," + (percent ? CsvNumber(*percent) : "") + "," + CsvInterval(c.interval) +
           "," + CsvNumber(c.p) + "," + CsvNumber(c.adjustedP) + "," + (c.Significant() ? "1" : "0");
}

constexpr const char* kCsvTestColumns = "difference,percent_of_a,low,high,method,p,holm_p,significant";

}  // namespace

// Builds two parallel lists, where entry i of one belongs to entry i of the other. The pointers
// lead into `rows` itself, so the adjustment reaches the caller's comparisons, and `rows` must not
// grow or shrink while they are in use.
void AdjustRows(std::vector<ComparisonRow>& rows) {
    std::vector<const Metric*> metrics;
    std::vector<Comparison*> comparisons;
    for (ComparisonRow& r : rows) {
        metrics.push_back(&r.metric);
        comparisons.push_back(&r.comparison);
    }
    AdjustAcrossRows(metrics, comparisons);
}

// All differences of the sweep form one family, not one per value or per metric. With 4 values and
// 3 metrics the baseline's empty row adds nothing and the other three rows add 9 comparisons. A
// metric's pointer is repeated for each value compared.
void AdjustRows(SweepTable& table) {
    std::vector<const Metric*> metrics;
    std::vector<Comparison*> comparisons;
    for (auto& row : table.differences) {
        for (size_t m = 0; m < row.size() && m < table.metrics.size(); ++m) {
            metrics.push_back(&table.metrics[m]);
            comparisons.push_back(&row[m]);
        }
    }
    AdjustAcrossRows(metrics, comparisons);
}

void PrintComparison(std::ostream& out, const ReportHeader& header, const std::vector<ComparisonRow>& rows) {
    PrintHeader(out, header);
    std::vector<const Comparison*> all;
    for (const ComparisonRow& r : rows) all.push_back(&r.comparison);
    PrintHolm(out, FamilyOf(all), "rows");
    out << "  \"% of A\": B - A in percent of A's value\n";
    size_t labels = 30;
    // Labels are measured in bytes here but padded by characters in Pad, so a label with
    // multi-byte characters can only make the column wider than needed. A 35-byte label gives a
    // width of 37.
    for (const ComparisonRow& r : rows) labels = std::max(labels, r.metric.label.size() + 2);
    // These widths repeat those of the row loop below and must change with them. The last column
    // is unpadded because nothing follows it.
    out << Pad("", labels, false) << Pad("A", 12, true) << Pad("B", 12, true) << Pad("B - A", 12, true)
        << Pad("% of A", 10, true) << "   " << Pad("95 % interval", 26, false) << Pad("method", 18, false)
        << Pad("Holm p", 11, false) << "verdict\n";
    for (const ComparisonRow& r : rows) {
        // Each metric brings its own number of decimals, used alike for both values, the
        // difference and the interval.
        const int d = r.metric.decimals;
        const Comparison& c = r.comparison;
        out << Pad(r.metric.label, labels, false) << Pad(FormatValue(c.a, d), 12, true)
            << Pad(FormatValue(c.b, d), 12, true) << Pad(Signed(c.difference, d), 12, true)
            << Pad(PercentText(c), 10, true) << "   " << Pad(IntervalText(c.interval, d, true), 26, false)
            << Pad(c.interval ? c.interval->method : "-", 18, false) << Pad(HolmText(c), 11, false) << c.verdict
            << "\n";
    }
}

void PrintSweep(std::ostream& out, const ReportHeader& header, const SweepTable& table) {
    PrintHeader(out, header);
    out << "  levels: each cell is that value's figure with its own 95 % interval, from its games alone\n"
           "  (unpaired: the interval says how well the level is known, not whether it differs from another)\n";
    std::vector<size_t> widths;
    out << Pad(table.key, 16, false);
    for (const Metric& m : table.metrics) {
        // Room for a value with its interval, plus a gap of three: a 10-byte label still gets 27.
        // A cell that needs more spills over with one space before it.
        widths.push_back(std::max<size_t>(m.label.size(), 24) + 3);
        out << Pad(m.label, widths.back(), true);
    }
    out << "\n";
    for (size_t v = 0; v < table.values.size(); ++v) {
        out << Pad(table.values[v], 16, false);
        for (size_t m = 0; m < table.metrics.size(); ++m) {
            // Indexed without a check, so `estimates` needs a row for each value and in it an
            // entry for each metric.
            const Estimate& e = table.estimates[v][m];
            const int d = table.metrics[m].decimals;
            out << Pad(FormatValue(e.value, d) + " " + IntervalText(e.interval, d, false), widths[m], true);
        }
        out << "\n";
    }
    // A single value is its own baseline and has nothing to be compared with. The return also
    // keeps an empty table from reaching the baseline lookup below.
    if (table.values.size() < 2) return;

    std::vector<const Comparison*> all;
    // The addresses point into the table's own rows, which outlive this list.
    for (const auto& row : table.differences)
        for (const Comparison& c : row) all.push_back(&c);
    const std::string base = table.key + " = " + table.values[table.baseline];
    out << "\ndifferences from the baseline " << base
        << ", paired: each value's games against the baseline's on the same seeds\n";
    PrintHolm(out, FamilyOf(all), "differences");
    size_t labels = 30;
    for (const Metric& m : table.metrics) labels = std::max(labels, m.label.size() + 2);
    out << Pad(table.key, 16, false) << Pad("", labels, false) << Pad("baseline", 12, true) << Pad("value", 12, true)
        << Pad("difference", 12, true) << Pad("% of base", 11, true) << "   " << Pad("95 % interval", 26, false)
        << Pad("method", 18, false) << "Holm p\n";
    for (size_t v = 0; v < table.values.size(); ++v) {
        // Runs over the row's own size, so the baseline's empty row prints nothing. `differences`
        // still needs one entry per value, empty or not.
        for (size_t m = 0; m < table.differences[v].size(); ++m) {
            const Comparison& c = table.differences[v][m];
            const int d = table.metrics[m].decimals;
            // The swept value stands only on the first line of its group; the lines below leave
            // that column blank.
            out << Pad(m == 0 ? table.values[v] : "", 16, false) << Pad(table.metrics[m].label, labels, false)
                << Pad(FormatValue(c.a, d), 12, true) << Pad(FormatValue(c.b, d), 12, true)
                << Pad(Signed(c.difference, d), 12, true) << Pad(PercentText(c), 11, true) << "   "
                << Pad(IntervalText(c.interval, d, true), 26, false)
                << Pad(c.interval ? c.interval->method : "-", 18, false) << HolmText(c)
                << (c.interval ? "" : "   (" + c.note + ")") << "\n";
        }
    }
    // The highest of several noisy estimates tends to overstate its true value, and Holm's
    // adjustment bounds false positives without removing that bias. Seeds that played no part in
    // the choice give an estimate free of it.
    out << "  picking the best-looking of these " << table.values.size()
        << " values favours its luck on these seeds: confirm it with its own\n"
           "  --compare against the baseline on fresh seeds (another --seed) before acting on it\n";
}

void PrintEstimates(std::ostream& out, const ReportHeader& header, const std::vector<EstimateRow>& rows) {
    PrintHeader(out, header);
    size_t labels = 30;
    for (const EstimateRow& r : rows) labels = std::max(labels, r.metric.label.size() + 2);
    out << Pad("", labels, false) << Pad("value", 12, true) << "   " << Pad("95 % interval", 26, false) << "method\n";
    for (const EstimateRow& r : rows) {
        const int d = r.metric.decimals;
        const Estimate& e = r.estimate;
        // Without an interval the reason takes the place of the method, the last and unpadded
        // column, so its length disturbs nothing.
        out << Pad(r.metric.label, labels, false) << Pad(FormatValue(e.value, d), 12, true) << "   "
            << Pad(IntervalText(e.interval, d, false), 26, false)
            << (e.interval ? e.interval->method : "no interval: " + e.note) << "\n";
    }
}

std::string ComparisonJson(const ReportHeader& header, const std::vector<ComparisonRow>& rows) {
    return RowsJson(HeaderJson(header), rows, [](JsonValue& o, const ComparisonRow& r) {
        o.Set("a", Number(r.comparison.a));
        o.Set("b", Number(r.comparison.b));
        SetTest(o, r.comparison);
        o.Set("verdict", JsonValue::String(r.comparison.verdict));
    });
}

std::string ComparisonCsv(const std::vector<ComparisonRow>& rows) {
    std::string csv = std::string("metric,label,a,b,") + kCsvTestColumns + ",verdict\n";
    for (const ComparisonRow& r : rows) {
        const Comparison& c = r.comparison;
        csv += Field(r.metric.key) + "," + Field(r.metric.label) + "," + CsvNumber(c.a) + "," + CsvNumber(c.b) + "," +
               CsvTest(c) + "," + Field(c.verdict) + "\n";
    }
    return csv;
}

// Does not use RowsJson, because a row here stands for a swept value and holds one object per
// metric. The metric's label and kind are not written, only its key.
std::string SweepJson(const ReportHeader& header, const SweepTable& table) {
    JsonValue root = HeaderJson(header);
    root.Set("key", JsonValue::String(table.key));
    // An empty table has no value to name as the baseline, so the member is left out and "rows" is
    // an empty list.
    if (!table.values.empty()) root.Set("baseline", JsonValue::String(table.values[table.baseline]));
    JsonValue list = JsonValue::Array();
    for (size_t v = 0; v < table.values.size(); ++v) {
        JsonValue row = JsonValue::Object();
        row.Set("value", JsonValue::String(table.values[v]));
        for (size_t m = 0; m < table.metrics.size(); ++m) {
            const Estimate& e = table.estimates[v][m];
            JsonValue o = JsonValue::Object();
            o.Set("value", Number(e.value));
            SetInterval(o, e.interval, e.note);
            // The baseline's empty row fails this test, so its metrics carry no "from_baseline"
            // member.
            if (m < table.differences[v].size()) {
                JsonValue d = JsonValue::Object();
                SetTest(d, table.differences[v][m]);
                o.Set("from_baseline", d);
            }
            // Metric keys share this object with "value", so they must differ from it and from one
            // another.
            row.Set(table.metrics[m].key, o);
        }
        list.Push(row);
    }
    root.Set("rows", list);
    return root.Dump() + "\n";
}

std::string SweepCsv(const SweepTable& table) {
    // Levels and differences in one long table: the difference columns are
    // empty on the baseline's rows.
    std::string csv = Field(table.key) + ",metric,value,level_low,level_high,level_method,baseline," +
                      kCsvTestColumns + "\n";
    for (size_t v = 0; v < table.values.size(); ++v) {
        for (size_t m = 0; m < table.metrics.size(); ++m) {
            const Estimate& e = table.estimates[v][m];
            // The interval of the level comes first, under the level_ columns; the plain low, high
            // and method further on belong to the difference.
            csv += Field(table.values[v]) + "," + Field(table.metrics[m].key) + "," + CsvNumber(e.value) + "," +
                   CsvInterval(e.interval) + "," + (v == table.baseline ? "1" : "0") + ",";
            // Seven commas make the eight empty cells that match kCsvTestColumns, so the
            // baseline's lines have as many cells as the others.
            csv += m < table.differences[v].size() ? CsvTest(table.differences[v][m]) : ",,,,,,,";
            csv += "\n";
        }
    }
    return csv;
}

std::string EstimatesJson(const ReportHeader& header, const std::vector<EstimateRow>& rows) {
    return RowsJson(HeaderJson(header), rows, [](JsonValue& o, const EstimateRow& r) {
        o.Set("value", Number(r.estimate.value));
        SetInterval(o, r.estimate.interval, r.estimate.note);
    });
}

// The reason for a missing interval is not in the CSV, only three empty cells; EstimatesJson
// carries it as "no_interval".
std::string EstimatesCsv(const std::vector<EstimateRow>& rows) {
    std::string csv = "metric,label,value,low,high,method\n";
    for (const EstimateRow& r : rows) {
        csv += Field(r.metric.key) + "," + Field(r.metric.label) + "," + CsvNumber(r.estimate.value) + "," +
               CsvInterval(r.estimate.interval) + "\n";
    }
    return csv;
}

// The header takes its column names from the first configuration, while each line follows its own
// sample's columns. All samples therefore need the same columns in the same order, or figures land
// under the wrong name. The sample pointers are followed without a check and must not be null.
std::string ItemsCsv(const std::string& itemName, const std::vector<std::pair<std::string, const Sample*>>& configs) {
    if (configs.empty()) return {};
    std::string csv = "config," + Field(itemName);
    for (const auto& [name, column] : configs.front().second->columns) csv += "," + Field(name);
    csv += "\n";
    for (const auto& [config, sample] : configs) {
        // The index starts again at 0 for each configuration, so a line is identified by
        // configuration and index together. A column shorter than the sample leaves empty cells at
        // its end, which keeps the later columns in place.
        for (int64_t i = 0; i < sample->size; ++i) {
            csv += Field(config) + "," + std::to_string(i);
            for (const auto& [name, column] : sample->columns)
                csv += "," + (static_cast<size_t>(i) < column.size() ? CsvNumber(column[static_cast<size_t>(i)]) : "");
            csv += "\n";
        }
    }
    return csv;
}

}  // namespace sim
