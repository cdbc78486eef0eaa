// Strings files ("Localizable.strings").

#include <cstdint>
#include <string_view>

#include "Common/LocalizedStrings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  // The view has no terminating null, so a parser reading past its length shows under the
  // sanitizers.
  LocalizedStrings::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
