/*
 * Reads and writes the registry export text as a tree of keys and values. parse decodes the bytes,
 * checks the signature line, then walks the lines. A bracketed header selects or creates the key
 * by its path, a value line is split into name and data and turned into a typed value, and any
 * other line is kept as a loose line of the current key. serialize walks the tree back to REGEDIT4
 * text, writing quoted, dword or wrapped hex forms, and writes unrecognised data and loose lines
 * as they were read.
 */
#include "settings/RegistryHive.h"

#include "core/TextCodec.h"

#include <algorithm>
#include <optional>

namespace {
const QString Signature4 = QStringLiteral("REGEDIT4");
const QString Signature5 = QStringLiteral("Windows Registry Editor Version 5.00");
constexpr qsizetype WrapColumn = 77; // the registry editor wraps hex data before column 80

struct HexType
{
    bool isHex = false;
    int type = -1; // -1: plain "hex:" (binary)
    // Index just after the colon, where the byte list begins.
    qsizetype dataStart = 0;
};

// "hex:", "hex(2):", ... at the start of `data`, letters in any case.
HexType hexTypeOf(const QString &data)
{
    // Examples: "hex:01" gives type -1 and dataStart 4, and "HEX(2):00" gives type 2 and dataStart
    // 7. "hex(2" with no closing bracket, or "hex" with no colon, is no hex data. The number in
    // brackets is read in base 16, so "hex(b):" gives type 11.
    HexType result;
    if (!data.startsWith(QLatin1StringView("hex"), Qt::CaseInsensitive))
        return result;
    qsizetype pos = 3;
    if (pos < data.size() && data.at(pos) == QLatin1Char('(')) {
        const qsizetype close = data.indexOf(QLatin1Char(')'), pos);
        if (close < 0)
            return result;
        bool ok = false;
        const int type = data.mid(pos + 1, close - pos - 1).toInt(&ok, 16);
        if (!ok || type < 0)
            return result;
        result.type = type;
        pos = close + 1;
    }
    if (pos >= data.size() || data.at(pos) != QLatin1Char(':'))
        return result;
    result.isHex = true;
    result.dataStart = pos + 1;
    return result;
}

bool isHexDigit(QChar c)
{
    // Only ASCII hex digits count, so other Unicode digits do not pass as data.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// "01,ab,  ff" (continuations already removed) to bytes; nullopt when it is not such a list.
std::optional<QByteArray> parseHexList(const QString &list)
{
    QByteArray bytes;
    const QString trimmed = list.trimmed();
    // An empty list is valid and gives no bytes, as in "hex:" for an empty binary value.
    if (trimmed.isEmpty())
        return bytes;
    const QStringList parts = trimmed.split(QLatin1Char(','));
    bytes.reserve(parts.size());
    for (const QString &part : parts) {
        const QString digits = part.trimmed();
        // Each part must be one or two hex digits. "01, ab" gives two bytes, while "01,,02", a
        // trailing comma or "123" makes the whole list invalid.
        if (digits.isEmpty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), isHexDigit))
            return std::nullopt;
        bytes.append(static_cast<char>(digits.toUInt(nullptr, 16)));
    }
    return bytes;
}

// A quoted text starting at `pos` (at the opening quote), with \\ and \" escaped; `pos` ends
// after the closing quote.
std::optional<QString> parseQuoted(const QString &line, qsizetype &pos)
{
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            return text;
        }
        // Only a backslash before another backslash or a quote is an escape; any other backslash
        // is kept as text. An unclosed quote gives nullopt and leaves pos where it was.
        if (c == QLatin1Char('\\') && i + 1 < line.size()
            && (line.at(i + 1) == QLatin1Char('\\') || line.at(i + 1) == QLatin1Char('"'))) {
            text.append(line.at(++i));
            continue;
        }
        text.append(c);
    }
    return std::nullopt;
}

QString quoted(const QString &text)
{
    // Escapes exactly what parseQuoted unescapes, so text written by it reads back the same.
    QString result;
    result.reserve(text.size() + 2);
    result.append(QLatin1Char('"'));
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            result.append(QLatin1Char('\\'));
        result.append(c);
    }
    result.append(QLatin1Char('"'));
    return result;
}

