#pragma once
// A picture file opened for reading: its bytes mapped read-only, checked and
// decoded where they lie with no copy, however large the file is. The file
// stays open, for reading rows through the system where that is quicker.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ink {

class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const std::string& error() const { return error_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  int fd() const { return fd_; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  int fd_ = -1;
  std::string error_;
};

}  // namespace ink
