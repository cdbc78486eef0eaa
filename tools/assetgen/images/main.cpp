// Makes the pictures: the sky faces, the sprite atlas and the English names'
// atlas with their property lists, and the window's icon.
//   image_assets <asset dir>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/Files.h"
#include "common/Image.h"
#include "images/Atlas.h"
#include "images/Frames.h"
#include "images/Skybox.h"
#include "media/MediaCatalog.h"
#include "media/Output.h"
#include "media/Text.h"

namespace {

// Paints the seven sky faces at 512 pixels a side and writes each under its own name.
bool makeSky(const std::string& folder) {
  bool ok = true;
  // The write stands left of `&& ok`, so one failed face still lets the later ones be written,
  // while the result stays false.
  for (const auto& face : assetgen::images::paintSky(512))
    ok = assetgen::writeTexture(face.image, folder + face.name) && ok;
  return ok;
}

// Takes the icon from the already painted frames, so it matches the atlas picture; the first frame
// of that name wins.
bool makeWindowIcon(const std::vector<assetgen::images::Frame>& frames, const std::string& folder) {
  for (const auto& frame : frames)
    if (frame.name == assetgen::media::kWindowIconFrame)
      return assetgen::writePng(frame.image, folder + assetgen::media::kWindowIcon);
  std::fprintf(stderr, "image_assets: no frame %s for the window icon\n",
               assetgen::media::kWindowIconFrame);
  return false;
}

bool writeAtlas(const std::vector<assetgen::images::Frame>& frames, const std::string& folder,
                const std::string& file, const std::string& texture) {
  // A failed build leaves both files unwritten, and a failed texture write skips the property
  // list.
  const auto atlas = assetgen::images::buildAtlas(frames, texture);
  return atlas && assetgen::writeTexture(atlas->texture, folder + texture) &&
         assetgen::writeFile(folder + file, atlas->propertyList, "image_assets");
}

bool makeAtlases(const std::string& folder) {
  // Kept in a variable because the window icon is cut from the same frames after both atlases.
  const auto frames = assetgen::images::paintFrames();
  return writeAtlas(frames, folder, assetgen::media::kAtlasFile, assetgen::media::kAtlasTexture) &&
         writeAtlas(assetgen::images::paintEnglishNameFrames(), folder,
                    assetgen::media::kEnglishNamesAtlasFile,
                    assetgen::media::kEnglishNamesAtlasTexture) &&
         makeWindowIcon(frames, folder);
}

}  // namespace

int main(int argc, char** argv) {
  const auto output =
      assetgen::media::outputFolder(argc, argv, "image_assets", assetgen::media::kImagesFolder);
  // Returns before the thread exists; leaving with it unjoined would terminate the program.
  if (!output || !assetgen::media::facesAvailable()) return 2;
  const std::string& folder = *output;
  bool skyOk = false;
  std::thread sky([&] { skyOk = makeSky(folder); });
  const bool atlasOk = makeAtlases(folder);
  // The thread writes `skyOk` and reads `folder` by reference, so the flag may be read only after
  // this join.
  sky.join();
  if (!skyOk || !atlasOk) return 1;
  std::printf("images: %zu sky faces, atlas %s\n", assetgen::media::skyboxImages().size(),
              assetgen::media::kAtlasFile);
  return 0;
}
