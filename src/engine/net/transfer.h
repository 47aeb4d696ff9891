#pragma once

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "engine/net/http.h"

namespace engine {

/// One request on its way. Its curl handle is made, driven and let go on the network thread alone; any thread may ask
/// whether it is finished, abort it, and take its response once it is. Only this folder includes it.
class Transfer {
 public:
  /// A request that may not be sent is finished from the start.
  explicit Transfer(HttpRequest request);
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer();

  // On the network thread.
  /// Lets every transfer of `multi` do what it can without waiting.
  static void AdvanceAll(CURLM* multi);
  /// Adds the request to `multi`. Does nothing for a finished one.
  void Start(CURLM* multi);
  /// Takes a finished request out of its multi handle, and tells whether it was finished. A transfer that is not yet
  /// finished notes whether it has left.
  bool Settle();
  /// Lets go of the curl handle, finished or not.
  void Release();

  // On any thread.
  void Abort(std::string reason);
  bool IsFinished() const;
  /// Whether the whole request has been handed to the network.
  bool HasLeft() const { return left || IsFinished(); }
  /// Once it is finished.
  HttpResponse TakeResponse();

 private:
  void Configure();
  void Finish(CURLcode code);
  static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self);
  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self);

  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headerLines = nullptr;
  const HttpRequest request;
  /// The network thread's until the transfer is finished, and never read after an abort.
  HttpResponse response;
  std::size_t receivedBytes = 0;
  std::atomic<bool> left = false;

  mutable std::mutex mutex;
  bool finished = false;
  std::optional<std::string> abortedFor;
};

}  // namespace engine
