#include "sim/svg_plot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace sim {
namespace {

constexpr int kBins = 40;
constexpr double kPanelWidth = 440, kPanelHeight = 300, kMargin = 50;

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// One histogram panel with its left edge at x0.
void Histogram(std::string& svg, double x0, const std::vector<int64_t>& values, const std::string& label,
               const char* colour) {
    const int64_t most = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    const double binWidth = std::max<double>(1.0, static_cast<double>(most + 1) / kBins);
    std::vector<int64_t> bins(kBins, 0);
    for (int64_t v : values) bins[std::min<size_t>(static_cast<size_t>(static_cast<double>(v) / binWidth), kBins - 1)]++;
    const int64_t tallest = std::max<int64_t>(1, *std::max_element(bins.begin(), bins.end()));

    const double left = x0 + kMargin, bottom = kMargin + kPanelHeight, barWidth = kPanelWidth / kBins;
    svg += "<g>\n";
    for (int b = 0; b < kBins; ++b) {
        const double h = kPanelHeight * static_cast<double>(bins[b]) / static_cast<double>(tallest);
        svg += "<rect x=\"" + Number(left + b * barWidth) + "\" y=\"" + Number(bottom - h) + "\" width=\"" +
               Number(barWidth - 1) + "\" height=\"" + Number(h) + "\" fill=\"" + colour + "\"/>\n";
    }
    svg += "<line x1=\"" + Number(left) + "\" y1=\"" + Number(bottom) + "\" x2=\"" + Number(left + kPanelWidth) +
           "\" y2=\"" + Number(bottom) + "\" stroke=\"black\"/>\n";
    svg += "<line x1=\"" + Number(left) + "\" y1=\"" + Number(bottom) + "\" x2=\"" + Number(left) + "\" y2=\"" +
           Number(kMargin) + "\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + Number(left + kPanelWidth / 2) + "\" y=\"" + Number(bottom + 38) +
           "\" text-anchor=\"middle\">" + Escaped(label) + "</text>\n";
    svg += "<text x=\"" + Number(left) + "\" y=\"" + Number(bottom + 16) + "\" text-anchor=\"middle\">0</text>\n";
    svg += "<text x=\"" + Number(left + kPanelWidth) + "\" y=\"" + Number(bottom + 16) +
           "\" text-anchor=\"middle\">" + std::to_string(most) + "</text>\n";
    svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(kMargin + 4) + "\" text-anchor=\"end\">" +
           std::to_string(tallest) + "</text>\n";
    svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(bottom) + "\" text-anchor=\"end\">0</text>\n";
    svg += "</g>\n";
}

}  // namespace

std::string RenderPlot(const std::vector<GameRecord>& records, const std::string& title) {
    std::vector<int64_t> scores, moves;
    for (const GameRecord& r : records) {
        scores.push_back(r.score);
        moves.push_back(r.moves);
    }
    const double width = 2 * (kPanelWidth + 2 * kMargin), height = kPanelHeight + 2 * kMargin + 30;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
           "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Number(width / 2) + "\" y=\"24\" text-anchor=\"middle\" font-size=\"15\">" +
           Escaped(title) + "</text>\n";
    Histogram(svg, 0, scores, "final score (games per bin)", "#3b7dd8");
    Histogram(svg, kPanelWidth + 2 * kMargin, moves, "drops per game (games per bin)", "#d8823b");
    svg += "</svg>\n";
    return svg;
}

}  // namespace sim
