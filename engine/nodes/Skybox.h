#pragma once
// The sky: six images on a cube around the camera, tinted by the node's colour.

#include <array>
#include <functional>
#include <string>

#include "engine/render/SkyCover.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Skybox : public Node {
 public:
  // Faces in the order +x, -x, +y, -y, +z, -z of the world's axes (z up).
  // Empty when an image cannot be loaded.
  static RefPtr<Skybox> create(const std::array<std::string, 6>& faceFiles);

  const std::array<RefPtr<Texture2D>, 6>& getFaces() const { return faces_; }
  // Asked at every draw for the floor the world's opaque work hides (unset:
  // none), so the sky is drawn only where it can show past it.
  void setCoverSource(std::function<SkyCover()> source) { coverSource_ = std::move(source); }
  void draw(DrawContext& context) override;

 protected:
  explicit Skybox(std::array<RefPtr<Texture2D>, 6> faces) : faces_(std::move(faces)) {}

 private:
  std::array<RefPtr<Texture2D>, 6> faces_;
  std::function<SkyCover()> coverSource_;
};

}  // namespace engine
