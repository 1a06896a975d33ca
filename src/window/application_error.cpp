/*
 * Builds and delivers the last-chance error report: applicationErrorText makes the text, taking
 * the kind and address from a Failure and fixed fallbacks for any other exception, and
 * showApplicationError writes it to stderr, flushed, before any modal box can block.
 */
#include "src/window/application_error.h"

#include "src/feed/errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdint>
#include <cstdio>

namespace tankduel {

QString applicationErrorText(const std::exception& failure, const QString& module) {
    const auto* known = dynamic_cast<const Failure*>(&failure);
    const QString kind = known ? QString::fromLatin1(known->kind()) : QStringLiteral("Exception");
    // Any other exception reports address zero, padded to sixteen upper-case hexadecimal digits:
    // 0000000000000000.
    const auto address = reinterpret_cast<std::uintptr_t>(known ? known->address() : nullptr);
    QString message = QString::fromUtf8(failure.what());
    // A message already ending in a full stop gets no second one.
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4")
        .arg(kind, module, QStringLiteral("%1").arg(quint64(address), 16, 16, QLatin1Char('0')).toUpper(), message);
}

void showApplicationError(const std::exception& failure) {
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString text = applicationErrorText(failure, module);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    // Nobody could dismiss a box on a platform without a screen.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace tankduel
