// Mesa's GL driver keeps one-time allocations in its globals and is unloaded when SDL's video
// shuts down, so the leak checker finds them orphaned at exit. They are reached only through
// SDL, so leaks with SDL on their stack are not ours; finding SDL on a stack that passes through
// Mesa (built without frame pointers) needs the slow unwinder.

extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
