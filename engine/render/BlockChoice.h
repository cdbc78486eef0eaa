#pragma once
// Which block files a renderer draws pictures from: by default the best
// family its context samples (S3TC, else ETC2), else the pixels; or one of
// them, asked for (to measure each form). The platform reads it from the
// command line and the caller hands it to the renderer it makes.

#include <optional>
#include <string_view>

namespace engine {

enum class BlockChoice { Auto, S3tc, Etc2, Pixels };

// "auto", "s3tc", "etc2" or "pixels"; none for anything else.
std::optional<BlockChoice> blockChoiceNamed(std::string_view name);

// The choice of this process (and of the processes it starts) unless its
// command line says otherwise: TARMAQUEST_BLOCKS=NAME, else auto. The test
// suite runs its GL tests again so.
BlockChoice blockChoiceFromEnvironment();

}  // namespace engine
