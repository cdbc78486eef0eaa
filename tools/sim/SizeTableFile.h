#pragma once
// The model size table as JSON: an object of base name -> [width, length].

#include <optional>
#include <string>

#include "Game/Manager/Model3DManager.h"

// The table in `text`, or nothing with `error` set to what is wrong.
std::optional<Model3DManager::SizeTable> parseSizeTable(const std::string& text,
                                                        std::string& error);

// Reads and parses a size file; `error` names the file on failure.
std::optional<Model3DManager::SizeTable> readSizeTableFile(const std::string& path,
                                                           std::string& error);

std::string sizeTableToJson(const Model3DManager::SizeTable& table);
