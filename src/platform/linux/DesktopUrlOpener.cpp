// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopUrlOpener.h"

#include <QProcess>
#include <QUrl>

namespace yosmera {
namespace {

constexpr int kQueryTimeoutMs = 5000;
// xdg-open ends at once with an error when nothing can open the URL; when it is still running
// after this time, it waits for the program it started, which has the URL.
constexpr int kVerdictMs = 3000;

// Whether the desktop names a program for the URL's scheme; without the query tool, none does.
bool HasSchemeHandler(const QUrl& url) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + url.scheme()});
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
  // Qt's own opener reports success as soon as xdg-open has started; its exit status says more.
  auto* opener = new QProcess;
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({target.toString(QUrl::FullyEncoded)});
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  opener->start();
  if (opener->waitForStarted(kQueryTimeoutMs)) {
    if (!opener->waitForFinished(kVerdictMs)) return UrlOpenResult::Opened;  // deletes itself when it ends
    if (opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0) return UrlOpenResult::Opened;
  } else {
    delete opener;
  }
  // The desktop only says that it found no program or could not start it; its association for
  // the scheme tells the two failures apart.
  return HasSchemeHandler(target) ? UrlOpenResult::HandlerFailed : UrlOpenResult::NoHandler;
}

}  // namespace yosmera
