/*
 * Carries one HTTP request through curl's multi interface and gathers its reply. The constructor
 * vets the request, `Start` gives it a configured handle, and `AdvanceAll` drives the handles and
 * passes each completed one to `Finish`, while two callbacks fill `response` as data arrives.
 * `Settle` must follow, since finishing alone leaves the curl handle in place. The first outcome
 * stands, whether from `Finish` or `Abort`, and the mutex guards the fields that record it.
 */
#include "engine/net/transfer.h"

#include <fmt/format.h>

#include <utility>

#include "engine/net/url.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr int kFirstErrorStatus = 400;
constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";

bool IsWord(std::string_view text) {
  return !text.empty() && !Strings::HasControlCharacters(text) && text.find_first_of(" :") == text.npos;
}

/// Why the request must not go out; empty when it may.
std::string Objection(const HttpRequest& request) {
  const Url url = Url::Parse(request.url);
  if (url.scheme != "http" && url.scheme != "https") return "The address is neither http nor https";
  if (Strings::HasControlCharacters(request.url)) return "The address holds a control character";
  if (url.host.ends_with(".test")) return fmt::format("No server stands in for {}", url.host);
  if (!IsWord(request.method)) return "The method is not valid";
  for (const auto& [name, value] : request.headers) {
    if (!IsWord(name) || Strings::HasControlCharacters(value)) return "A header holds a character that is not allowed";
  }
  return {};
}

}  // namespace

Transfer::Transfer(HttpRequest request) : request(std::move(request)) {
  // `this->` matters, as the parameter of the same name has been moved from. An objection finishes
  // the transfer here, so `Start` makes no handle for it.
  if (std::string objection = Objection(this->request); !objection.empty()) Abort(std::move(objection));
}

Transfer::~Transfer() {
  // curl does not copy the header list, so the handle that uses it goes first.
  Release();
  curl_slist_free_all(headerLines);
}

void Transfer::Start(CURLM* into) {
  if (easy || IsFinished()) return;
  multi = into;
  easy = curl_easy_init();
  if (!easy) return Abort(curl_easy_strerror(CURLE_FAILED_INIT));
  Configure();
  curl_multi_add_handle(multi, easy);
}

bool Transfer::Settle() {
  if (!IsFinished()) {
    long headerBytes = 0;
    curl_off_t bodyBytes = 0;
    curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &headerBytes);
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &bodyBytes);
    // A body of 100 bytes with 60 sent has not left; an empty one has as soon as the headers are
    // out.
    left = headerBytes > 0 && std::cmp_greater_equal(bodyBytes, request.body.size());
    return false;
  }
  Release();
  return true;
}

void Transfer::Release() {
  // A handle must leave its multi handle before it is cleaned up. Clearing `easy` makes a second
  // call do nothing.
  if (easy) curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(std::exchange(easy, nullptr));
}

void Transfer::Configure() {
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Giving a request up must not wait for its name look-up.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  if (Url::Parse(request.url).IsLoopback()) curl_easy_setopt(easy, CURLOPT_PROXY, "");

  if (request.method == "POST" || !request.body.empty()) {
    // curl keeps only a pointer to the body, which `request` holds until the handle is gone. The
    // explicit size lets a body contain zero bytes and gives an empty POST a length of 0.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
  }
  if (request.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  // Left to itself, curl turns a redirected POST into a GET, as servers expect.
  if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());

  for (const auto& [name, value] : request.headers) {
    // To curl "Name;" is an empty header, and "Name:" is none.
    headerLines = curl_slist_append(headerLines, (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  // Keeps curl from announcing a large body and waiting for the server's consent before sending
  // it.
  headerLines = curl_slist_append(headerLines, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines);

  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
}

void Transfer::AdvanceAll(CURLM* multi) {
  int count = 0;
  curl_multi_perform(multi, &count);
  while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
    void* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    static_cast<Transfer*>(transfer)->Finish(message->data.result);
  }
}

void Transfer::Abort(std::string reason) {
  const std::scoped_lock lock(mutex);
  if (std::exchange(finished, true)) return;
  abortedFor = std::move(reason);
}

bool Transfer::IsFinished() const {
  const std::scoped_lock lock(mutex);
  return finished;
}

HttpResponse Transfer::TakeResponse() {
  const std::scoped_lock lock(mutex);
  // After an abort the network thread may still be writing to `response`, so it is left alone.
  if (abortedFor) return {.result = HttpResponse::Result::ConnectionError, .error = *abortedFor};
  return std::move(response);
}

void Transfer::Finish(CURLcode code) {
  if (IsFinished()) return;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);

  using enum HttpResponse::Result;
  // The status goes before curl's code: a 404 whose body was cut short is a `StatusError`.
  if (status >= kFirstErrorStatus) {
    response.result = StatusError;
    response.error = fmt::format("Status {}", status);
  } else if (code == CURLE_OK) {
    response.result = Success;
  } else {
    // A redirect's status says nothing about the server that it led to.
    response.result = status / 100 == 2 ? IncompleteBody : ConnectionError;
    // When `OnBody` refuses data, curl reports only a failed write, so the byte count tells the
    // real cause.
    response.error = receivedBytes > request.maxReplyBytes ? "The reply is too large" : curl_easy_strerror(code);
  }
  // An abort in the meantime wins, and its response never reads this one.
  const std::scoped_lock lock(mutex);
  finished = true;
}

std::size_t Transfer::OnHeader(char* data, std::size_t, std::size_t size, void* self) {
  constexpr std::size_t kMaxHeaders = 256;
  HttpHeaders& headers = static_cast<Transfer*>(self)->response.headers;
  const std::string_view line(data, size);
  // A redirect or interim reply starts with its own status line, and only the last reply's headers
  // are kept.
  if (line.starts_with("HTTP/")) {
    headers.clear();
  } else if (const std::size_t colon = line.find(':'); colon != line.npos) {
    headers[Utf8::ToLower(line.substr(0, colon))] = Strings::Trim(line.substr(colon + 1));
  }
  // A count other than `size` makes curl fail the transfer, here at the 257th entry.
  return headers.size() <= kMaxHeaders ? size : 0;
}

std::size_t Transfer::OnBody(char* data, std::size_t, std::size_t size, void* self) {
  Transfer& transfer = *static_cast<Transfer*>(self);
  // Counted before the test, so that `Finish` sees the limit exceeded. With a limit of 10, 8 bytes
  // and then 4 make 12: the 4 are refused and the body stays at 8.
  transfer.receivedBytes += size;
  if (transfer.receivedBytes > transfer.request.maxReplyBytes) return 0;
  transfer.response.body.append(data, size);
  return size;
}

}  // namespace engine
