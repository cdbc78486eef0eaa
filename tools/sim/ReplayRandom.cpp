/*
 * Converts between files of random numbers and vectors of 32-bit words, taking the bytes apart and
 * together with shifts so that the format does not depend on the machine's byte order. Reading
 * refuses a length that is not a multiple of four, and writing replaces a file that exists. Both
 * report failure through `error`.
 */
#include "ReplayRandom.h"

#include <fstream>

#include "InputFile.h"

namespace {

// Four bytes a number: enough for a billion steps of a busy run.
constexpr std::size_t kMaxRandomFileBytes = std::size_t{1} << 30;

}  // namespace

std::optional<std::vector<std::uint32_t>> readRandomFile(const std::string& path,
                                                         std::string& error) {
  const auto read = readInputFile(path, "random file", kMaxRandomFileBytes, error);
  if (!read) return std::nullopt;
  const std::string& bytes = *read;
  if (bytes.size() % 4 != 0) {
    error = "random file '" + path + "' is " + std::to_string(bytes.size()) +
            " bytes long, not a whole number of 32-bit numbers";
    return std::nullopt;
  }
  std::vector<std::uint32_t> numbers(bytes.size() / 4);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Unsigned bytes keep values above 127 from sign-extending, and widening before the shift
    // keeps the top byte out of an int's sign bit. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    const auto* b = reinterpret_cast<const unsigned char*>(&bytes[i * 4]);
    numbers[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                 static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  }
  return numbers;
}

bool writeRandomFile(const std::string& path, const std::vector<std::uint32_t>& numbers,
                     std::string& error) {
  std::vector<char> bytes(numbers.size() * 4);
  for (std::size_t i = 0; i < numbers.size(); ++i)
    for (std::size_t k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<char>(numbers[i] >> (8 * k));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();  // the last bytes reach the disk (or fail to) here
  // A failed open or write leaves the stream in a failed state, so this one test covers all three
  // steps.
  if (!file) {
    error = "random file '" + path + "'";
    return false;
  }
  return true;
}
