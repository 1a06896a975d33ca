#pragma once
// tankduel-feed in the user's language: the translation the locale
// variables choose (src/client/words/language_choice.h), embedded in the
// program, and Qt's own for its dialogs where the system has it.

#include "src/client/words/language_choice.h"

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace tankduel {

// The languages the program carries besides English: "de", "fr", "ru".
QStringList feedLanguages();

// Loads the chosen translation and makes trText() use it; gives the
// language, empty for English (nothing loaded). Before any window, for
// --help too; a second call replaces the first.
QString loadFeedTranslation(const LocaleVariables& variables = localeVariables());

// Gives the loaded translations to the application, for tr() in the windows.
void installFeedTranslation(QCoreApplication& application);

} // namespace tankduel
