// Every program's sources build for both renderers the game ships on: OpenGL
// 3.3 core here (the desktop driver compiles and links them) and OpenGL ES
// 3.00 on the phone, checked by the reference compiler (glslangValidator),
// since no ES driver runs on this machine.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GlTestSupport.h"
#include "engine/platform/gl/GlShaders.h"

namespace rendertest {
namespace {

using namespace engine;

class ShaderProfilesTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    folder_ =
        std::filesystem::temp_directory_path() / ("shader-profiles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    GlTest::TearDown();
  }

  // The reference compiler's verdict on `source` as OpenGL ES 3.00; its
  // messages go to the test's output.
  bool validatesAsEs(const std::string& name, const char* stage, const char* source) {
    const auto path = folder_ / (name + "." + stage);
    const GLenum glStage = std::string(stage) == "frag" ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER;
    std::ofstream(path) << gl::glslVersionHeader(true, glStage) << source;
    const std::string command = "glslangValidator " + path.string();
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::filesystem::path folder_;
};

TEST_F(ShaderProfilesTest, EveryProgramBuildsOnTheContextAndValidatesAsOpenGlEs300) {
  ASSERT_FALSE(gl::programSources().empty());
  for (const gl::ProgramSources& sources : gl::programSources()) {
    SCOPED_TRACE(sources.name);
    gl::GlProgram current;
    EXPECT_TRUE(current.build(sources.name, sources.vertex, sources.fragment));
    EXPECT_TRUE(validatesAsEs(sources.name, "vert", sources.vertex));
    EXPECT_TRUE(validatesAsEs(sources.name, "frag", sources.fragment));
  }
}

// The check tells the profiles apart: the desktop accepts an integer where a
// float is meant, ES does not; a plain syntax error fails both.
TEST_F(ShaderProfilesTest, TheEsCheckRejectsWhatOnlyTheDesktopAccepts) {
  constexpr const char* kVertex = "void main() { gl_Position = vec4(0.0); }\n";
  struct Case {
    const char* name;
    const char* fragment;
    bool desktop;
    bool es;
  };
  const Case cases[] = {
      {"plain", "out vec4 c;\nvoid main() { c = vec4(1.0); }\n", true, true},
      {"implicit", "out vec4 c;\nvoid main() { float x = 1; c = vec4(x); }\n", true, false},
      {"broken", "out vec4 c;\nvoid main() { c = vec4(1.0) }\n", false, false},
  };
  // On an OpenGL ES context the driver's own compiler must agree with the
  // reference one.
  const bool desktopContext = epoxy_is_desktop_gl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gl::GlProgram current;
    EXPECT_EQ(current.build(c.name, kVertex, c.fragment), desktopContext ? c.desktop : c.es);
    EXPECT_EQ(validatesAsEs(c.name, "frag", c.fragment), c.es);
  }
}

}  // namespace
}  // namespace rendertest
