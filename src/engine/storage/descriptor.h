#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

namespace engine {

/// An open file or folder of the system's, which child processes do not inherit. Tests false, with `errno` set, when it
/// could not be opened.
class Descriptor {
 public:
  Descriptor() = default;
  Descriptor(const std::filesystem::path& path, int flags) : Descriptor(AT_FDCWD, path, flags) {}
  /// `name` in the open folder `in`, never found again by the folder's own name.
  Descriptor(const Descriptor& in, const std::filesystem::path& name, int flags) : Descriptor(in.number, name, flags) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(number, other.number);
    return *this;
  }
  ~Descriptor() {
    if (*this) close(number);
  }

  explicit operator bool() const { return number >= 0; }
  int Number() const { return number; }

  /// A path that the system resolves through this descriptor: whatever is later renamed or put in place of the names
  /// on the way to it, the path leads to what was opened.
  std::filesystem::path Reach() const { return "/proc/self/fd/" + std::to_string(number); }

 private:
  Descriptor(int in, const std::filesystem::path& name, int flags)
      : number(openat(in, name.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}

  int number = -1;
};

}  // namespace engine
