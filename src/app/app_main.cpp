#include "app/app_main.h"

#include <cstdio>
#include <cstring>

namespace app {

int AppMain(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: blockpuzzle [--headless] [--data-dir DIR] [--seed N]\n");
            return 0;
        }
    }
    std::printf("blockpuzzle: scenes are not built yet\n");
    return 0;
}

}  // namespace app
