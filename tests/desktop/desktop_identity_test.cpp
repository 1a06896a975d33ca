// What each program's windows tell the desktop: the names of its menu entry,
// and the tank icon built into the program, pixel for pixel the committed
// PNGs up to 128 pixels.

#include "src/desktop/desktop_identity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace tankduel {
namespace {

TEST(DesktopIdentity, EachEntryGivesItsNameAsApplicationAndDesktopFileAndLeavesTitlesAlone) {
    struct Case {
        MenuEntry entry;
        QString name;
    };
    for (const Case& c : {Case{MenuEntry::Server, QStringLiteral("tankduel-server")},
                          Case{MenuEntry::Play, QStringLiteral("tankduel-play")}}) {
        takeDesktopIdentity(c.entry);
        EXPECT_EQ(QString::fromLatin1(desktopEntryName(c.entry)), c.name);
        EXPECT_EQ(QCoreApplication::applicationName(), c.name); // X11's window class
        EXPECT_EQ(QGuiApplication::desktopFileName(), c.name);  // the Wayland app id
        // A display name of its own would be added to every window title.
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), c.name);
    }
}

TEST(DesktopIdentity, EveryWindowGetsTheCommittedTankPngsUpTo128Pixels) {
    takeDesktopIdentity(MenuEntry::Server);
    const QIcon icon = QGuiApplication::windowIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> expected = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    ASSERT_EQ(sizes, expected);
    for (const QSize& size : expected) {
        const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage committed =
            QImage(QStringLiteral(TANKDUEL_SOURCE_DIR "/packaging/icons/tankduel-server-%1.png").arg(size.width()))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), size);
        EXPECT_EQ(shown, committed) << size.width() << " pixels";
    }
    QWidget window;
    EXPECT_EQ(window.windowIcon().availableSizes().size(), expected.size());
}

} // namespace
} // namespace tankduel
