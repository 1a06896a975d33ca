#pragma once
// The last-chance error report for a failure that escapes the start-up.

#include <QString>

#include <exception>

namespace tankduel {

// The report's two lines: "Exception <kind> in module <program> at <address>."
// and the failure's message, ending in a full stop.
QString applicationErrorText(const std::exception& failure, const QString& module);

// Writes the two lines to stderr and, where there is a screen to show it on,
// shows them in a modal box titled "Application Error" until dismissed.
void showApplicationError(const std::exception& failure);

} // namespace tankduel
