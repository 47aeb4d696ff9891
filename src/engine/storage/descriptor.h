#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace engine {

/// An open file or folder of the system's, which child processes do not inherit. Tests false, with `errno` set, when it
/// could not be opened.
class Descriptor {
 public:
  Descriptor(const std::filesystem::path& path, int flags)
      : number(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (*this) close(number);
  }

  explicit operator bool() const { return number >= 0; }
  int Number() const { return number; }

 private:
  int number;
};

}  // namespace engine
