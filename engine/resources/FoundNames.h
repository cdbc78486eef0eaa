#pragma once
// File names and what each was found as, kept while the file lookup stays as it
// was (FileUtils' lookup version): a sprite made again and again (a scenery
// piece, a car) finds its model and texture without asking the disk and without
// allocating. A name that was found nowhere is not kept, so a file that appears
// later is still found.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/resources/FileUtils.h"

namespace engine {

class FoundNames {
 public:
  // What `name` was found as: the kept answer, else `find(name)` (a
  // std::string, "" for not found) kept; `name` itself when nothing is found.
  template <class Find>
  const std::string& lookUp(const std::string& name, Find find) {
    const std::uint64_t version = FileUtils::getInstance().getLookupVersion();
    if (version != version_) {
      found_.clear();
      version_ = version;
    }
    if (const auto known = found_.find(name); known != found_.end()) return known->second;
    std::string found = find(name);
    if (found.empty()) return name;
    return found_.emplace(name, std::move(found)).first->second;
  }

 private:
  std::unordered_map<std::string, std::string> found_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
