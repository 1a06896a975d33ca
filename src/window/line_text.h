#pragma once
// A received line as the message field shows it: each byte one character, as
// src/feed/byte_text.h reads it (NUL included).

#include <QString>

#include <string_view>

namespace tankduel {

QString lineToText(std::string_view line);

} // namespace tankduel
