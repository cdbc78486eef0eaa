/*
 * Counts the fragments drawn between begin and end with an OpenGL query, or gives no value where
 * the context lacks that query.
 */
#include "engine/platform/gl/GlFragmentCounter.h"

namespace engine::gl {
namespace {

bool supported(GlFragmentCounter::Kind kind) {
  if (!epoxy_is_desktop_gl()) return false;
  if (kind == GlFragmentCounter::Kind::PassedDepth) return true;
  // Version 4.6 reads as 46; at 4.5 the extension is required.
  return epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
}

}  // namespace

GlFragmentCounter::GlFragmentCounter(Kind kind)
    : target_(kind == Kind::Rasterised ? GL_FRAGMENT_SHADER_INVOCATIONS : GL_SAMPLES_PASSED) {
  // An unsupported kind generates no query, and the other methods do nothing when query_ is zero.
  if (supported(kind)) glGenQueries(1, &query_);
}

GlFragmentCounter::~GlFragmentCounter() {
  if (query_ != 0) glDeleteQueries(1, &query_);
}

void GlFragmentCounter::begin() {
  if (query_ != 0) glBeginQuery(target_, query_);
}

std::optional<std::uint64_t> GlFragmentCounter::end() {
  if (query_ == 0) return std::nullopt;
  glEndQuery(target_);
  GLuint64 fragments = 0;
  // Asking for the result waits until the GPU has finished the counted drawing, so this can stall
  // the caller.
  glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &fragments);
  return fragments;
}

}  // namespace engine::gl
