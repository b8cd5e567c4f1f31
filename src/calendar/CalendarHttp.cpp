// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/CalendarHttp.h"

#include <memory>

#include "calendar/ICalendarReader.h"

namespace yosmera {
namespace {

constexpr long kMostRedirects = 5;
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTransferTimeoutSeconds = 60;
constexpr const char* kUserAgent = "Yosmera/2.0";

// This is libcurl's write callback, called once per chunk of size*count bytes. A chunk that would
// take the body past kMaxCalendarBytes is refused whole. With a limit of 10 and chunks of 6 and 6,
// only the first 6 are kept and tooLarge is set.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* reply) {
  HttpReply& r = *static_cast<HttpReply*>(reply);
  const std::size_t bytes = size * count;
  if (r.body.size() + bytes > kMaxCalendarBytes) {
    r.tooLarge = true;
    return 0;  // ends the transfer
  }
  r.body.append(data, bytes);
  return bytes;
}

using CurlPtr = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderListPtr = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

HttpReply ExchangeWithServer(const CalendarServer& server, const HttpRequest& request) {
  HttpReply reply;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const CurlPtr curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    reply.code = CURLE_OUT_OF_MEMORY;
    return reply;
  }
  CURL* c = curl.get();
  HeaderListPtr headers(nullptr, curl_slist_free_all);
  // Each append returns the list's new head. Releasing the old head into the call keeps the
  // unique_ptr holding the current head.
  for (const std::string& header : request.headers) headers.reset(curl_slist_append(headers.release(), header.c_str()));
  // libcurl writes into this buffer during perform, so it must outlive the call to
  // curl_easy_perform below.
  char errorBuffer[CURL_ERROR_SIZE] = "";

  curl_easy_setopt(c, CURLOPT_URL, server.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // What came over https goes on over https only.
  const bool https = server.url.rfind("https:", 0) == 0;
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMostRedirects);
  // Keeps the method and body across 301, 302 and 303 instead of turning the request into a GET.
  curl_easy_setopt(c, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  // Stops a transfer early when the server announces a larger size (CURLE_FILESIZE_EXCEEDED).
  // KeepBody catches bodies sent without a length.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxCalendarBytes));
  // Lets the timeouts work without signals, which libcurl needs in threaded programs.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
  // An empty string accepts every encoding libcurl supports, and KeepBody counts the decoded bytes
  // against the limit.
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, KeepBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  if (!server.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, server.caFile.c_str());
  // Credentials go to the address's own host only, not to one a redirect names.
  if (!server.user.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
  }
  if (request.method != "GET") {
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // libcurl keeps only a pointer to request.body, which lives until this function returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  reply.code = curl_easy_perform(c);
  if (reply.code != CURLE_OK) {
    // The buffer's specific text is preferred, with libcurl's generic text for the code as the
    // fallback.
    reply.error = *errorBuffer != '\0' ? errorBuffer : curl_easy_strerror(reply.code);
    return reply;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_header* etag = nullptr;
  // Request -1 reads the last response of a redirect chain, so the ETag belongs to the body that
  // was kept.
  if (curl_easy_header(c, "ETag", 0, CURLH_HEADER, -1, &etag) == CURLHE_OK) reply.etag = etag->value;
  return reply;
}

}  // namespace yosmera
