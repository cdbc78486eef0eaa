#pragma once
// Models with their textures, loaded ahead of the frames that show them. A
// world fills a shelf with every model it can show as it is built, so no
// frame of it reads a file or builds a file name: a node made or dressed from
// the shelf costs nothing but itself.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/model/ModelData.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class ModelShelf {
 public:
  struct Item {
    std::shared_ptr<const ModelData> model;
    RefPtr<Texture2D> texture;  // empty for a model drawn untextured
  };

  // Loads `modelFile` and, unless empty, `textureFile` under `name` (a name
  // already shelved keeps what it has); false, nothing shelved, when the model
  // cannot be read (the loader has said why). A missing texture leaves the
  // model untextured, as Sprite3D::create does.
  bool add(const std::string& name, const std::string& modelFile,
           const std::string& textureFile = {});

  // What `name` was shelved with; null when it was not.
  const Item* find(std::string_view name) const;

 private:
  std::map<std::string, Item, std::less<>> items_;
};

}  // namespace engine
