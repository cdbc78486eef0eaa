#pragma once
// The catalogue of the game's 3D models: base names, the file-name rules, and the
// footprint (extent along x, extent along y) of every listed model, measured once
// from the model files.

#include <map>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

class Model3DManager {
 public:
  using SizeTable = std::map<std::string, engine::Size>;

  // The catalogue; the first call builds it and measures every listed model.
  static Model3DManager* getInstance();
  static void destroyInstance();

  // Puts a catalogue with the given sizes in place without reading any model
  // file, for builds that run without the assets (tests, tools). Replaces the
  // table of an existing catalogue.
  static Model3DManager* installSizeTable(SizeTable sizes);

  // The listed base names, in the order they are measured.
  static const std::vector<std::string>& getModelList();

  bool initModels();

  static std::string getModelName(const std::string& name);    // "%s.c3b"
  static std::string getTextureName(const std::string& name);  // "%s_uv.png"

  // The listed model's footprint; (0, 0) and an assertion message otherwise.
  engine::Size getModelSize(const std::string& name) const;

  // Measures a model file; (0, 0) when it cannot be loaded.
  engine::Size getModelSizeFromSprite(const std::string& fileName) const;

  const SizeTable& getSizeTable() const { return sizes_; }

 private:
  Model3DManager() = default;

  SizeTable sizes_;
};
