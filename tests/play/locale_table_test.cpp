// tankduel-feed in each language it carries, chosen from the locale
// variables: the play window's texts (offscreen), --help and a usage error,
// and the Russian plural forms; English for C and an unknown locale.

#include "src/client/feed_modes.h"
#include "src/client/language/feed_translation.h"
#include "src/client/play/score_band.h"
#include "src/client/words/translate.h"
#include "tests/play/play_fixture.h"

#include <QApplication>

#include <sstream>

namespace tankduel::testing {
namespace {

// Each test switches the running application's language by loading a translation from locale
// variables and installing it on qApp, and TearDown then puts English back so that later tests
// read English texts.
class LocaleTable : public PlayFixture {
protected:
    // Loads the translation chosen from the variables, then installs it on qApp. This is the same
    // pair of calls the table test makes by hand at each row.
    void speak(const LocaleVariables& variables) {
        loadFeedTranslation(variables);
        installFeedTranslation(*qApp);
    }
    // Whatever a case left, the other tests read English.
    void TearDown() override {
        // The window is dropped before the language changes back.
        window.reset();
        speak({});
    }
};

// If the text has no newline, find returns npos and substr keeps the whole string.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Runs the feed, expects exit status 2 for a usage error, and returns only what it wrote to the
// error stream. Standard output is discarded.
std::string usageError(std::vector<std::string> args) {
    std::ostringstream out, err;
    EXPECT_EQ(runFeed(args, out, err), 2);
    return err.str();
}

// Each row gives the language that loadFeedTranslation reports and the texts expected under it. C
// and xx_YY report an empty language and get the English texts.
TEST_F(LocaleTable, EachLocaleGetsItsLanguageOrEnglish) {
    const struct {
        const char* locale;
        const char* language;
        const char* title;
        const char* keys; // the red tank's line
        const char* score;
        const char* usage;  // --help's first words
        const char* common; // a line of its options
        const char* error;  // an unknown option
    } cases[] = {
        {"ru_RU.UTF-8", "ru", "tankduel play: красный",
         "Красный: W/S или ↑/↓ — ехать, A/D или ←/→ — поворот, Пробел или Enter — огонь", "Красный 0 : 0 Синий",
         "Запуск: tankduel-feed [--host H]", "  --help        этот текст",
         "tankduel-feed: неизвестный параметр «--bogus»\nРежимы и параметры: «tankduel-feed --help».\n"},
        {"de_DE.UTF-8", "de", "tankduel play: Rot",
         "Rot: W/S oder ↑/↓ fahren, A/D oder ←/→ drehen, Leertaste oder Enter feuert", "Rot 0 : 0 Blau",
         "Aufruf: tankduel-feed [--host H]", "  --help        dieser Text",
         "tankduel-feed: unbekannte Option „--bogus“\nModi und Optionen: „tankduel-feed --help“.\n"},
        {"fr_FR.UTF-8", "fr", "tankduel play: rouge",
         "Rouge\u00a0: W/S ou ↑/↓ pour avancer, A/D ou ←/→ pour tourner, Espace ou Entrée pour tirer",
         "Rouge 0 : 0 Bleu", "Utilisation\u00a0: tankduel-feed [--host H]", "  --help        ce texte",
         "tankduel-feed: option inconnue «\u00a0--bogus\u00a0»\nModes et options\u00a0: «\u00a0tankduel-feed "
         "--help\u00a0».\n"},
        {"C", "", "tankduel play: red", "Red: W/S or ↑/↓ drive, A/D or ←/→ turn, Space or Enter fires",
         "Red 0 : 0 Blue", "Usage: tankduel-feed [--host H]", "  --help        this text",
         "tankduel-feed: unknown option '--bogus'\nRun 'tankduel-feed --help' for the modes and options.\n"},
        {"xx_YY.UTF-8", "", "tankduel play: red", "Red: W/S or ↑/↓ drive, A/D or ←/→ turn, Space or Enter fires",
         "Red 0 : 0 Blue", "Usage: tankduel-feed [--host H]", "  --help        this text",
         "tankduel-feed: unknown option '--bogus'\nRun 'tankduel-feed --help' for the modes and options.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Only LANG is set; the other locale variables keep their defaults.
        const LocaleVariables variables{.lang = c.locale};
        EXPECT_EQ(loadFeedTranslation(variables).toStdString(), c.language);
        installFeedTranslation(*qApp);
        open(Seat::RedOnly);
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
        EXPECT_EQ(firstLine(window->keysText().toStdString()), c.keys);
        EXPECT_EQ(scoreText({}).toStdString(), c.score);
        const std::string usage = feedUsage();
        // rfind with position 0 can match only at the start, so this checks that the usage text
        // begins with the row's words.
        EXPECT_EQ(usage.rfind(c.usage, 0), 0u) << firstLine(usage);
        // The option line must stand as a whole line, with a newline on each side.
        EXPECT_NE(usage.find(std::string("\n") + c.common + "\n"), std::string::npos) << usage;
        // The unknown option comes before the mode, and the error text names it in the row's
        // language.
        EXPECT_EQ(usageError({"--bogus", "play"}), c.error);
    }
}

// Each carried language is chosen by its name even under an English LANG. Its "Usage:" text must
// differ from the source text, which shows that the loaded file really translates it.
TEST_F(LocaleTable, EveryCarriedLanguageLoadsAndIsChosenByItsName) {
    EXPECT_EQ(feedLanguages(), QStringList({"de", "fr", "ru"}));
    for (const QString& language : feedLanguages()) {
        EXPECT_EQ(loadFeedTranslation({.language = language.toStdString(), .lang = "en_US.UTF-8"}), language);
        EXPECT_NE(trText("Usage", "Usage:"), "Usage:") << language.toStdString();
    }
}

// Russian picks among three forms: 1 and 21 take one form, 3 and 22 another, and 8 and 11 the
// third (for example тик, тика, тиков).
TEST_F(LocaleTable, RussianCountsTakeTheirThreePluralForms) {
    speak({.lang = "ru_RU.UTF-8"});
    const struct {
        int n;
        const char* ticks;
        const char* degrees;
    } cases[] = {
        {1, "реагирует через 1 тик", "целится с точностью до 1 градуса"},
        {3, "реагирует через 3 тика", "целится с точностью до 3 градусов"},
        {8, "реагирует через 8 тиков", "целится с точностью до 8 градусов"},
        {11, "реагирует через 11 тиков", "целится с точностью до 11 градусов"},
        {21, "реагирует через 21 тик", "целится с точностью до 21 градуса"},
        {22, "реагирует через 22 тика", "целится с точностью до 22 градусов"},
    };
    for (const auto& c : cases) {
        // The count passed as n both fills %n and selects the plural form.
        EXPECT_EQ(QCoreApplication::translate("PlayTexts", "it reacts after %n tick(s)", nullptr, c.n).toStdString(),
                  c.ticks);
        EXPECT_EQ(QCoreApplication::translate("PlayTexts", "aims within %n degree(s)", nullptr, c.n).toStdString(),
                  c.degrees);
    }
    // The same forms reach the Qt-free code through the hook.
    EXPECT_EQ(withArgs(trText("Run", "the server closed after %1 line(s)", nullptr, 2), {"2"}),
              "сервер закрыл соединение после 2 строк");
    EXPECT_EQ(withArgs(trText("Run", "the server closed after %1 line(s)", nullptr, 1), {"1"}),
              "сервер закрыл соединение после 1 строки");
    // The hook runs on the window before its title and opponent text are read. Under Hard, the
    // opponent text quotes 8 ticks and 3 degrees, each in its own plural form.
    open(Seat::RedOnly, KeyReading::ByKey, [](PlayWindow& w) { w.playAgainst(Side::Blue, Level::Hard, 1); });
    EXPECT_EQ(window->windowTitle().toStdString(), "tankduel play: красный против компьютера, сложный");
    EXPECT_EQ(window->opponentText().toStdString(),
              "Синий: компьютер, уровень сложный (реагирует через 8 тиков и целится с точностью до 3 градусов)");
}

} // namespace
} // namespace tankduel::testing
