/*
 * Turns the text of a sweep into a key with parallel lists of value texts and numbers, and places
 * a baseline among them. ParseSweep splits at the first equals sign, then either computes the
 * values of a three-part range or keeps the texts of a comma list as typed. SetBaseline works on a
 * request already parsed and rebuilds the numbers when it inserts, so both lists stay equally
 * long.
 */
#include "sim/sweep_request.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sim {
namespace {

constexpr size_t kMostValues = 200;

// from_chars must use up the whole text, so "3x" fails; "inf" and "nan" do parse and are turned
// away by isfinite.
std::optional<double> Number(const std::string& text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(by, from);
        // Without a further separator `at` is npos, and npos - from still reaches past the end, so
        // substr takes the rest.
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// Whole numbers print without a point, so an integer key takes them.
std::string Text(double v) {
    char buffer[64];
    // Without this branch %.10g would print 123456789012 in exponent form; below 9e15 a double
    // still holds whole numbers exactly.
    if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 9e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::round(v));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.10g", v);
    }
    return buffer;
}

}  // namespace

std::optional<SweepRequest> ParseSweep(const std::string& text, std::string& error) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) {
        error = "--sweep needs KEY=V1,V2,... or KEY=FROM:TO:STEP, not \"" + text + "\"";
        return std::nullopt;
    }
    SweepRequest sweep;
    sweep.key = text.substr(0, eq);
    const std::string rest = text.substr(eq + 1);
    const std::vector<std::string> range = Split(rest, ':');
    if (range.size() == 3) {
        const auto from = Number(range[0]), to = Number(range[1]), step = Number(range[2]);
        if (!from || !to || !step || *step <= 0 || *to < *from) {
            error = "--sweep " + sweep.key + ": FROM:TO:STEP needs numbers with FROM <= TO and STEP > 0, not \"" +
                    rest + "\"";
            return std::nullopt;
        }
        // Tested as a double, before the cast to a count, so a tiny step cannot overflow it;
        // 0:199:1 passes with 200 values, 0:200:1 does not.
        if ((*to - *from) / *step >= kMostValues) {
            error = "--sweep " + sweep.key + ": \"" + rest + "\" gives more than 200 values";
            return std::nullopt;
        }
        // Counted in steps, so rounding never adds or drops the last value.
        const auto count = static_cast<int64_t>(std::floor((*to - *from) / *step + 1e-9)) + 1;
        // 0:0.3:0.1 divides to just under 3, which the 1e-9 lifts to a count of 4. Multiplying
        // from FROM keeps rounding errors from adding up.
        for (int64_t i = 0; i < count; ++i) {
            const double v = *from + static_cast<double>(i) * *step;
            sweep.values.push_back(Text(v));
            sweep.numbers.push_back(v);
        }
        return sweep;
    }
    if (range.size() != 1) {
        error = "--sweep " + sweep.key + ": a range is FROM:TO:STEP, not \"" + rest + "\"";
        return std::nullopt;
    }
    sweep.values = Split(rest, ',');
    if (sweep.values.size() > kMostValues) {
        error = "--sweep " + sweep.key + ": more than 200 values";
        return std::nullopt;
    }
    bool numeric = true;
    for (const std::string& v : sweep.values) {
        if (v.empty()) {
            error = "--sweep " + sweep.key + ": an empty value in \"" + rest + "\"";
            return std::nullopt;
        }
        numeric = numeric && Number(v).has_value();
    }
    // One text that is not a number turns the axis to positions: 1,2,x is drawn at 0, 1, 2.
    for (size_t i = 0; i < sweep.values.size(); ++i)
        sweep.numbers.push_back(numeric ? *Number(sweep.values[i]) : static_cast<double>(i));
    return sweep;
}

void SetBaseline(SweepRequest& sweep, const std::string& value) {
    // Compared as text: "1.0" does not match "1" and is inserted beside it.
    for (size_t i = 0; i < sweep.values.size(); ++i) {
        if (sweep.values[i] == value) {
            sweep.baseline = i;
            return;
        }
    }
    bool numeric = Number(value).has_value();
    for (const std::string& v : sweep.values) numeric = numeric && Number(v).has_value();
    size_t at = 0;
    if (numeric) {
        while (at < sweep.numbers.size() && sweep.numbers[at] < *Number(value)) ++at;
    }
    sweep.values.insert(sweep.values.begin() + static_cast<std::ptrdiff_t>(at), value);
    // Rebuilt in full, since a baseline that is not a number switches a numeric list to positions.
    sweep.numbers.clear();
    for (size_t i = 0; i < sweep.values.size(); ++i)
        sweep.numbers.push_back(numeric ? *Number(sweep.values[i]) : static_cast<double>(i));
    sweep.baseline = at;
}

}  // namespace sim
