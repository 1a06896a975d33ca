/*
 * Maps each byte to one character through characterOfByte, so the text always has exactly as many
 * characters as the line has bytes.
 */
#include "src/window/line_text.h"

#include "src/feed/byte_text.h"

namespace tankduel {

QString lineToText(std::string_view line) {
    QString text(qsizetype(line.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : line)
        *out++ = QChar(characterOfByte(byte));
    return text;
}

} // namespace tankduel
