#include "sim/tuning_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/json/json_value.h"

namespace sim {
namespace {

using json::JsonValue;

std::string Signed(double v, int decimals) { return (v >= 0 ? "+" : "") + FormatValue(v, decimals); }

std::string Pad(const std::string& text, size_t width, bool right) {
    // Counted in characters, not bytes, so "±" lines up.
    size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    // A text as wide as its column or wider still keeps a space from the next.
    const std::string fill(chars < width ? width - chars : 1, ' ');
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

// Numbers in JSON: finite, else null.
JsonValue Number(double v) { return std::isfinite(v) ? JsonValue::Number(v) : JsonValue(); }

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

// The interval's members of a row.
void SetInterval(JsonValue& o, const Interval& interval) {
    o.Set("low", Number(interval.low));
    o.Set("high", Number(interval.high));
    o.Set("method", JsonValue::String(interval.method));
}

JsonValue MetricRow(const Metric& metric) {
    JsonValue o = JsonValue::Object();
    o.Set("metric", JsonValue::String(metric.key));
    o.Set("label", JsonValue::String(metric.label));
    return o;
}

// The header with a "rows" list of one object per row.
template <typename Row, typename Fill>
std::string RowsJson(JsonValue root, const std::vector<Row>& rows, Fill fill) {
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
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string CsvNumber(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

}  // namespace

void PrintComparison(std::ostream& out, const ReportHeader& header, const std::vector<ComparisonRow>& rows) {
    PrintHeader(out, header);
    size_t labels = 30;
    for (const ComparisonRow& r : rows) labels = std::max(labels, r.metric.label.size() + 2);
    out << Pad("", labels, false) << Pad("A", 12, true) << Pad("B", 12, true) << Pad("B - A", 12, true) << "   "
        << Pad("95 % interval", 26, false) << Pad("method", 18, false) << "verdict\n";
    for (const ComparisonRow& r : rows) {
        const int d = r.metric.decimals;
        const Comparison& c = r.comparison;
        out << Pad(r.metric.label, labels, false) << Pad(FormatValue(c.a, d), 12, true) << Pad(FormatValue(c.b, d), 12, true)
            << Pad(Signed(c.difference, d), 12, true) << "   "
            << Pad("[" + Signed(c.interval.low, d) + ", " + Signed(c.interval.high, d) + "]", 26, false)
            << Pad(c.interval.method, 18, false) << c.verdict << "\n";
    }
}

void PrintSweep(std::ostream& out, const ReportHeader& header, const SweepTable& table) {
    PrintHeader(out, header);
    out << "  each cell: value ± half the 95 % interval\n";
    std::vector<size_t> widths;
    out << Pad(table.key, 16, false);
    for (const Metric& m : table.metrics) {
        widths.push_back(std::max<size_t>(m.label.size(), 16) + 3);
        out << Pad(m.label, widths.back(), true);
    }
    out << "\n";
    for (size_t v = 0; v < table.values.size(); ++v) {
        out << Pad(table.values[v], 16, false);
        for (size_t m = 0; m < table.metrics.size(); ++m) {
            const Estimate& e = table.estimates[v][m];
            const int d = table.metrics[m].decimals;
            out << Pad(FormatValue(e.value, d) + " ± " + FormatValue(e.interval.HalfWidth(), d), widths[m], true);
        }
        out << "\n";
    }
}

void PrintEstimates(std::ostream& out, const ReportHeader& header, const std::vector<EstimateRow>& rows) {
    PrintHeader(out, header);
    size_t labels = 30;
    for (const EstimateRow& r : rows) labels = std::max(labels, r.metric.label.size() + 2);
    out << Pad("", labels, false) << Pad("value", 12, true) << "   " << Pad("95 % interval", 26, false) << "method\n";
    for (const EstimateRow& r : rows) {
        const int d = r.metric.decimals;
        out << Pad(r.metric.label, labels, false) << Pad(FormatValue(r.estimate.value, d), 12, true) << "   "
            << Pad("[" + FormatValue(r.estimate.interval.low, d) + ", " + FormatValue(r.estimate.interval.high, d) + "]",
                   26, false)
            << r.estimate.interval.method << "\n";
    }
}

std::string ComparisonJson(const ReportHeader& header, const std::vector<ComparisonRow>& rows) {
    return RowsJson(HeaderJson(header), rows, [](JsonValue& o, const ComparisonRow& r) {
        o.Set("a", Number(r.comparison.a));
        o.Set("b", Number(r.comparison.b));
        o.Set("difference", Number(r.comparison.difference));
        SetInterval(o, r.comparison.interval);
        o.Set("verdict", JsonValue::String(r.comparison.verdict));
    });
}

std::string ComparisonCsv(const std::vector<ComparisonRow>& rows) {
    std::string csv = "metric,label,a,b,difference,low,high,method,verdict\n";
    for (const ComparisonRow& r : rows) {
        const Comparison& c = r.comparison;
        csv += Field(r.metric.key) + "," + Field(r.metric.label) + "," + CsvNumber(c.a) + "," + CsvNumber(c.b) + "," +
               CsvNumber(c.difference) + "," + CsvNumber(c.interval.low) + "," + CsvNumber(c.interval.high) + "," +
               Field(c.interval.method) + "," + Field(c.verdict) + "\n";
    }
    return csv;
}

std::string SweepJson(const ReportHeader& header, const SweepTable& table) {
    JsonValue root = HeaderJson(header);
    root.Set("key", JsonValue::String(table.key));
    JsonValue list = JsonValue::Array();
    for (size_t v = 0; v < table.values.size(); ++v) {
        JsonValue row = JsonValue::Object();
        row.Set("value", JsonValue::String(table.values[v]));
        for (size_t m = 0; m < table.metrics.size(); ++m) {
            const Estimate& e = table.estimates[v][m];
            JsonValue o = JsonValue::Object();
            o.Set("value", Number(e.value));
            SetInterval(o, e.interval);
            row.Set(table.metrics[m].key, o);
        }
        list.Push(row);
    }
    root.Set("rows", list);
    return root.Dump() + "\n";
}

std::string SweepCsv(const SweepTable& table) {
    std::string csv = Field(table.key) + ",metric,value,low,high,method\n";
    for (size_t v = 0; v < table.values.size(); ++v) {
        for (size_t m = 0; m < table.metrics.size(); ++m) {
            const Estimate& e = table.estimates[v][m];
            csv += Field(table.values[v]) + "," + Field(table.metrics[m].key) + "," + CsvNumber(e.value) + "," +
                   CsvNumber(e.interval.low) + "," + CsvNumber(e.interval.high) + "," + Field(e.interval.method) + "\n";
        }
    }
    return csv;
}

std::string EstimatesJson(const ReportHeader& header, const std::vector<EstimateRow>& rows) {
    return RowsJson(HeaderJson(header), rows, [](JsonValue& o, const EstimateRow& r) {
        o.Set("value", Number(r.estimate.value));
        SetInterval(o, r.estimate.interval);
    });
}

std::string EstimatesCsv(const std::vector<EstimateRow>& rows) {
    std::string csv = "metric,label,value,low,high,method\n";
    for (const EstimateRow& r : rows) {
        csv += Field(r.metric.key) + "," + Field(r.metric.label) + "," + CsvNumber(r.estimate.value) + "," +
               CsvNumber(r.estimate.interval.low) + "," + CsvNumber(r.estimate.interval.high) + "," +
               Field(r.estimate.interval.method) + "\n";
    }
    return csv;
}

}  // namespace sim
