/*
 * Decides a picture's form in two steps: its path gives a group and that group's table row, then
 * an override for the group, if there is one, replaces the row's form. installTextureForms()
 * checks the environment's overrides once, up front, and hands the texture cache choosers that
 * repeat the decision for each path they are given. A malformed override list is dropped whole,
 * not item by item.
 */
#include "App/TextureFormChoice.h"

#include <cstdlib>
#include <string>

#include "Assets/TextureForms.h"
#include "engine/base/Log.h"
#include "engine/resources/BlockTexture.h"
#include "engine/resources/TextureCache.h"

namespace {

using AssetNames::Textures::Form;

engine::TextureForm engineForm(Form form) {
  switch (form) {
    case Form::Blocks:
      return engine::TextureForm::Blocks;
    case Form::Rgb565:
      return engine::TextureForm::Rgb565;
    case Form::Rgba4444:
      return engine::TextureForm::Rgba4444;
    case Form::Rgba5551:
      return engine::TextureForm::Rgba5551;
    case Form::Rgba8:
      break;
  }
  return engine::TextureForm::Rgba8;
}

// The form `overrides` gives the group named `group`: none when it names none,
// false when it is not well formed.
bool overrideFor(std::string_view overrides, std::string_view group,
                 std::optional<engine::TextureForm>& form) {
  // Goes on after a match, so a bad item later in the list is still found, and of two items for
  // one group the last wins.
  while (!overrides.empty()) {
    const std::size_t comma = overrides.find(',');
    const std::string_view item = overrides.substr(0, comma);
    // The last item needs its own case: npos + 1 is 0, which would start the list again and never
    // end.
    overrides = comma == std::string_view::npos ? std::string_view() : overrides.substr(comma + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = item.substr(0, equals);
    const auto named = engine::textureFormNamed(item.substr(equals + 1));
    bool known = false;
    for (const auto& row : AssetNames::Textures::kGroupForms) known = known || name == row.name;
    if (!known || !named) return false;
    if (name == group) form = named;
  }
  return true;
}

}  // namespace

std::optional<engine::TextureForm> textureFormFor(std::string_view path, bool phone,
                                                  std::string_view overrides) {
  const auto& row = AssetNames::Textures::formsOf(AssetNames::Textures::groupOf(path));
  std::optional<engine::TextureForm> form;
  if (!overrideFor(overrides, row.name, form)) return std::nullopt;
  return form ? *form : engineForm(phone ? row.phone : row.desktop);
}

void installTextureForms() {
  const char* set = std::getenv("TARMAQUEST_TEXTURE_FORMS");
  std::string overrides = set ? set : "";
  // Only a check of the list: every item is read whatever the path, so the empty path, which falls
  // in the atlas group, will do.
  if (!textureFormFor("", false, overrides)) {
    engine::logWarning(
        "TARMAQUEST_TEXTURE_FORMS=%s is not group=form,... (groups atlas, fonts, sky, stagesky, "
        "scenery, vehicles, photos; forms blocks, rgba8, rgb565, rgba4444, rgba5551); the "
        "table's forms are used",
        overrides.c_str());
    overrides.clear();
  } else if (!overrides.empty()) {
    engine::log("Textures: forms %s over the table's", overrides.c_str());
  }
  // Holds its own copy of the list, since the local one ends with this function. The list has
  // passed the check or is empty by now, so value_or() has nothing to replace.
  engine::TextureCache::getInstance().setFormChooser([overrides](const std::string& path) {
    const bool phone = engine::blockFamilyInUse() == engine::BlockFamily::Etc2;
    return textureFormFor(path, phone, overrides).value_or(engine::TextureForm::Blocks);
  });
  engine::TextureCache::getInstance().setJpegShrinkChooser([](const std::string& path) {
    return AssetNames::Textures::formsOf(AssetNames::Textures::groupOf(path)).jpegShrink;
  });
}
