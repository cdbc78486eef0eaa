/*
 * Captures what is written to stderr while an engine::StderrToLog lives and checks that it arrives
 * as prefixed log lines, none at Warning level. The inode behind the descriptor, read before and
 * after the scope, shows that stderr is put back.
 */
#include "engine/platform/sdlmixer/StderrToLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"

namespace {

ino_t stderrFile() {
  struct stat info {};
  fstat(STDERR_FILENO, &info);
  return info.st_ino;
}

TEST(StderrToLog, WhatLibrariesPrintBecomesDebugLinesAndStderrComesBack) {
  const ino_t before = stderrFile();
  engine::LogCapture capture;
  {
    engine::StderrToLog quiet("Audio (alsa)");
    // Both the C library's stream and the bare descriptor, as C libraries use either.
    std::fprintf(stderr, "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n");
    const char raw[] = "ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown PCM default\n\n";
    ASSERT_GT(write(STDERR_FILENO, raw, sizeof raw - 1), 0);
  }
  EXPECT_EQ(stderrFile(), before);
  // The second write ended in two newlines, yet only two lines arrive: the empty one is dropped.
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{
                "Audio (alsa): ALSA lib confmisc.c:855:(parse_card) cannot find card '0'",
                "Audio (alsa): ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown PCM default"}));
  EXPECT_TRUE(capture.lines(engine::LogLevel::Warning).empty());
}

}  // namespace
