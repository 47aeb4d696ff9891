#pragma once

#include <cstdint>
#include <future>
#include <list>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// One sound as it should be heard now.
struct Voice {
  std::uint64_t id = 0;
  std::string_view clip;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  bool paused = false;
  /// The sound has only just begun. A one-shot that misses this moment stays silent rather than sound late.
  bool fresh = false;
};

/// The audio device. It follows what `Audio` says is playing and decides nothing that the game can observe.
class Speaker {
 public:
  /// Opens the device on another thread. Until it is open, and if there is none, nothing is heard.
  Speaker();
  ~Speaker();

  /// Starts, adjusts and fades out the mixer's channels so that they match `voices`.
  void Follow(std::span<const Voice> voices);

 private:
  struct Channel;

  bool IsOpen() const;
  void Release(std::span<const Voice> voices);
  void Start(const Voice& voice);
  bool IsCrowded(std::string_view clip) const;

  std::shared_future<bool> opened;
  std::list<Channel> channels;
  std::set<std::string, std::less<>> unreadable;
};

}  // namespace engine
