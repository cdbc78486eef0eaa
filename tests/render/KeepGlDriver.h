#pragma once
// Keeps Mesa's software driver loaded for the life of the test process. The
// driver holds allocations in its globals; when SDL shuts video down the driver
// is unloaded and the leak checker reports them as lost, from a module it can
// no longer name. Pinned, they stay reachable and the leak checker stays on for
// everything else.

#include <dlfcn.h>

namespace rendertest {

inline void keepGlDriverLoaded() {
  static void* const pinned =
      dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
  (void)pinned;  // missing elsewhere: nothing to pin, nothing reported
}

}  // namespace rendertest
