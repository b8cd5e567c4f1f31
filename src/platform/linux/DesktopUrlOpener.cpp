// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace yosmera {
namespace {

constexpr int kQueryTimeoutMs = 5000;

// Whether the desktop names a program for the URL's scheme; without the query tool, none does.
bool HasSchemeHandler(const QUrl& url) {
  QProcess query;
  query.start("xdg-mime", {"query", "default", "x-scheme-handler/" + url.scheme()});
  if (!query.waitForFinished(kQueryTimeoutMs)) {
    query.kill();
    query.waitForFinished();
    return false;
  }
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

UrlOpenResult DesktopUrlOpener::Open(const std::string& url) {
  const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
  if (QDesktopServices::openUrl(target)) return UrlOpenResult::Opened;
  // The desktop only says that it found no launcher or could not start it; its association for
  // the scheme tells the two failures apart.
  return HasSchemeHandler(target) ? UrlOpenResult::HandlerFailed : UrlOpenResult::NoHandler;
}

}  // namespace yosmera
