// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One HTTP exchange with a calendar server through libcurl: certificates checked, at most 5
// redirects (never from https to http), 10 s to connect and 60 s in all, and at most
// kMaxCalendarBytes of answer.
#include <curl/curl.h>

#include <string>
#include <vector>

namespace yosmera {

struct CalendarServer {
  std::string url;       // http:// or https://
  std::string user;      // empty: no authentication
  std::string password;  // Basic authentication with the user
  std::string caFile;    // certificates to trust instead of the system's; empty: the system's
};

struct HttpRequest {
  std::string method = "GET";
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
};

struct HttpReply {
  CURLcode code = CURLE_OK;
  std::string error;  // libcurl's words for a failed exchange
  bool tooLarge = false;
  long status = 0;
  std::string etag;
  std::string body;
};

HttpReply ExchangeWithServer(const CalendarServer& server, const HttpRequest& request);

}  // namespace yosmera
