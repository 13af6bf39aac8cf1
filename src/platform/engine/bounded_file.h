#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Reads a whole file of outside data (a services file, a remote-config file,
// a script), never more than a bound, and says plainly what was wrong.
class BoundedFile {
public:
    struct Result {
        bool ok = false;
        std::string text;   // the contents when ok
        std::string error;  // otherwise why not: "no such file", "it is a folder, not a file", ...
        bool tooLarge = false;  // the reason was the bound
    };
    // `regularOnly` refuses FIFOs, devices and sockets, whose reading could
    // block the start or never end; without it they are read up to the bound.
    static Result Read(const std::string& path, size_t maxBytes, bool regularOnly = true);
};

}  // namespace engine
