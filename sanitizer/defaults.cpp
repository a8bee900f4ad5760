// Sanitizer builds only: the runtime options every program of the build
// starts with, whatever ASAN_OPTIONS a test or a shell gives (a key given
// there still wins).
//
// intercept_tls_get_addr=0: the runtime's __tls_get_addr hook (GCC 12's, and
// LLVM's up to 16) takes a thread-local block of a loaded library that
// happens to start 16 bytes into a page for a header of glibc 2.19 to 2.24,
// and records the two words before it as that block's place and size. Those
// words are the allocator's own, so at exit the leak check's tracer reads
// from nowhere and dies ("Tracer caught signal 11"): a rare, random red run,
// whatever the program did. glibc since 2.25 allocates such blocks with
// malloc, so the leak check finds them on the heap without the hook.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
