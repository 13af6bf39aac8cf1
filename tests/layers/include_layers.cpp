/*
 * Finds includes that break the layering of a source tree. ScanIncludes walks the files and yields
 * pairs of file and target; Check maps both ends to units with UnitOf, looks each crossing up in
 * the table, and then searches the table itself for cycles. Check works on plain data, so it can
 * be fed made-up includes without any files.
 */
#include "include_layers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace layers {

// "platform/engine/time.h" gives "platform/engine", "game/grid_controller.cpp" gives "game", and
// "platform/x.h", with no second folder, gives "platform".
std::string UnitOf(const std::string& path) {
    const size_t first = path.find('/');
    // A bare file name has the empty unit, so including one from a file in a folder is a fault
    // unless that folder's row lists the empty unit.
    if (first == std::string::npos) return "";
    const std::string top = path.substr(0, first);
    if (top == "platform" || top == "sdk" || (top == "game" && path.rfind("game/rules/", 0) == 0)) {
        const size_t second = path.find('/', first + 1);
        if (second == std::string::npos) return top;
        return path.substr(0, second);
    }
    return top;
}

std::vector<std::string> Check(const std::vector<Include>& includes, const Table& allowed,
                               const std::set<Edge>& knownCycles) {
    std::vector<std::string> faults;
    // Holds only crossings the table allows, so a known exception must stand in the table too and
    // be crossed by some include, or it is reported as stale.
    std::set<Edge> used;
    for (const Include& inc : includes) {
        const std::string from = UnitOf(inc.file), to = UnitOf(inc.target);
        if (from == to) continue;
        const auto row = allowed.find(from);
        if (row == allowed.end()) {
            faults.push_back(inc.file + ": folder " + from + " is not in the layer table");
            continue;
        }
        if (!row->second.count(to)) {
            faults.push_back(inc.file + " includes " + inc.target + ": " + from + " may not depend on " + to);
            continue;
        }
        used.insert({from, to});
    }
    for (const Edge& e : knownCycles)
        if (!used.count(e)) faults.push_back("known cycle edge " + e.first + " -> " + e.second + " is no longer used");

    // Depth-first search over the allowed edges without the known exceptions.
    std::map<std::string, int> mark;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    // A std::function, because the search has to call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        mark[unit] = 1;
        path.push_back(unit);
        const auto row = allowed.find(unit);
        if (row != allowed.end()) {
            for (const std::string& next : row->second) {
                if (knownCycles.count({unit, next})) continue;
                // A unit still on the path closes a cycle, printed from its first appearance: low,
                // mid, low gives "low -> mid -> low". Finished units are skipped, so two units
                // sharing a dependency are no cycle.
                if (mark[next] == 1) {
                    std::string cycle;
                    for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
                    faults.push_back("layer cycle: " + cycle + next);
                } else if (mark[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        mark[unit] = 2;
    };
    for (const auto& [unit, deps] : allowed)
        if (mark[unit] == 0) visit(unit);
    return faults;
}

namespace {

// The target of a line `#include "x"`, or empty (angle includes, other lines).
std::string QuotedInclude(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    // 7 is the length of "include". Blanks may stand around the '#' and before the quote; a line
    // starting with "//" has already been turned away.
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return "";
    const size_t end = line.find('"', i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

}  // namespace

// The order of the result follows the directory walk, which the standard leaves open. A missing
// srcDir throws.
std::vector<Include> ScanIncludes(const std::string& srcDir) {
    namespace fs = std::filesystem;
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(srcDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        // The generic form has forward slashes on every platform, which UnitOf splits on.
        const std::string rel = fs::relative(entry.path(), srcDir).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::string target = QuotedInclude(line);
            if (!target.empty()) out.push_back({rel, std::move(target)});
        }
    }
    return out;
}

}  // namespace layers
