// What the C++ runtime asks of a threaded system, for a module with one
// thread: thread_local objects are plain globals there, and the page never
// ends the module, so their destructors need not be kept.
extern "C" int __cxa_thread_atexit(void (*)(void*), void*, void*) { return 0; }
