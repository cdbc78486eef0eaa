#pragma once
// Which form each group of the game's pictures is kept in on the GPU: on the
// desktop (the software renderer, or any GPU that samples S3TC) and on a phone
// (ETC2, which every OpenGL ES 3.0 GPU samples as it is). Chosen by measuring
// each form's frame time and heap per group (docs/assets.md has the table with
// its figures). The game's start-up gives it to the texture cache; the asset
// generator writes the block files of exactly the groups that use blocks.
// Names and forms only, so anything may include it.

#include <array>
#include <string_view>

#include "Assets/AssetNames.h"

namespace AssetNames::Textures {

// Blocks: the group's block file of the context's family (S3TC or ETC2);
// Rgba8: the PNG's pixels; the 16-bit forms: the pixels packed where they upload.
enum class Form { Blocks, Rgba8, Rgb565, Rgba4444, Rgba5551 };

enum class Group { Atlas, Fonts, Sky, StageSky, Scenery, Vehicles, Photos };

struct GroupForms {
  Group group;
  const char* name;  // as TARMAQUEST_TEXTURE_FORMS names it
  Form desktop;
  Form phone;
  int jpegShrink = 1;  // how many times smaller its JPEGs are decoded
};

// The desktop's figures are game_frame_bench's processor time a screen and the
// heap the group holds (scripts/benchmarks/texture-forms.sh, visit-heap.sh). A
// phone's GPU samples ETC2 as it is, at a quarter or an eighth of the pixels'
// memory and bandwidth, so every group has them there that keeps its looks.
inline constexpr std::array kGroupForms = {
    // The screens' sprites and the riders' English names: as RGBA4444 the UI
    // screens took 7-20 % less processor time, but 6.3 MB more heap than
    // BC3's 6.3, which the visit's heap cannot spare.
    GroupForms{Group::Atlas, "atlas", Form::Blocks, Form::Blocks},
    // No screen measured faster with the pages' pixels.
    GroupForms{Group::Fonts, "fonts", Form::Blocks, Form::Blocks},
    // The world's sky fills a little of a run's frame: its pixels were no faster.
    GroupForms{Group::Sky, "sky", Form::Blocks, Form::Blocks},
    // The select and reward screens' backdrop fills the screen: from its pixels
    // (two bytes a texel, its channels being few) they took 25-30 % less
    // processor time, but its cube map's six faces then hold 3 MB instead of
    // 0.75, which raised the visit's peak (the select screen's) by 1 MB.
    GroupForms{Group::StageSky, "stagesky", Form::Blocks, Form::Blocks},
    // The road, the ground, the buildings and what stands on the pavement fill
    // most of every frame of a run: as S3TC a run took a third more processor
    // time; RGB565 samples as fast as RGBA8 in half its heap. Their sharp
    // window grids lose too much as ETC2 (under 33 dB), so a phone has the
    // same.
    GroupForms{Group::Scenery, "scenery", Form::Rgb565, Form::Rgb565},
    // The traffic, the riders and the shops' signs cover little of a frame: no
    // form measured faster than their blocks.
    GroupForms{Group::Vehicles, "vehicles", Form::Blocks, Form::Blocks},
    // Pictures the game took (the best run's, shown on the result screen):
    // opaque, already lossy, and never with blocks. Shown at about 0.4 of the
    // screen they were taken of, so decoded at half their size: a quarter of
    // the pixels, on the result screen's first frames as the visit peaks.
    GroupForms{Group::Photos, "photos", Form::Rgb565, Form::Rgb565, 2},
};

constexpr const GroupForms& formsOf(Group group) {
  for (const GroupForms& row : kGroupForms)
    if (row.group == group) return row;
  return kGroupForms[0];
}

// The group of the picture `file` names, from its last two parts
// ("models/car_2_uv.png"; a longer path is cut to them).
constexpr Group groupOf(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  const std::size_t folderStart =
      slash == std::string_view::npos || slash == 0 ? 0 : file.rfind('/', slash - 1) + 1;
  const std::string_view folder = slash == std::string_view::npos
                                      ? std::string_view()
                                      : file.substr(folderStart, slash - folderStart);
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  if (name.ends_with(".jpg")) return Group::Photos;
  if (folder == "fonts") return Group::Fonts;
  if (name == AssetNames::kSelectSky) return Group::StageSky;
  if (name.starts_with("skybox_")) return Group::Sky;
  if (folder != "models") return Group::Atlas;
  constexpr std::array<std::string_view, 4> kVehicles = {"car_", "player_", "cop_", "barricade_"};
  for (std::string_view prefix : kVehicles)
    if (name.starts_with(prefix)) return Group::Vehicles;
  // The signs' faces ride on the shops: "signboard_N_uv.png", not the bare board.
  if (name.starts_with("signboard_") && name.size() > 10 && name[10] >= '0' && name[10] <= '9')
    return Group::Vehicles;
  return Group::Scenery;
}

}  // namespace AssetNames::Textures
