#include "app/windowed.h"

#include <iostream>

namespace app {


int RunWindowed(const CliOptions&) {
    std::cerr << "blockpuzzle: this build has no window; run it with --headless\n";
    return 2;
}
bool WriteScreenshot(const std::string&) {
    std::cerr << "blockpuzzle: this build cannot render screenshots\n";
    return false;
}


}  // namespace app
