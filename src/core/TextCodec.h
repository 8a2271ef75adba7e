#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// 8-bit text of files and the store: bytes that are valid UTF-8 are UTF-8, anything else is
// Windows-1252 (files made by the Windows program). Text is always written as UTF-8.
namespace TextCodec {
bool isValidUtf8(QByteArrayView bytes);
QString decode8Bit(QByteArrayView bytes);
// The same decoding written to `out`, which has room for bytes.size() characters; gives the
// number of characters written.
qsizetype decode8BitInto(QByteArrayView bytes, QChar *out);
QString decodeWindows1252(QByteArrayView bytes);
inline QByteArray encode8Bit(QStringView text) { return text.toUtf8(); }
// The longest prefix of `utf8` of at most `maxBytes` bytes that ends on a character boundary.
QByteArray cutAtCharacterBoundary(const QByteArray &utf8, qsizetype maxBytes);
// The text with its control characters (C0 other than tab, DEL and C1) written as \xNN: a file's
// text shown in a message can then never steer a terminal.
QString showControlCharacters(const QString &text);
} // namespace TextCodec
