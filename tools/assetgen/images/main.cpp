// Makes the pictures: the sky faces and the sprite atlas with its property list.
//   image_assets <asset dir>

#include <cstdio>
#include <string>
#include <thread>

#include "common/Image.h"
#include "images/Atlas.h"
#include "images/Frames.h"
#include "images/Skybox.h"
#include "media/MediaCatalog.h"
#include "media/Output.h"
#include "media/Text.h"

namespace {

// Each face is written before the earlier result is consulted, so one failure does not keep the
// others from being saved.
bool makeSky(const std::string& folder) {
  bool ok = true;
  for (const auto& face : assetgen::images::paintSky(512))
    ok = assetgen::writePng(face.image, folder + face.name) && ok;
  return ok;
}

// Stops at the first failure: without an atlas nothing is written, and the property list follows
// only after its texture was saved.
bool makeAtlas(const std::string& folder) {
  const auto atlas =
      assetgen::images::buildAtlas(assetgen::images::paintFrames(), assetgen::media::kAtlasTexture);
  return atlas && assetgen::writePng(atlas->texture, folder + assetgen::media::kAtlasTexture) &&
         assetgen::media::writeFile(folder + assetgen::media::kAtlasFile, atlas->propertyList,
                                    "image_assets");
}

}  // namespace

int main(int argc, char** argv) {
  const auto output =
      assetgen::media::outputFolder(argc, argv, "image_assets", assetgen::media::kImagesFolder);
  if (!output || !assetgen::media::facesAvailable()) return 2;
  const std::string& folder = *output;
  bool skyOk = false;
  // The sky is painted beside the atlas. `skyOk` belongs to the thread until join returns, so it
  // must not be read earlier.
  std::thread sky([&] { skyOk = makeSky(folder); });
  const bool atlasOk = makeAtlas(folder);
  // Joining comes before the early return, because destroying a thread that is still joinable ends
  // the program.
  sky.join();
  if (!skyOk || !atlasOk) return 1;
  std::printf("images: %zu sky faces, atlas %s\n", assetgen::media::skyboxImages().size(),
              assetgen::media::kAtlasFile);
  return 0;
}
