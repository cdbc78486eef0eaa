// 3D models (binary glTF).

#include <span>

#include "FuzzSupport.h"
#include "engine/model/ModelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  // The result is dropped: a rejected model is fine, only a crash or failed assertion counts.
  engine::ModelData::load(std::span<const unsigned char>(data, size), "fuzz.c3b");
  return 0;
}
