#include "src/window/line_text.h"

namespace tankduel {

QString lineToText(std::string_view line) {
    QString text(qsizetype(line.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (unsigned char byte : line)
        *out++ = byte < 0x80 ? QChar(byte) : QChar(QChar::ReplacementCharacter);
    return text;
}

} // namespace tankduel
