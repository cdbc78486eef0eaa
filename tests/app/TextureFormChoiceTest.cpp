#include "App/TextureFormChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Assets/TextureForms.h"
#include "engine/resources/BlockTexture.h"

namespace {

using engine::TextureForm;

// The group each kind of the game's pictures falls in, on the desktop and on a
// phone, with what the environment may put over the table.
TEST(TextureFormChoice, EachPictureTakesItsGroupsFormUnlessTheEnvironmentNamesAnother) {
  using AssetNames::Textures::formsOf;
  using AssetNames::Textures::Group;
  struct Case {
    const char* path;
    Group group;
  };
  const Case cases[] = {
      {"/x/assets/images/main_gameimage.png", Group::Atlas},
      {"images/names_en.png", Group::Atlas},
      {"/x/assets/fonts/result_score_font.png", Group::Fonts},
      {"/x/assets/images/skybox_negative_z.png", Group::Sky},
      {"/x/assets/images/skybox_select.png", Group::StageSky},
      {"/home/p/.local/share/tarmaquest/screenshot_best.jpg", Group::Photos},
      {"/x/assets/models/road_1_1_uv.png", Group::Scenery},
      {"/x/assets/models/signboard_uv.png", Group::Scenery},
      {"/x/assets/models/damage_effect_uv.png", Group::Scenery},
      {"/x/assets/models/car_5_2_uv.png", Group::Vehicles},
      {"/x/assets/models/cop_uv.png", Group::Vehicles},
      {"/x/assets/models/player_10_uv.png", Group::Vehicles},
      {"/x/assets/models/signboard_3_uv.png", Group::Vehicles},
      {"/x/assets/models/barricade_uv.png", Group::Vehicles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AssetNames::Textures::groupOf(c.path), c.group);
    const auto& row = formsOf(c.group);
    for (const bool phone : {false, true}) {
      const auto form = textureFormFor(c.path, phone, "");
      ASSERT_TRUE(form);
      EXPECT_EQ(static_cast<int>(*form), static_cast<int>(phone ? row.phone : row.desktop));
    }
    // Another group's override leaves it alone; its own (the last one named) wins.
    const std::string own = std::string(row.name) + "=rgba4444";
    const std::string other = row.group == Group::Atlas ? "fonts=rgb565" : "atlas=rgb565";
    EXPECT_EQ(textureFormFor(c.path, false, other + "," + row.name + "=rgb565," + own),
              TextureForm::Rgba4444);
    EXPECT_EQ(textureFormFor(c.path, true, other), textureFormFor(c.path, true, ""));
  }
  for (const char* wrong : {"scenery", "scenery=", "roads=rgb565", "scenery=rgb888", "=rgba8",
                            "scenery=rgb565,,atlas=rgba8"})
    EXPECT_FALSE(textureFormFor("models/road_1_1_uv.png", false, wrong)) << wrong;
}

// The generator writes exactly the block files the table's forms read: a
// group drawn from blocks on the desktop has S3TC beside each picture, one
// drawn from blocks on a phone ETC2, and no other has either.
TEST(TextureFormChoice, TheGeneratedPicturesHaveTheBlockFilesOfTheirGroupsForms) {
  using AssetNames::Textures::Form;
  namespace fs = std::filesystem;
  int pictures = 0;
  for (const char* folder : {"images", "fonts", "models"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(TARMAQUEST_ASSET_DIR) / folder)) {
      const std::string path = entry.path().string();
      if (entry.path().extension() != ".png" || entry.path().filename() == "window_icon.png")
        continue;
      SCOPED_TRACE(path);
      ++pictures;
      const auto& row = AssetNames::Textures::formsOf(AssetNames::Textures::groupOf(path));
      EXPECT_EQ(fs::exists(engine::blockFilePath(path, engine::BlockFamily::S3tc)),
                row.desktop == Form::Blocks);
      EXPECT_EQ(fs::exists(engine::blockFilePath(path, engine::BlockFamily::Etc2)),
                row.phone == Form::Blocks);
    }
  }
  EXPECT_GT(pictures, 50);
}

}  // namespace
