// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/host/SmtpDelivery.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cerrno>
#include <memory>

namespace yosmera {
namespace {

constexpr long kImplicitTlsPort = 465;
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kResponseTimeoutSeconds = 20;
constexpr long kTransferTimeoutSeconds = 600;

// The message on its way to the server, and whether all of it has gone. Curl asks for more only
// once it has sent what it had, so when the message is read to its end, all of it went out and
// the end mark follows.
struct Upload {
  MimeMessageReader& message;
  const ProgressRecorder& record;
  bool whole = false;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* upload) {
  Upload& u = *static_cast<Upload*>(upload);
  const long got = u.message.Read(buffer, size * count);
  if (got == 0 && !u.whole) {
    if (u.record) u.record(DataEndLine());
    u.whole = true;
  }
  return got < 0 ? CURL_READFUNC_ABORT : static_cast<std::size_t>(got);
}

// The server's reply lines as they came: the last one, and the last refusing one (4xx or 5xx):
// after a refusal the client still says QUIT, and the server's goodbye to that must not take the
// refusal's place. Nothing the client sends (credentials among it) is kept.
struct ServerReplies {
  std::string last;
  std::string refusal;
};

int KeepServerReplies(CURL*, curl_infotype type, char* data, std::size_t size, void* replies) {
  if (type != CURLINFO_HEADER_IN) return 0;
  ServerReplies& kept = *static_cast<ServerReplies*>(replies);
  std::string_view text(data, size);
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    kept.last.assign(line);
    if (line.front() == '4' || line.front() == '5') kept.refusal.assign(line);
  }
  return 0;
}

bool IsHostNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool IsIpv6(std::string_view server) {
  in6_addr address{};
  return inet_pton(AF_INET6, std::string(server).c_str(), &address) == 1;
}

// The codes that say the server did not take the message (see ServerDidNotAccept) are kept for
// failures that leave no doubt about it.
int ExitCodeFor(CURLcode rc, long response, bool wholeMessageSent) {
  if (rc == CURLE_LOGIN_DENIED || response == 530 || response == 534 || response == 535) {
    return EACCES;
  }
  if (response >= 500) return EREMOTEIO;
  if (response >= 400) return EAGAIN;
  // The server takes a message with its reply to the end of the data; one that ends the connection
  // without that reply has not. One that does not answer in time may still take it.
  if (wholeMessageSent && rc != CURLE_SEND_ERROR && rc != CURLE_RECV_ERROR && rc != CURLE_GOT_NOTHING) return EIO;
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST: return EHOSTUNREACH;
    case CURLE_COULDNT_CONNECT: return ECONNREFUSED;
    case CURLE_OPERATION_TIMEDOUT: return ETIMEDOUT;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return ECONNRESET;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED: return EPROTO;
    default: return EIO;
  }
}

// A refusal whose enhanced status code is of the addressing class (X.1.Y, RFC 3463): a recipient
// the server does not take.
bool RefusesAnAddress(std::string_view refusal) {
  const std::size_t space = refusal.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view enhanced = refusal.substr(space + 1);
  return enhanced.size() > 4 && (enhanced[0] == '4' || enhanced[0] == '5') && enhanced.substr(1, 3) == ".1.";
}

// What went wrong, in the user's words, for the failures a user meets most and can act on.
const char* FailureCause(int exitCode, long response, std::string_view refusal) {
  switch (exitCode) {
    case EHOSTUNREACH: return "SMTPサーバーの名前が見つかりません";
    case ECONNREFUSED: return "SMTPサーバーに接続を拒否されました";
    case ETIMEDOUT: return "SMTPサーバーが時間内に応答しませんでした";
    case EPROTO: return "SMTPサーバーとの暗号化(TLS)に失敗しました";
    case EACCES: return "SMTPサーバーで認証出来ませんでした";
    case EAGAIN: return "SMTPサーバーが今はメールを受け付けません";
    case EREMOTEIO:
      return RefusesAnAddress(refusal) ? "SMTPサーバーが宛先を受け付けませんでした"
                                       : "SMTPサーバーがメールを受け付けませんでした";
    case ECONNRESET: return "SMTPサーバーとの接続が途中で切れました";
    default: return response >= 400 ? "SMTPサーバーの応答" : "SMTPサーバーとの通信に失敗しました";
  }
}

