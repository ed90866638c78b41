// Linked into every program, test and library of a sanitizer build: the sanitizers read these
// options at start-up, before the ones in ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS, so that
// a test, a program it starts, and a program run by hand all run alike.

extern "C" {

const char* __asan_default_options() { return "detect_stack_use_after_return=1:strict_init_order=1"; }

// Leaks that live inside other projects' libraries are listed in the suppression file.
const char* __lsan_default_options() { return "suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
