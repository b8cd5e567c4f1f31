// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/KeychainPasswordVault.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace yosmera {
namespace {

VaultAnswer AnswerOf(const QKeychain::Job& ended) {
  switch (ended.error()) {
    case QKeychain::NoError: return VaultAnswer::Done;
    case QKeychain::EntryNotFound: return VaultAnswer::NotFound;
    default: return VaultAnswer::Unavailable;
  }
}

// Starts the job and waits for its end, at most `waitMs`; `finished` runs on the ended job while
// it still exists. A job that has not ended in time is left to end and delete itself later.
VaultAnswer RunJob(QKeychain::Job* job, int waitMs, const std::function<void(QKeychain::Job&)>& finished) {
  QEventLoop loop;
  std::optional<VaultAnswer> answer;
  QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* ended) {
    answer = AnswerOf(*ended);
    if (finished) finished(*ended);
    loop.quit();
  });
  QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
  job->start();
  loop.exec();
  return answer.value_or(VaultAnswer::TimedOut);
}

}  // namespace

VaultAnswer KeychainPasswordVault::Read(const std::string& key, std::string& secret) {
  auto* job = new QKeychain::ReadPasswordJob(service_);
  job->setKey(QString::fromStdString(key));
  return RunJob(job, waitMs_, [&secret](QKeychain::Job& ended) {
    if (ended.error() == QKeychain::NoError) {
      secret = static_cast<QKeychain::ReadPasswordJob&>(ended).textData().toStdString();
    }
  });
}

void KeychainPasswordVault::Write(const std::string& key, const std::string& secret,
                                  std::function<void(VaultAnswer)> answered) {
  auto* job = new QKeychain::WritePasswordJob(service_);  // deletes itself once it has ended
  job->setKey(QString::fromStdString(key));
  job->setTextData(QString::fromStdString(secret));
  QObject::connect(job, &QKeychain::Job::finished, job,
                   [answered = std::move(answered)](QKeychain::Job* ended) { answered(AnswerOf(*ended)); });
  job->start();
}

}  // namespace yosmera
