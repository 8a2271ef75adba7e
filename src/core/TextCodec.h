#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// 8-bit text of files and the store: bytes that are valid UTF-8 are UTF-8, anything else is
// Windows-1252 (files made by the Windows program). Text is always written as UTF-8.
namespace TextCodec {
bool isValidUtf8(QByteArrayView bytes);
// The length of the longest start of `bytes` made of whole UTF-8 characters.
qsizetype validUtf8Prefix(QByteArrayView bytes);
// Whether `bytes` (fewer than four) could be the start of a UTF-8 character that more bytes complete.
bool isUtf8SequenceStart(QByteArrayView bytes);
QString decode8Bit(QByteArrayView bytes);
// The same decoding written to `out`, which has room for bytes.size() characters; gives the
// number of characters written.
qsizetype decode8BitInto(QByteArrayView bytes, QChar *out);
QString decodeWindows1252(QByteArrayView bytes);
// The same decoding of Windows-1252 alone, into room for bytes.size() characters.
void decodeWindows1252Into(QByteArrayView bytes, QChar *out);
inline QByteArray encode8Bit(QStringView text) { return text.toUtf8(); }
// The longest prefix of `utf8` of at most `maxBytes` bytes that ends on a character boundary.
QByteArray cutAtCharacterBoundary(const QByteArray &utf8, qsizetype maxBytes);
// The text with its control characters (C0 other than tab, DEL and C1) written as \xNN: a file's
// text shown in a message can then never steer a terminal.
QString showControlCharacters(const QString &text);
} // namespace TextCodec
