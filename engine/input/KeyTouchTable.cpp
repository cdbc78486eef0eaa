/*
 * Keeps entries in one list and input names in another, each binding holding its entry's index. A
 * press goes through `find`, then `resolve`, then `command` if no touch came back. Entries are
 * only appended, so an index stays valid as the table grows. The table itself hangs on the scene
 * as an extension.
 */
#include "engine/input/KeyTouchTable.h"

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A scene's table, kept with the scene.
struct SceneKeyTouches final : SceneExtension {
  explicit SceneKeyTouches(Scene&) {}
  KeyTouchTable table;
};

}  // namespace

void setKeyTouchTable(Scene& scene, KeyTouchTable table) {
  scene.extension<SceneKeyTouches>().table = std::move(table);
}

const KeyTouchTable& keyTouchTableOf(const Scene& scene) {
  static const KeyTouchTable kNone;
  const SceneKeyTouches* keys = scene.findExtension<SceneKeyTouches>();
  return keys ? keys->table : kNone;
}

std::uint64_t KeyTouchTable::nextSerial() {
  static std::uint64_t next = 1;
  return next++;
}

void KeyTouchTable::add(std::initializer_list<std::string_view> inputs, KeyTouch touch) {
  add(inputs, [touch] { return std::optional<KeyTouch>(touch); });
}

void KeyTouchTable::add(std::initializer_list<std::string_view> inputs, Resolver resolver,
                        Command otherwise) {
  const std::size_t entry = entries_.size();
  entries_.push_back({std::move(resolver), std::move(otherwise)});
  for (std::string_view input : inputs) {
    // Drops an earlier binding of the name, so `find` meets one at most; the older entry stays,
    // since erasing it would shift the indices other bindings hold.
    std::erase_if(bindings_, [input](const Binding& b) { return b.input == input; });
    bindings_.push_back({std::string(input), entry});
  }
}

void KeyTouchTable::addCommand(std::initializer_list<std::string_view> inputs, Command command) {
  add(inputs, Resolver{}, std::move(command));
}

std::optional<std::size_t> KeyTouchTable::find(std::string_view input) const {
  for (const Binding& binding : bindings_)
    if (binding.input == input) return binding.entry;
  return std::nullopt;
}

std::optional<KeyTouch> KeyTouchTable::resolve(std::size_t entry) const {
  // An entry made by `addCommand` has an empty resolver, and calling an empty std::function
  // throws.
  if (entry >= entries_.size() || !entries_[entry].resolver) return std::nullopt;
  return entries_[entry].resolver();
}

bool KeyTouchTable::command(std::size_t entry) const {
  if (entry >= entries_.size() || !entries_[entry].otherwise) return false;
  entries_[entry].otherwise();
  return true;
}

}  // namespace engine