// Text of a hex(1) or hex(2) value: UTF-16 in the version 5 form, 8-bit text in REGEDIT4;
// the one terminating zero is dropped. An odd number of bytes is no UTF-16: those bytes are
// taken as they stand, as REGEDIT4 (the form written back) will read them.
QString textOfBytes(QByteArray bytes, bool utf16)
{
    // Only one terminating zero is removed; any further zeros stay in the text.
    if (utf16 && bytes.size() % 2 == 0) {
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
        if (text.endsWith(QChar(0)))
            text.chop(1);
        return text;
    }
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return TextCodec::decode8Bit(bytes);
}

// The value of a value line's data part (after "="); Unrecognised when it is none of ours.
RegistryValue valueOfData(const QString &name, const QString &rawData, const QString &joinedData, bool utf16)
{
    RegistryValue value;
    value.name = name;
    value.type = RegistryValueType::Unrecognised;
    value.rawData = rawData;

    // A quoted string must be followed by nothing but spaces. Otherwise the line stays
    // Unrecognised, with its raw data.
    if (joinedData.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        std::optional<QString> text = parseQuoted(joinedData, pos);
        if (text && joinedData.mid(pos).trimmed().isEmpty()) {
            value.type = RegistryValueType::String;
            value.text = *text;
            value.rawData.clear();
        }
        return value;
    }
    if (joinedData.startsWith(QLatin1StringView("dword:"), Qt::CaseInsensitive)) {
        const QString digits = joinedData.mid(6).trimmed();
        // One to eight hex digits fit the 32-bit number; "dword:2a" gives 42.
        if (!digits.isEmpty() && digits.size() <= 8 && std::all_of(digits.begin(), digits.end(), isHexDigit)) {
            value.type = RegistryValueType::DWord;
            value.number = digits.toUInt(nullptr, 16);
            value.rawData.clear();
        }
        return value;
    }
    const HexType hex = hexTypeOf(joinedData);
    // Only plain hex, hex(1) and hex(2) are read; any other hex type is kept as Unrecognised.
    if (!hex.isHex || (hex.type != -1 && hex.type != 1 && hex.type != 2))
        return value;
    const std::optional<QByteArray> bytes = parseHexList(joinedData.mid(hex.dataStart));
    if (!bytes)
        return value;
    if (hex.type == -1) {
        value.type = RegistryValueType::Binary;
        value.bytes = *bytes;
    } else {
        value.type = hex.type == 1 ? RegistryValueType::String : RegistryValueType::ExpandString;
        value.text = textOfBytes(*bytes, utf16);
    }
    // Raw data is kept only for Unrecognised values, so a recognised value is written back from
    // its typed fields.
    value.rawData.clear();
    return value;
}

QString decodeFile(const QByteArray &bytes)
{
    // A UTF-16 little-endian byte order mark leads to UTF-16 text, and an odd last byte is left
    // out. A UTF-8 byte order mark is skipped before the 8-bit decoding.
    if (bytes.startsWith("\xff\xfe"))
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    if (bytes.startsWith("\xef\xbb\xbf"))
        return TextCodec::decode8Bit(QByteArrayView(bytes).sliced(3));
    return TextCodec::decode8Bit(bytes);
}

bool needsHexForm(const QString &text)
{
    // Control characters and DEL cannot be carried by the quoted form, whose only escapes are for
    // backslash and quote. Such text therefore goes out as hex(1).
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

void appendHexData(QString &out, QString line, const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QString token = QString::asprintf("%02x", static_cast<unsigned char>(bytes.at(i)));
        if (i + 1 < bytes.size())
            token.append(QLatin1Char(','));
        // A token that would pass WrapColumn starts a new line, and the old line ends with a
        // backslash. The length check keeps a token from being moved off a line that holds only
        // the two-space indent.
        if (line.size() + token.size() > WrapColumn && line.size() > 2) {
            out += line + QStringLiteral("\\\r\n");
            line = QStringLiteral("  ");
        }
        line += token;
    }
    out += line + QStringLiteral("\r\n");
}

