// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/CalendarFetch.h"

#include <algorithm>
#include <memory>

#include "calendar/CalDavQuery.h"
#include "calendar/CalendarNames.h"
#include "common/FormatText.h"
#include "common/Utf16Text.h"
#include "mail/host/SmtpDelivery.h"

namespace yosmera {
namespace {

// The messages reach the user as a fetch's failure; the ones with %s take libcurl's error text,
// and kServerAnswer's %ld takes the HTTP status.
constexpr const char* kBadAddress = "カレンダーのアドレスが正しくありません。";
constexpr const char* kCredentialsInAddress = "アドレスにユーザー名やパスワードを含めないでください。";
constexpr const char* kPasswordInClear =
    "暗号化されない接続(http)ではパスワードを送りません。https://のアドレスにしてください。";
constexpr const char* kTimedOut = "カレンダーのサーバーが時間内に応答しませんでした。";
constexpr const char* kCertificate = "カレンダーのサーバーの証明書を確認出来ません：%s";
constexpr const char* kTooManyRedirects = "カレンダーのアドレスの転送が多すぎます（5回まで）。";
constexpr const char* kTooLarge = "カレンダーのデータが大きすぎます（10MBまで）。";
constexpr const char* kCannotConnect = "カレンダーのサーバーに接続出来ません：%s";
constexpr const char* kFailed = "カレンダーの取得に失敗しました：%s";
constexpr const char* kRefusedLogin = "カレンダーのサーバーがユーザー名かパスワードを受け付けませんでした。";
constexpr const char* kServerAnswer = "カレンダーのサーバーの応答：%ld";
constexpr const char* kUnreadableAnswer = "CalDAVサーバーの応答を読めません。";

// These are HTTP statuses: the Multi-Status that answers a CalDAV REPORT, the "not modified" of a
// conditional GET, and a refused login.
constexpr long kMultiStatus = 207;
constexpr long kNotModified = 304;
constexpr long kUnauthorized = 401;

// A failure always comes with empty text and unchanged false, so a caller that stops at `failure`
// never takes an empty calendar for a real one.
FetchedCalendar Failure(std::string reason) { return FetchedCalendar{std::move(reason), {}, false}; }

// libcurl's code is judged first, and the HTTP status only when the exchange itself succeeded.
// tooLarge is checked before the code because KeepBody's refusal ends the transfer with a write
// error, which would otherwise fall to the generic message.
FetchedCalendar Failure(const HttpReply& reply) {
  if (reply.tooLarge) return Failure(kTooLarge);
  switch (reply.code) {
    case CURLE_OK: break;
    case CURLE_OPERATION_TIMEDOUT: return Failure(kTimedOut);
    case CURLE_TOO_MANY_REDIRECTS: return Failure(kTooManyRedirects);
    case CURLE_FILESIZE_EXCEEDED: return Failure(kTooLarge);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR: return Failure(FormatText(kBodyCapacity, kCertificate, reply.error.c_str()));
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return Failure(FormatText(kBodyCapacity, kCannotConnect, reply.error.c_str()));
    default: return Failure(FormatText(kBodyCapacity, kFailed, reply.error.c_str()));
  }
  // Only an exchange with CURLE_OK gets here. Callers send any status they do not accept, so a
  // feed answering 404 gives the server-answer message with 404.
  if (reply.status == kUnauthorized) return Failure(kRefusedLogin);
  return Failure(FormatText(kBodyCapacity, kServerAnswer, reply.status));
}

using UrlPtr = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// Copies the part libcurl allocated and frees libcurl's copy. A part the address lacks, such as a
// user, comes back as nothing.
std::optional<std::string> UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string value(text);
  curl_free(text);
  return value;
}

// Nothing when the address may be used with the server's credentials; else why not.
std::optional<std::string> AddressProblem(const CalendarServer& server) {
  // A null handle, a name that is not http(s) and an address libcurl cannot parse all give the
  // same kBadAddress.
  const UrlPtr url(curl_url(), curl_url_cleanup);
  if (!url || !IsCalendarAddress(server.url) ||
      curl_url_set(url.get(), CURLUPART_URL, server.url.c_str(), 0) != CURLUE_OK) {
    return kBadAddress;
  }
  const std::optional<std::string> host = UrlPart(url.get(), CURLUPART_HOST);
  if (!host || host->empty()) return kBadAddress;
  // Either part being present is enough to refuse the address, whatever the server's settings
  // hold.
  if (UrlPart(url.get(), CURLUPART_USER) || UrlPart(url.get(), CURLUPART_PASSWORD)) return kCredentialsInAddress;
  // An optional compares false with "https" when the scheme is missing. A user name over plain
  // http passes only when IsLoopbackServer accepts the host.
  const bool https = UrlPart(url.get(), CURLUPART_SCHEME) == "https";
  if (!server.user.empty() && !https && !IsLoopbackServer(*host)) return kPasswordInClear;
  return std::nullopt;
}

// Asks the address as a collection. Nothing when it does not answer as one (it may be a feed).
std::optional<FetchedCalendar> AskCollection(const CalendarServer& server, const Calendar& calendar,
                                             const ScheduleWindow& window) {
  // Depth 1 asks for the collection's members. Transport failures, an oversize body and 401 are
  // reported at once; any other status other than 207 sends the address on to be tried as a feed.
  HttpRequest request;
  request.method = "REPORT";
  request.headers = {"Depth: 1", "Content-Type: application/xml; charset=utf-8"};
  request.body = CalendarQueryBody(calendar, window);
  const HttpReply reply = ExchangeWithServer(server, request);
  if (reply.code != CURLE_OK || reply.tooLarge || reply.status == kUnauthorized) return Failure(reply);
  if (reply.status != kMultiStatus) return std::nullopt;
  std::optional<std::string> objects = CalendarObjectsOf(reply.body);
  // A 207 whose body cannot be read is a failure, not a fallback to the feed.
  if (!objects) return Failure(kUnreadableAnswer);
  return FetchedCalendar{std::nullopt, std::move(*objects), false};
}

FetchedCalendar FetchFeed(const CalendarServer& server, CalendarFetchMemo& memo) {
  HttpRequest request;
  // The ETag is sent only when the memo already knows this address as a feed, so a 304 can only
  // refer to the memo's own text.
  const bool known = memo.kind == CalendarFetchMemo::Kind::Feed && !memo.etag.empty();
  if (known) request.headers.push_back("If-None-Match: " + memo.etag);
  HttpReply reply = ExchangeWithServer(server, request);
  // On 304 the kept text is returned with unchanged set, and the memo stays as it was.
  if (known && reply.code == CURLE_OK && reply.status == kNotModified)
    return FetchedCalendar{std::nullopt, memo.text, true};
  // Redirects have already been followed by libcurl, so any final status but 200 is a failure.
  if (reply.code != CURLE_OK || reply.tooLarge || reply.status != 200) return Failure(reply);
  // The memo changes only on success. A server that sends no ETag leaves it empty, which makes the
  // next fetch unconditional.
  memo.kind = CalendarFetchMemo::Kind::Feed;
  memo.etag = std::move(reply.etag);
  memo.text = reply.body;
  return FetchedCalendar{std::nullopt, std::move(reply.body), false};
}

}  // namespace

FetchedCalendar FetchCalendar(const CalendarServer& server, const Calendar& calendar, const ScheduleWindow& window,
                              CalendarFetchMemo& memo) {
  if (const std::optional<std::string> problem = AddressProblem(server)) return Failure(*problem);
  // A memo belongs to one address. When the address changes, the kind, ETag and text of the old
  // one are dropped before any use.
  if (memo.url != server.url) {
    memo = CalendarFetchMemo{};
    memo.url = server.url;
  }
  // Once an address has answered as a feed, the REPORT is never tried again. Unknown and
  // Collection addresses are asked it each time.
  if (memo.kind != CalendarFetchMemo::Kind::Feed) {
    if (std::optional<FetchedCalendar> asked = AskCollection(server, calendar, window)) {
      // Only a successful REPORT marks the address as a collection; a failure leaves the kind as
      // it was.
      if (!asked->failure) memo.kind = CalendarFetchMemo::Kind::Collection;
      return *std::move(asked);
    }
  }
  return FetchFeed(server, memo);
}

}  // namespace yosmera