// The cause, then the server's refusal or the library's own text.
HostOutcome Failure(CURLcode rc, long response, bool wholeMessageSent, const std::string& refusal,
                    const char* errorBuffer) {
  const int exitCode = ExitCodeFor(rc, response, wholeMessageSent);
  std::string detail;
  if (response >= 400) {
    detail = refusal.empty() ? std::to_string(response) : refusal;
  } else {
    detail = *errorBuffer != '\0' ? errorBuffer : curl_easy_strerror(rc);
  }
  return {exitCode, std::string(FailureCause(exitCode, response, refusal)) + "：" + detail};
}

}  // namespace

bool IsLoopbackServer(std::string_view server) {
  if (server == "localhost") return true;
  const std::string name(server.size() > 2 && server.front() == '[' && server.back() == ']'
                             ? server.substr(1, server.size() - 2)
                             : server);
  in_addr v4{};
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

TlsMode ChooseTlsMode(const SmtpSettings& settings) {
  if (settings.port == kImplicitTlsPort) return TlsMode::Implicit;
  if (settings.authenticate && !IsLoopbackServer(settings.server)) return TlsMode::StartTlsRequired;
  return TlsMode::StartTlsIfOffered;
}

std::optional<std::string> SmtpUrl(std::string_view server, long port, TlsMode mode) {
  if (server.empty() || port <= 0 || port > 65535) return std::nullopt;
  std::string host(server);
  if (IsIpv6(server)) {
    host = "[" + host + "]";
  } else {
    for (const char c : server) {
      if (!IsHostNameChar(c)) return std::nullopt;
    }
  }
  return std::string(mode == TlsMode::Implicit ? "smtps://" : "smtp://") + host + ":" + std::to_string(port);
}

HostOutcome DeliverBySmtp(const SmtpSettings& settings, const std::string& envelopeFrom,
                          const std::vector<std::string>& recipients, MimeMessageReader& message,
                          const ProgressRecorder& record) {
  const TlsMode mode = ChooseTlsMode(settings);
  const std::optional<std::string> url = SmtpUrl(settings.server, settings.port, mode);
  if (!url) {
    return {EINVAL, "SMTPサーバーの指定が正しくありません：" + settings.server + ":" + std::to_string(settings.port)};
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return {ENOMEM, "SMTPの通信を準備出来ません。"};
  CURL* c = curl.get();
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(nullptr, curl_slist_free_all);
  for (const std::string& recipient : recipients) {
    rcpt.reset(curl_slist_append(rcpt.release(), ("<" + recipient + ">").c_str()));
  }
  const std::string from = "<" + envelopeFrom + ">";
  ServerReplies replies;
  char errorBuffer[CURL_ERROR_SIZE] = "";

  curl_easy_setopt(c, CURLOPT_URL, url->c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadUpload);
  Upload upload{message, record};
  curl_easy_setopt(c, CURLOPT_READDATA, &upload);
  if (mode != TlsMode::Implicit) {
    curl_easy_setopt(c, CURLOPT_USE_SSL, mode == TlsMode::StartTlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY);
  }
  if (!settings.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
  if (settings.authenticate) {
    curl_easy_setopt(c, CURLOPT_USERNAME, settings.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
  }
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, KeepServerReplies);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &replies);
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

  const CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OK) {
    if (record) record(HandedOverLine(replies.last));
    return {};
  }
  if (rc == CURLE_USE_SSL_FAILED && mode == TlsMode::StartTlsRequired) {
    return {EACCES, "SMTPサーバーが暗号化(STARTTLS)に対応していないため、認証を行いませんでした。"};
  }
  long response = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
  return Failure(rc, response, upload.whole, replies.refusal, errorBuffer);
}

}  // namespace yosmera
