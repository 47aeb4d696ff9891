#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/net/http.h"

namespace engine {

/// One request on its way, among those of a curl multi handle. Only this folder includes it.
class Transfer {
 public:
  /// A request that may not be sent is finished from the start.
  Transfer(CURLM* multi, HttpRequest request);
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer();

  /// Lets every transfer of `multi` do what it can without waiting.
  static void AdvanceAll(CURLM* multi);

  /// Does nothing the second time.
  void Start();
  void Abort(std::string reason);

  bool IsFinished() const { return finished; }
  /// Whether the whole request has been handed to the network.
  bool HasLeft() const;
  HttpResponse TakeResponse() { return std::move(response); }

 private:
  void Configure();
  void Finish(CURLcode code);
  static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self);
  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self);

  CURLM* multi;
  CURL* easy = nullptr;
  curl_slist* headerLines = nullptr;
  HttpRequest request;
  HttpResponse response;
  std::size_t receivedBytes = 0;
  bool finished = false;
};

}  // namespace engine
