/*
 * Sets the application name and the desktop file name to the menu entry's name. It builds one
 * window icon from every file in the :/tankduel/icons resource folder, each added as another size
 * of the same QIcon.
 */
#include "src/desktop/desktop_identity.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

namespace tankduel {

const char* desktopEntryName(MenuEntry entry) {
    // Any entry other than Server gives the play entry's name.
    return entry == MenuEntry::Server ? "tankduel-server" : "tankduel-play";
}

void takeDesktopIdentity(MenuEntry entry) {
    const QString name = QString::fromLatin1(desktopEntryName(entry));
    // No display name: Qt would add it to every window title.
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
    QIcon icon;
    const QDir icons(QStringLiteral(":/tankduel/icons"));
    for (const QString& file : icons.entryList(QDir::Files))
        icon.addFile(icons.filePath(file));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace tankduel
