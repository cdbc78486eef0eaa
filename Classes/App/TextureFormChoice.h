#pragma once
// Tells the texture cache which form each of the game's pictures is kept in:
// its group's from the table in Classes/Assets/TextureForms.h (the phone's
// column where the renderer draws ETC2 blocks, the desktop's otherwise), or
// the one TARMAQUEST_TEXTURE_FORMS names for its group, to measure the forms
// ("scenery=rgba8,atlas=rgba4444": groups atlas, fonts, sky, stagesky,
// scenery, vehicles, photos; forms blocks, rgba8, rgb565, rgba4444, rgba5551;
// a sky has its blocks, or its pixels stored in the fewest channels its faces
// need for any other form).

#include <optional>
#include <string_view>

#include "engine/resources/TextureForm.h"

// Sets the texture cache's chooser. Names in the environment it does not know
// are logged once and left to the table.
void installTextureForms();

// The form of the picture at `path` (its last two parts name its group) on a
// phone or not, with `overrides` (as TARMAQUEST_TEXTURE_FORMS) over the
// table; none when `overrides` names a group or form that does not exist.
std::optional<engine::TextureForm> textureFormFor(std::string_view path, bool phone,
                                                  std::string_view overrides);
