/*
 * Stores resolvers in a list that only grows and binds input names to indexes in it, so an index
 * from find still suits resolve after later adds.
 */
#include "engine/input/KeyTouchTable.h"

namespace engine {

void KeyTouchTable::add(std::initializer_list<std::string_view> inputs, KeyTouch touch) {
  add(inputs, [touch] { return std::optional<KeyTouch>(touch); });
}

void KeyTouchTable::add(std::initializer_list<std::string_view> inputs, Resolver resolver) {
  const std::size_t entry = entries_.size();
  entries_.push_back(std::move(resolver));
  for (std::string_view input : inputs) {
    // Dropping the old binding first leaves one per name, so the first match in find is the newest
    // entry.
    std::erase_if(bindings_, [input](const Binding& b) { return b.input == input; });
    bindings_.push_back({std::string(input), entry});
  }
}

std::optional<std::size_t> KeyTouchTable::find(std::string_view input) const {
  for (const Binding& binding : bindings_)
    if (binding.input == input) return binding.entry;
  return std::nullopt;
}

std::optional<KeyTouch> KeyTouchTable::resolve(std::size_t entry) const {
  if (entry >= entries_.size() || !entries_[entry]) return std::nullopt;
  return entries_[entry]();
}

}  // namespace engine
