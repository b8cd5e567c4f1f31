// SPDX-License-Identifier: GPL-3.0-or-later
// The About box names the version the project defines, the Qt it runs on, the licence and the
// project's address.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/MainWindow.h"

namespace yosmera::test {
namespace {

// The About box is modal, so ShowAboutBox below does not return until something closes it; the
// zero-delay timer runs inside the box's own event loop, reads the open box and clicks its OK
// button.
TEST(AboutBoxTest, NamesVersionQtLicenceAndAddress) {
  QStringList texts;
  QTimer::singleShot(0, [&texts] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no About box is open";
    // Every label's text is collected, so the checks do not depend on which label holds which
    // line.
    for (const QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
    box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  ShowAboutBox(nullptr);

  // Joining with newlines lets the checks demand that the version and the Qt line each end a line,
  // so a shown "Version 1.23" would not pass for a defined "1.2".
  const QString shown = texts.join(u'\n');
  EXPECT_TRUE(shown.contains(QStringLiteral("Yosmera Version " YOSMERA_PROJECT_VERSION "\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Qt %1\n").arg(QString::fromUtf8(qVersion())))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("(GPL-3.0-or-later)"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("href=\"" YOSMERA_PROJECT_URL "\""))) << shown.toStdString();
  // The box must not list build options.
  EXPECT_FALSE(shown.contains(QStringLiteral("Build Option"))) << shown.toStdString();
}

}  // namespace
}  // namespace yosmera::test
