/*
 * Runs each decode on the one worker of a process-wide decoder, moving bytes and name into the
 * task so it owns them.
 */
#include "engine/resources/ImageDecoder.h"

namespace engine {

ImageDecoder& ImageDecoder::instance() {
  static ImageDecoder decoder;
  return decoder;
}

std::future<std::optional<Image>> ImageDecoder::decode(std::vector<unsigned char> bytes,
                                                       std::string name) {
  return worker_.run(
      [bytes = std::move(bytes), name = std::move(name)] { return decodeImage(bytes, name); });
}

}  // namespace engine
