#pragma once
// A received line as text: one character per byte, bytes 0x00-0x7F as that
// ASCII character (NUL included), every byte 0x80-0xFF as U+FFFD.

#include <QString>

#include <string_view>

namespace tankduel {

QString lineToText(std::string_view line);

} // namespace tankduel
