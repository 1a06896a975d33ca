/*
 * Picks the translation for tankduel-feed's texts from the .qm files embedded under the resource
 * folder, loads it into a process-wide translator and points the trText() hook at it. Two static
 * translators and the `loaded` flag link the two public calls: loadFeedTranslation must run first,
 * and installFeedTranslation then hands the application what it loaded, or removes both
 * translators when nothing was.
 */
#include "src/client/language/feed_translation.h"

#include "src/client/words/translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <vector>

namespace tankduel {

namespace {

// Where qt_add_translations puts the .qm files: ":/i18n/tankduel-feed_ru.qm".
const QString kFolder = QStringLiteral(":/i18n");
// feedLanguages strips this prefix and the ".qm": "tankduel-feed_ru.qm" gives "ru".
const QString kPrefix = QStringLiteral("tankduel-feed_");

// For the process's life: the hook and the application read them.
QTranslator& feedTranslator() {
    static QTranslator translator;
    return translator;
}

QTranslator& qtTranslator() {
    static QTranslator translator;
    return translator;
}

// Set by loadFeedTranslation and read by installFeedTranslation.
bool loaded = false;

std::string translateWithQt(const char* context, const char* text, const char* disambiguation, int n) {
    return feedTranslator().translate(context, text, disambiguation, n).toStdString();
}

} // namespace

QStringList feedLanguages() {
    QStringList languages;
    for (const QString& file : QDir(kFolder).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name))
        languages << file.mid(kPrefix.size()).chopped(3);
    return languages;
}

QString loadFeedTranslation(const LocaleVariables& variables) {
    std::vector<std::string> available;
    for (const QString& language : feedLanguages())
        available.push_back(language.toStdString());
    const QString language = QString::fromStdString(chooseLanguage(variables, available));
    // An empty choice (English) short-circuits, so no file is loaded.
    loaded = !language.isEmpty() && feedTranslator().load(kPrefix + language, kFolder);
    if (!loaded) {
        // Clearing the hook keeps a second call that finds no language from leaving an earlier
        // translation in use.
        setTranslateHook(nullptr);
        return {};
    }
    setTranslateHook(translateWithQt);
    // Optional: Qt's own words (its dialogs' buttons), where installed.
    (void)qtTranslator().load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return language;
}

void installFeedTranslation(QCoreApplication& application) {
    if (!loaded) {
        application.removeTranslator(&feedTranslator());
        application.removeTranslator(&qtTranslator());
        return;
    }
    // Qt searches the most recently installed translator first, so the feed's own, installed last,
    // wins over qtbase.
    if (!qtTranslator().isEmpty())
        application.installTranslator(&qtTranslator());
    application.installTranslator(&feedTranslator());
}

} // namespace tankduel
