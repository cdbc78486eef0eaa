/*
 * Turns property-list XML into a tree of Values. parsePropertyList has pugixml parse the text,
 * takes the first element inside <plist> and hands it to a Reader, whose read calls itself through
 * readDict and readArray for nested containers. An element the Reader refuses fails the whole
 * list: fail logs the reason once, and the empty result passes up through the callers.
 */
#include "engine/resources/PropertyList.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Deeper nesting than this is refused rather than recursed into.
constexpr int kMaxDepth = 64;

class Reader {
 public:
  explicit Reader(const std::string& name) : name_(name) {}

  std::optional<Value> read(const pugi::xml_node& node, int depth) {
    // The top element has depth 0, so 64 levels below it are read and the 65th is refused.
    if (depth > kMaxDepth) return fail("nested too deeply");
    const char* kind = node.name();
    if (std::strcmp(kind, "dict") == 0) return readDict(node, depth);
    if (std::strcmp(kind, "array") == 0) return readArray(node, depth);
    // Dates and data are kept as the text in the file; data is not decoded.
    if (std::strcmp(kind, "string") == 0 || std::strcmp(kind, "date") == 0 ||
        std::strcmp(kind, "data") == 0)
      return Value(std::string(node.child_value()));
    if (std::strcmp(kind, "integer") == 0) return readInteger(node.child_value());
    if (std::strcmp(kind, "real") == 0) return Value(std::strtod(node.child_value(), nullptr));
    if (std::strcmp(kind, "true") == 0) return Value(true);
    if (std::strcmp(kind, "false") == 0) return Value(false);
    return fail(std::string("unknown element <") + kind + ">");
  }

 private:
  std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
    ValueMap map;
    // A dict is a flat run of siblings, key then value. Each pass takes one pair, skipping nodes
    // that are not elements, such as stray text.
    for (auto child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "key") != 0) return fail("a dict entry without <key>");
      auto valueNode = child.next_sibling();
      while (valueNode && valueNode.type() != pugi::node_element)
        valueNode = valueNode.next_sibling();
      if (!valueNode) return fail(std::string("no value for key ") + child.child_value());
      auto value = read(valueNode, depth + 1);
      if (!value) return std::nullopt;
      // When a key appears twice, the later value wins.
      map.insert_or_assign(child.child_value(), std::move(*value));
      // Stepping onto the value makes the loop's own next_sibling land after it, where the next
      // key is due.
      child = valueNode;
    }
    return Value(std::move(map));
  }

  std::optional<Value> readArray(const pugi::xml_node& node, int depth) {
    ValueVector list;
    for (auto child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      auto value = read(child, depth + 1);
      if (!value) return std::nullopt;
      list.push_back(std::move(*value));
    }
    return Value(std::move(list));
  }

  // from_chars accepts neither a leading space nor a plus sign, so these are stripped first: "
  // +12" gives 12. A number too large for an int is refused too.
  std::optional<Value> readInteger(std::string_view text) {
    int number = 0;
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data())
      return fail("an <integer> that is not a number");
    return Value(number);
  }

  std::nullopt_t fail(const std::string& why) {
    logWarning("PropertyList: %s is malformed: %s", name_.c_str(), why.c_str());
    return std::nullopt;
  }

  // Held by reference, so the string must outlive the Reader; in parsePropertyList the Reader
  // lasts for one statement only.
  const std::string& name_;
};

}  // namespace

std::optional<Value> parsePropertyList(std::string_view text, const std::string& name) {
  pugi::xml_document document;
  const auto result = document.load_buffer(text.data(), text.size());
  if (!result) {
    logWarning("PropertyList: %s is not XML: %s at offset %td", name.c_str(), result.description(),
               result.offset);
    return std::nullopt;
  }
  const auto plist = document.child("plist");
  if (!plist) {
    logWarning("PropertyList: %s has no <plist> element", name.c_str());
    return std::nullopt;
  }
  const auto top =
      plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
  if (!top) {
    logWarning("PropertyList: %s is an empty property list", name.c_str());
    return std::nullopt;
  }
  return Reader(name).read(top, 0);
}

}  // namespace engine
