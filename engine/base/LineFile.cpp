/*
 * Writes through a stdio stream; failed() keeps only the first error, open clears it and close
 * reports whether there was one.
 */
#include "engine/base/LineFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace engine {

LineFile::~LineFile() {
  close();
}

bool LineFile::open(const std::string& path, std::size_t bufferBytes) {
  close();
  error_ = 0;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    failed();
    return false;
  }
  buffer_ = std::make_unique<char[]>(bufferBytes);
  // setvbuf has to come before any other operation on the stream.
  std::setvbuf(file_, buffer_.get(), _IOFBF, bufferBytes);
  return true;
}

void LineFile::print(const char* format, ...) {
  if (!file_) return;
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vfprintf(file_, format, arguments);
  va_end(arguments);
  if (written < 0) failed();
}

void LineFile::flush() {
  if (file_ && std::fflush(file_) != 0) failed();
}

bool LineFile::close() {
  if (!file_) return error_ == 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) failed();
  if (std::fclose(file_) != 0) failed();
  file_ = nullptr;
  // The stream uses this buffer until fclose returns, so it is freed only now.
  buffer_.reset();
  return error_ == 0;
}

std::string LineFile::problem() const {
  return std::strerror(error_);
}

void LineFile::failed() {
  // EIO stands in when errno is 0, since a zero error_ would read as success.
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

}  // namespace engine
