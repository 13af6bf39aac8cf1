#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace layers {

// The unit of a source path relative to src/: the top folder, except that
// each platform service, each SDK layer and game/rules are units of their own.
std::string UnitOf(const std::string& path);

// One quoted include of a file: "game/grid_controller.cpp" includes "play/x.h".
struct Include {
    std::string file;
    std::string target;
};

// Which units each unit may include (its own files always).
using Table = std::map<std::string, std::set<std::string>>;
using Edge = std::pair<std::string, std::string>;

// Everything wrong with these includes under this table: an include the
// table does not allow, a unit it does not know, a cycle among the allowed
// edges once the known exceptions are taken out, an exception no longer used.
std::vector<std::string> Check(const std::vector<Include>& includes, const Table& allowed,
                               const std::set<Edge>& knownCycles);

// Every quoted include of every .h and .cpp file under srcDir.
std::vector<Include> ScanIncludes(const std::string& srcDir);

}  // namespace layers
