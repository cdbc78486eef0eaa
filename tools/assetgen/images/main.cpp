// Makes the pictures: the sky faces and the sprite atlas with its property list.
//   image_assets <asset dir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/Image.h"
#include "images/Atlas.h"
#include "images/Frames.h"
#include "images/Skybox.h"
#include "media/MediaCatalog.h"
#include "media/Text.h"

namespace {

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (file) return true;
  std::fprintf(stderr, "image_assets: cannot write %s\n", path.c_str());
  return false;
}

bool makeSky(const std::string& folder) {
  bool ok = true;
  for (const auto& face : assetgen::images::paintSky(512)) ok = assetgen::writePng(face.image, folder + face.name) && ok;
  return ok;
}

bool makeAtlas(const std::string& folder) {
  const auto atlas = assetgen::images::buildAtlas(assetgen::images::paintFrames(), assetgen::media::kAtlasTexture);
  return atlas && assetgen::writePng(atlas->texture, folder + assetgen::media::kAtlasTexture) &&
         writeText(folder + assetgen::media::kAtlasFile, atlas->propertyList);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: image_assets <asset dir>\n");
    return 2;
  }
  if (!assetgen::media::facesAvailable()) return 2;
  const std::string folder = std::string(argv[1]) + "/" + assetgen::media::kImagesFolder + "/";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  bool skyOk = false;
  std::thread sky([&] { skyOk = makeSky(folder); });
  const bool atlasOk = makeAtlas(folder);
  sky.join();
  if (!skyOk || !atlasOk) return 1;
  std::printf("images: %zu sky faces, atlas %s\n", assetgen::media::skyboxImages().size(),
              assetgen::media::kAtlasFile);
  return 0;
}
