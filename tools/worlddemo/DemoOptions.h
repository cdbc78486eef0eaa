#pragma once
// The demonstration's command line: its own options, then the desktop
// platform's (--headless --frames N --screenshot FILE --size WxH).
//   [--character N] [--seed S] [platform options]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/RunOptions.h"

struct DemoOptions {
  int character = 1;
  std::uint64_t seed = 1;
  engine::sdl::RunOptions run;
};

// `arguments` without the program name; nothing, and `error` says why, when
// they are wrong.
std::optional<DemoOptions> parseDemoOptions(const std::vector<std::string>& arguments,
                                            std::string& error);

const char* demoUsage();
