// imgdiff ACTUAL REFERENCE [--diff FILE] [--tolerance N] [--fraction F]
// Exit 0 when the pictures match, 1 when they do not (the diff picture is
// written then), 2 for bad arguments or unreadable files.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ImageCompare.h"

namespace {

// Gives back the exit code for bad arguments and unreadable files, so main can report a problem
// and leave in one statement.
int usage(const char* message) {
  std::fprintf(stderr,
               "imgdiff: %s\nusage: imgdiff ACTUAL REFERENCE [--diff FILE] "
               "[--tolerance 0-255] [--fraction 0-1]\n",
               message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string paths[2];
  int pathCount = 0;
  std::string diffPath;
  imgdiff::Tolerance tolerance;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // An option that comes last has no value. It then matches none of the option branches and,
    // because it starts with "--", ends up as an unexpected argument.
    const bool hasValue = i + 1 < argc;
    char* end = nullptr;
    if (argument == "--diff" && hasValue) {
      diffPath = argv[++i];
    } else if (argument == "--tolerance" && hasValue) {
      tolerance.channelTolerance = static_cast<int>(std::strtol(argv[++i], &end, 10));
      // strtol leaves `end` at the first character it did not take, so "12px" stops at 'p' and is
      // refused instead of counting as 12.
      if (*end != '\0' || tolerance.channelTolerance < 0 || tolerance.channelTolerance > 255) {
        return usage("--tolerance needs a number from 0 to 255");
      }
    } else if (argument == "--fraction" && hasValue) {
      tolerance.maxDifferingFraction = std::strtod(argv[++i], &end);
      if (*end != '\0' || tolerance.maxDifferingFraction < 0 ||
          tolerance.maxDifferingFraction > 1) {
        return usage("--fraction needs a number from 0 to 1");
      }
    } else if (argument.rfind("--", 0) != 0 && pathCount < 2) {
      // The rfind call with position 0 tests only the start of the argument, so "a--b.png" still
      // counts as a path. A third path falls through to the error below.
      paths[pathCount++] = argument;
    } else {
      return usage(("unexpected argument '" + argument + "'").c_str());
    }
  }
  if (pathCount != 2) return usage("needs two pictures");
  const auto actual = imgdiff::loadPicture(paths[0]);
  const auto reference = imgdiff::loadPicture(paths[1]);
  if (!actual || !reference) {
    // When both pictures fail to load, the message names the first one.
    return usage(("cannot read " + (actual ? paths[1] : paths[0])).c_str());
  }
  const imgdiff::Comparison result = imgdiff::compare(*actual, *reference, tolerance);
  // Pictures of different sizes end here with exit code 1, and no diff picture is written even
  // when --diff was given.
  if (!result.sameSize) {
    std::printf("imgdiff: sizes differ (%dx%d against %dx%d)\n", actual->width, actual->height,
                reference->width, reference->height);
    return 1;
  }
  std::printf("imgdiff: %zu pixels differ, largest channel difference %d\n", result.differingPixels,
              result.largestChannelDifference);
  // The line printed above can report differing pixels and the exit code still be 0, as long as
  // they stay within the tolerated fraction.
  if (result.matches) return 0;
  if (!diffPath.empty() && !imgdiff::savePng(diffPath, result.diff)) {
    std::fprintf(stderr, "imgdiff: cannot write %s\n", diffPath.c_str());
    return 2;
  }
  return 1;
}
