// Sanitizer settings built into every test binary, so a test fails the same
// way from CTest and from a shell.

extern "C" {

// The fast unwinder: the slow one deadlocks llvmpipe's shader compiler. The
// test main keeps Mesa's driver loaded so that leak stacks still name it.
//
// intercept_tls_get_addr=0: g++ 12's runtime, watching __tls_get_addr, takes
// a dynamic TLS block that glibc happens to get from the heap at 16 bytes
// past a page for an older glibc's block behind a header, reads that
// "header" out of the heap chunk's own and records a range such as
// {0x1279, 0x1800001102}; the leak check at exit then scans it and its
// tracer dies of SIGSEGV ("Tracer caught signal 11: addr=0x1280"), failing
// a sound program at random. Without the interception the leak check still
// reaches every block through glibc's own table of them, which it scans
// with each thread's static TLS.
const char* __asan_default_options() { return "detect_leaks=1:intercept_tls_get_addr=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Allocations that system libraries keep until the process ends.
const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libSDL2\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n"
           "leak:_dl_init\n"
           "leak:_dl_open\n";
}

}
