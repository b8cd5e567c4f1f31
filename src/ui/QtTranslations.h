// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the file chooser, the standard buttons, the text fields' menus) in the
// program's language, Japanese, from the distribution's Qt translations.
class QCoreApplication;

namespace yosmera {

// False when the translations are not installed: Qt's texts then stay in English.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace yosmera
