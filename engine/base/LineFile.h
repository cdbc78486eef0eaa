#pragma once
// A file written a line at a time for as long as a run lasts (a log, frame
// times, soak samples). It keeps the first error the system gave, so that at
// the end the run can say the file is not whole, and why, instead of passing
// for a success with a file cut short (a full disk, a file-size limit).
//
// Lines go through a buffer made at open: writing one allocates nothing.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

class LineFile {
 public:
  LineFile() = default;
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Truncates or makes `path`; false, with problem(), when it cannot.
  bool open(const std::string& path, std::size_t bufferBytes = 4096);
  bool isOpen() const { return file_ != nullptr; }

  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // What was printed reaches the system now (a log read while the run goes on).
  void flush();
  // Closes; true when every byte printed since open reached the system.
  bool close();
  // The system's reason for the first failure ("No space left on device").
  std::string problem() const;

 private:
  void failed();

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  int error_ = 0;
};

}  // namespace engine
