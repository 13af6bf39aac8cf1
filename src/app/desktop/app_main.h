#pragma once

namespace app {
// Parses the command line and runs the game windowed or headless.
int AppMain(int argc, char** argv);
}
