// Linked into every program of the sanitizer build.

// A smaller quarantine keeps the tests from spending their time on fresh pages.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=48:malloc_context_size=12"; }

// The desktop bus library, which SDL loads for a real window, never frees its connection.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }
