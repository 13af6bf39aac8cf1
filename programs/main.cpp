/*
 * Hands the process arguments to app::AppMain and returns its exit status.
 */
#include "app/desktop/app_main.h"

int main(int argc, char** argv) { return app::AppMain(argc, argv); }
