/*
 * Keeps a single translator for Qt's own texts, parented to the application, and reloads it for
 * the default locale whenever that locale's name differs from the one last loaded.
 */
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

void UseQtTranslations() {
  static QTranslator* translator = nullptr;
  static QString language;
  const QLocale locale;
  if (translator != nullptr && locale.name() == language) return;
  language = locale.name();
  if (translator == nullptr) {
    translator = new QTranslator(QCoreApplication::instance());
  } else {
    // The old texts come out before the reload; a failed load leaves the translator uninstalled,
    // so Qt shows English.
    QCoreApplication::removeTranslator(translator);
  }
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace shell
