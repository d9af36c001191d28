#pragma once

namespace shell {

/// Installs Qt's own translations (the texts of its dialogs: buttons, labels, file types) for
/// the user's language, QLocale's default, so that a dialog does not mix the program's texts
/// with English ones. Loads them the first time and again only when the language changed; a
/// language Qt has no translations for leaves Qt's English.
void UseQtTranslations();

}  // namespace shell