QByteArray textBytes(const QString &text)
{
    QByteArray bytes = TextCodec::encode8Bit(text);
    // The terminating zero that textOfBytes drops on reading.
    bytes.append('\0');
    return bytes;
}

void serializeValue(QString &out, const RegistryValue &value)
{
    const QString prefix = (value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name)) + QLatin1Char('=');
    switch (value.type) {
    case RegistryValueType::String:
        if (needsHexForm(value.text))
            appendHexData(out, prefix + QStringLiteral("hex(1):"), textBytes(value.text));
        else
            out += prefix + quoted(value.text) + QStringLiteral("\r\n");
        break;
    case RegistryValueType::ExpandString:
        // Expandable text is always written in hex(2) form, as 8-bit bytes with a terminating
        // zero.
        appendHexData(out, prefix + QStringLiteral("hex(2):"), textBytes(value.text));
        break;
    case RegistryValueType::DWord:
        // Eight hex digits, zero-padded: 42 is written as dword:0000002a.
        out += prefix + QStringLiteral("dword:%1\r\n").arg(value.number, 8, 16, QLatin1Char('0'));
        break;
    case RegistryValueType::Binary:
        appendHexData(out, prefix + QStringLiteral("hex:"), value.bytes);
        break;
    case RegistryValueType::Unrecognised: {
        QString raw = value.rawData;
        // Continuation lines were joined with line feeds on reading. They get their carriage
        // return back here, so the data goes out as it came in.
        raw.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        out += prefix + raw + QStringLiteral("\r\n");
        break;
    }
    }
}

void serializeKey(QString &out, const RegistryKey &key, const QString &path)
{
    // A key with nothing of its own is implied by its sub-keys' headers.
    if (!key.values().isEmpty() || !key.looseLines().isEmpty() || key.children().empty()) {
        out += QStringLiteral("\r\n[") + path + QStringLiteral("]\r\n");
        for (const RegistryValue &value : key.values())
            serializeValue(out, value);
        for (const QString &line : key.looseLines())
            out += line + QStringLiteral("\r\n");
    }
    // Each child's full path is built from its parent's. So a key A whose only content is sub-key
    // B writes just the header [A\B].
    for (const auto &child : key.children())
        serializeKey(out, *child, path + QLatin1Char('\\') + child->name());
}
} // namespace

RegistryHive::RegistryHive() : m_top(std::make_unique<RegistryKey>(QString())) {}

QString RegistryHive::tooLargeText()
{
    return QStringLiteral("the file is larger than %1 MB").arg(MaxFileBytes / (1024 * 1024));
}

RegistryKey *RegistryHive::find(const QStringList &path) const
{
    // An empty path gives the nameless top node; the first missing name gives nullptr.
    RegistryKey *key = m_top.get();
    for (const QString &name : path) {
        key = key->child(name);
        if (!key)
            return nullptr;
    }
    return key;
}

RegistryKey &RegistryHive::ensure(const QStringList &path)
{
    RegistryKey *key = m_top.get();
    // Every missing key along the path is created; existing ones are found without regard to
    // letter case.
    for (const QString &name : path)
        key = &key->ensureChild(name);
    return *key;
}

bool RegistryHive::isWrittenInAnotherForm(const QByteArray &bytes)
{
    // A UTF-16 mark, or bytes that are not valid UTF-8 once a UTF-8 mark is skipped, mean the
    // file's form changes when it is written.
    if (bytes.startsWith("\xff\xfe"))
        return true;
    const QByteArrayView text = bytes.startsWith("\xef\xbb\xbf") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (!TextCodec::isValidUtf8(text))
        return true;
    // The first non-empty line decides the result; a file with no such line gives false.
    for (const QString &line : decodeFile(bytes).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            return line.trimmed() == Signature5;
    }
    return false;
}

