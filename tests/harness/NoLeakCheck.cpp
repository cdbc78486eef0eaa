// Linked into the suites that drive Mesa's software renderer: its worker
// threads make the leak checker's tracer crash at exit now and then, and its
// drivers keep allocations past the end, so those suites' sanitizer builds run
// without the leak check (address and undefined-behaviour checks stay on). Set
// here rather than in the tests' environment so that every way a case is
// registered (each context it runs on) gets it.

extern "C" const char* __asan_default_options() {
  return "detect_leaks=0:abort_on_error=1";
}
