/*
 * Turns a vertex and a fragment source into one linked program owned by a GlProgram. Each stage is
 * compiled behind the version header for the current context, then both are linked, and the new
 * program replaces the held one only on success. An id of 0 means there is no program.
 */
#include "engine/platform/gl/GlProgram.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace engine::gl {
namespace {

GLuint compile(std::string_view name, GLenum stage, std::string_view source) {
  // The version directive has to come first in the text. The joined string also supplies the
  // terminator that glShaderSource relies on when given no lengths.
  const std::string text =
      std::string(glslVersionHeader(!epoxy_is_desktop_gl(), stage)) + std::string(source);
  const char* pointer = text.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &pointer, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char message[1024] = {};
  glGetShaderInfoLog(shader, sizeof message, nullptr, message);
  logWarning("GlProgram: %.*s %s shader does not compile: %s", static_cast<int>(name.size()),
             name.data(), stage == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

const char* glslVersionHeader(bool openGlEs, GLenum stage) {
  if (!openGlEs) return "#version 330 core\n";
  return stage == GL_FRAGMENT_SHADER ? "#version 300 es\nprecision mediump float;\n"
                                     : "#version 300 es\n";
}

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // The program held before passes to `other` and is deleted with it.
  std::swap(id_, other.id_);
  return *this;
}

bool GlProgram::build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource) {
  GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
  // Compiled even when the vertex stage failed, so one build logs the errors of both.
  GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char message[1024] = {};
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    logWarning("GlProgram: %.*s does not link: %s", static_cast<int>(name.size()), name.data(),
               message);
    glDeleteProgram(program);
    return false;
  }
  // Reached only after a good link, so a failed rebuild leaves the earlier program usable.
  if (id_ != 0) glDeleteProgram(id_);
  id_ = program;
  return true;
}

}  // namespace engine::gl