bool RegistryHive::parse(const QByteArray &bytes, RegistryHive &hive, QString &error)
{
    if (bytes.size() > MaxFileBytes) {
        error = tooLargeText();
        return false;
    }
    const QString text = decodeFile(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    // Stripping the carriage return lets CRLF and LF files read alike.
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

    // The tree is built in a local hive and moved into `hive` only at the end, so a failed parse
    // leaves the caller's hive untouched.
    RegistryHive result;
    qsizetype index = 0;
    while (index < lines.size() && lines.at(index).trimmed().isEmpty())
        ++index;
    const QString signature = index < lines.size() ? lines.at(index).trimmed() : QString();
    if (signature != Signature4 && signature != Signature5) {
        error = QStringLiteral("line %1: the file does not begin with \"REGEDIT4\"").arg(std::min(index, lines.size() - 1) + 1);
        return false;
    }
    ++index;
    // The version 5 form keeps the text of hex(1) and hex(2) values in UTF-16.
    const bool utf16Strings = signature == Signature5;

    RegistryKey *current = &result.top();
    for (; index < lines.size(); ++index) {
        const QString &line = lines.at(index);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            // A header with no closing bracket becomes an empty path and is refused. So are
            // headers starting with "-" and paths with an empty part, such as [A\\B].
            const QString path = trimmed.endsWith(QLatin1Char(']')) ? trimmed.mid(1, trimmed.size() - 2) : QString();
            const QStringList names = path.split(QLatin1Char('\\'));
            if (path.isEmpty() || path.startsWith(QLatin1Char('-')) || names.contains(QString())) {
                error = QStringLiteral("line %1: \"%2\" is not a key path").arg(index + 1).arg(trimmed);
                return false;
            }
            if (names.size() > MaxDepth) {
                error = QStringLiteral("line %1: the key path is deeper than %2 keys").arg(index + 1).arg(MaxDepth);
                return false;
            }
            // A header repeated later, in any letter case, returns to the same key, whose values
            // then merge.
            current = &result.ensure(names);
            continue;
        }

        // A value line: @= or "name"=, then the data.
        QString name;
        qsizetype pos = 0;
        while (pos < line.size() && line.at(pos).isSpace())
            ++pos;
        bool named = false;
        if (pos < line.size() && line.at(pos) == QLatin1Char('@')) {
            ++pos;
            named = true;
        } else if (std::optional<QString> quotedName = parseQuoted(line, pos)) {
            name = *quotedName;
            named = true;
        }
        while (named && pos < line.size() && line.at(pos).isSpace())
            ++pos;
        // A line not in the name= form is kept as a loose line of the current key. Lines before
        // the first header go to the top node, which serialize writes right after the signature.
        if (!named || pos >= line.size() || line.at(pos) != QLatin1Char('=')) {
            current->looseLines().append(line);
            continue;
        }
        ++pos;
        while (pos < line.size() && line.at(pos).isSpace())
            ++pos;

        // rawData keeps the text after "=" as written, for writing back unchanged; joinedData is
        // the trimmed form that gets parsed.
        QString rawData = line.mid(pos);
        QString joinedData = rawData.trimmed();
        if (hexTypeOf(joinedData).isHex) {
            // Hex data goes on over the next lines while a line ends with a backslash; the end of
            // the file counts as an empty line, so that the kept text never takes in a line
            // written after it.
            while (joinedData.endsWith(QLatin1Char('\\'))) {
                joinedData.chop(1);
                ++index;
                const QString next = index < lines.size() ? lines.at(index) : QString();
                rawData += QLatin1Char('\n') + next;
                joinedData += next.trimmed();
            }
        }
        // After continuations, index points at the last line taken in, so the loop's increment
        // moves past them. A value name seen again replaces the earlier value in place.
        current->setValue(valueOfData(name, rawData, joinedData, utf16Strings));
    }
    hive = std::move(result);
    return true;
}

QByteArray RegistryHive::serialize() const
{
    QString out = Signature4 + QStringLiteral("\r\n");
    for (const QString &line : m_top->looseLines())
        out += line + QStringLiteral("\r\n");
    for (const auto &child : m_top->children())
        serializeKey(out, *child, child->name());
    return TextCodec::encode8Bit(out);
}
