#include "engine/model/ModelBounds.h"

#include "engine/model/ModelData.h"
#include "engine/resources/FileUtils.h"

namespace engine {

// Measured through the loader itself, so that what is measured is what is drawn.
std::optional<Aabb> readModelBounds(const std::vector<unsigned char>& bytes,
                                    const std::string& name) {
  const auto model = ModelData::load(bytes, name);
  if (!model) return std::nullopt;
  return model->bounds;
}

std::optional<Aabb> readModelBoundsFromFile(const std::string& fileName) {
  const auto bytes = FileUtils::getInstance().getDataFromFile(fileName);
  if (!bytes) return std::nullopt;
  return readModelBounds(*bytes, fileName);
}

}  // namespace engine
