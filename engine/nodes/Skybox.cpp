#include "engine/nodes/Skybox.h"

#include "engine/resources/TextureCache.h"
#include "engine/scene/DrawContext.h"

namespace engine {

RefPtr<Skybox> Skybox::create(const std::array<std::string, 6>& faceFiles) {
  std::array<RefPtr<Texture2D>, 6> faces;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    // Decoded whole, the faces would wait in memory from the scene's making to
    // the first frame the sky shows (6 MB for the run's); the renderer packs
    // them into fewer channels from their bands instead.
    faces[i] =
        TextureCache::getInstance().addImage(faceFiles[i], TextureCache::Decoding::WhereUploaded);
    if (!faces[i]) return nullptr;
  }
  return RefPtr<Skybox>::adopt(new Skybox(std::move(faces)));
}

void Skybox::draw(DrawContext& context) {
  SkyboxDraw sky;
  for (std::size_t i = 0; i < faces_.size(); ++i) sky.faces[i] = faces_[i].get();
  const Color3B c = getFrameColor();
  sky.tint = {c.r, c.g, c.b, getFrameOpacity()};
  if (coverSource_) sky.cover = coverSource_();
  context.pass().addSkybox(sky);
}

}  // namespace engine
