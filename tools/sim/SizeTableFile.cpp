/*
 * Reads, checks and writes the model size table as JSON. readSizeTableFile loads the text and
 * passes it to parseSizeTable, which returns a complete table or none at all. sizeTableToJson
 * writes the same shape that parseSizeTable accepts.
 */
#include "SizeTableFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "InputFile.h"
#include "JsonWriter.h"

namespace {

constexpr std::size_t kMaxSizeFileBytes = std::size_t{16} << 20;
// World units; the largest model is a few hundred across. A size near the top
// of the float range would make every sum over sizes infinite.
constexpr double kMaxSize = 1e6;

// Checks the value as a double before narrowing it, so the cast stays in float range. Zero is
// accepted.
std::optional<float> sizeComponent(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < 0 || number > kMaxSize) return std::nullopt;
  return static_cast<float>(number);
}

}  // namespace

std::optional<Model3DManager::SizeTable> parseSizeTable(const std::string& text,
                                                        std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line tests.
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "expected a JSON object of name -> [width, length]";
    return std::nullopt;
  }
  Model3DManager::SizeTable table;
  for (const auto& [name, value] : document.items()) {
    if (!value.is_array() || value.size() != 2) {
      error = "'" + name + "' must be [width, length]";
      return std::nullopt;
    }
    const auto width = sizeComponent(value[0]);
    const auto length = sizeComponent(value[1]);
    if (!width || !length) {
      error = "'" + name + "' needs two numbers from 0 to 1000000";
      return std::nullopt;
    }
    // The length is stored as the height of engine::Size, and sizeTableToJson writes it back from
    // there.
    table.emplace(name, engine::Size(*width, *length));
  }
  return table;
}

std::optional<Model3DManager::SizeTable> readSizeTableFile(const std::string& path,
                                                           std::string& error) {
  const auto text = readInputFile(path, "size file", kMaxSizeFileBytes, error);
  if (!text) return std::nullopt;
  // The file name is put in front of parser messages only; an error from readInputFile is passed
  // on unchanged.
  auto table = parseSizeTable(*text, error);
  if (!table) error = "size file '" + path + "': " + error;
  return table;
}

std::string sizeTableToJson(const Model3DManager::SizeTable& table) {
  std::string out;
  JsonWriter json(out);
  json.beginObject();
  for (const auto& [name, size] : table)
    json.key(name).beginArray().value(size.width).value(size.height).endArray();
  json.endObject();
  return out;
}
