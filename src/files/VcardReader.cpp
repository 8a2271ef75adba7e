#include "files/VcardReader.h"

#include "core/BirthdateRule.h"
#include "core/Blanks.h"
#include "core/TextCodec.h"

#include <QByteArray>
#include <QDate>
#include <QStringDecoder>

#include <climits>
#include <cstring>
#include <optional>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

QByteArray upper(QByteArrayView bytes)
{
    return bytes.toByteArray().toUpper();
}

QByteArrayView trimmedView(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// Physical lines joined into logical lines: a line that begins with a blank continues the one
// before, and a quoted-printable value that ends with "=" goes on in the next. A line ends with
// LF, CR LF, CR CR LF (iPhone exports) or a lone CR (old Macs).
class LineReader
{
public:
    // The bytes of a line too long to read that are kept to name its property.
    static constexpr qsizetype HeadBytes = 256;

    explicit LineReader(QByteArrayView data) : m_data(data)
    {
        if (m_data.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype lineNumber() const { return m_lineNumber; }
    // Version 2.1 folds before a blank that belongs to the text; later versions fold anywhere.
    void setKeepFoldBlank(bool keep) { m_keepFoldBlank = keep; }

    // The next logical line. One longer than any address book line is passed over whole (its
    // continuation lines too) and given as its first bytes, marked too long.
    struct Line
    {
        QByteArrayView text;
        bool tooLong = false;
    };
    Line next()
    {
        QByteArrayView line = physicalLine();
        bool tooLong = line.size() > VcardReader::MaxLineBytes;
        const QByteArrayView head = line.first(std::min<qsizetype>(line.size(), HeadBytes));
        const bool quotedPrintable = isQuotedPrintable(tooLong ? head : line);
        const bool soft = quotedPrintable && line.endsWith('=');
        if (!soft && !continues())
            return {tooLong ? head : line, tooLong};
        qsizetype length = line.size();
        bool softEnd = soft;
        if (!tooLong)
            m_buffer = line.toByteArray();
        for (;;) {
            QByteArrayView more;
            if (continues()) {
                more = physicalLine();
                if (!m_keepFoldBlank)
                    more = more.sliced(1);
            } else if (quotedPrintable && (tooLong ? softEnd : m_buffer.endsWith('=')) && !atEnd()) {
                if (!tooLong)
                    m_buffer.chop(1);
                --length;
                more = physicalLine();
            } else {
                break;
            }
            if (!more.isEmpty())
                softEnd = more.endsWith('=');
            length += more.size();
            // Checked before the copy: one physical line may be most of the file.
            if (!tooLong && length > VcardReader::MaxLineBytes) {
                tooLong = true;
                m_buffer.clear();
            }
            if (!tooLong)
                m_buffer.append(more);
        }
        return tooLong ? Line{head, true} : Line{QByteArrayView(m_buffer), false};
    }

private:
    bool continues() const { return m_pos < m_data.size() && isBlank(m_data.at(m_pos)); }

    QByteArrayView physicalLine()
    {
        const char *start = m_data.data() + m_pos;
        // The next LF is looked for once, not for every line of a file ended by CR alone.
        if (m_nextLineFeed < m_pos) {
            const void *found = std::memchr(start, '\n', static_cast<size_t>(m_data.size() - m_pos));
            m_nextLineFeed = found ? static_cast<const char *>(found) - m_data.data() : m_data.size();
        }
        const void *carriageReturn = std::memchr(start, '\r', static_cast<size_t>(m_nextLineFeed - m_pos));
        qsizetype length = m_nextLineFeed - m_pos;
        qsizetype endLength = m_nextLineFeed < m_data.size() ? 1 : 0;
        if (carriageReturn) {
            length = static_cast<const char *>(carriageReturn) - start;
            const QByteArrayView after = m_data.sliced(m_pos + length + 1);
            endLength = after.startsWith('\n') ? 2 : after.startsWith("\r\n") ? 3 : 1;
        }
        m_pos += length + endLength;
        ++m_lineNumber;
        return QByteArrayView(start, length);
    }

    static bool isQuotedPrintable(QByteArrayView line)
    {
        const qsizetype colon = line.indexOf(':');
        const QByteArrayView header = colon >= 0 ? line.first(colon) : line;
        return header.size() >= 16 && upper(header).contains("QUOTED-PRINTABLE");
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    qsizetype m_lineNumber = 0;
    qsizetype m_nextLineFeed = -1;
    bool m_keepFoldBlank = false;
    QByteArray m_buffer; // a logical line made of several physical ones
};

// Splits at `separator` outside double quotes.
QList<QByteArrayView> splitOutsideQuotes(QByteArrayView text, char separator)
{
    QList<QByteArrayView> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted) {
            parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.sliced(start));
    return parts;
}

struct Property
{
    QByteArray name; // upper case, without its group
    QByteArrayView value;
    QByteArray encoding;
    QByteArray charset;
    QByteArray valueType;
    QList<QByteArray> types;
    int pref = 0;     // 0 when none is given
    int omitYear = 0; // the placeholder year of an address book that leaves the year out
};

int numberOf(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

QByteArray unquoted(QByteArrayView text)
{
    text = trimmedView(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.sliced(1, text.size() - 2);
    return upper(text);
}

void addParameter(Property &property, QByteArrayView parameter)
{
    const qsizetype equals = parameter.indexOf('=');
    const QByteArray key = upper(trimmedView(equals >= 0 ? parameter.first(equals) : QByteArrayView()));
    const QByteArrayView values = equals >= 0 ? parameter.sliced(equals + 1) : parameter;
    if (key == "ENCODING") {
        property.encoding = unquoted(values);
    } else if (key == "CHARSET") {
        property.charset = unquoted(values);
    } else if (key == "VALUE") {
        property.valueType = unquoted(values);
    } else if (key == "PREF") {
        property.pref = numberOf(unquoted(values));
    } else if (key == "X-APPLE-OMIT-YEAR") {
        property.omitYear = numberOf(unquoted(values));
    } else if (key == "TYPE" || key.isEmpty()) {
        // Version 2.1 names types and encodings bare: "EMAIL;INTERNET;PREF", "FN;QUOTED-PRINTABLE".
        for (const QByteArrayView type : splitOutsideQuotes(values, ',')) {
            const QByteArray name = unquoted(type);
            if (key.isEmpty() && (name == "QUOTED-PRINTABLE" || name == "BASE64"))
                property.encoding = name;
            else
                property.types.append(name);
        }
    }
}

// "group.NAME;param=value;...:value"; nullopt for a line that is no property.
std::optional<Property> parseProperty(QByteArrayView line)
{
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return std::nullopt;
    Property property;
    property.value = line.sliced(colon + 1);
    const QList<QByteArrayView> parts = splitOutsideQuotes(line.first(colon), ';');
    QByteArrayView name = trimmedView(parts.first());
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name = name.sliced(dot + 1);
    property.name = upper(name);
    for (qsizetype i = 1; i < parts.size(); ++i)
        addParameter(property, parts.at(i));
    return property;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '=' && i + 2 < text.size() && hexDigit(text.at(i + 1)) >= 0 && hexDigit(text.at(i + 2)) >= 0) {
            bytes.append(static_cast<char>(hexDigit(text.at(i + 1)) * 16 + hexDigit(text.at(i + 2))));
            i += 2;
        } else {
            bytes.append(c);
        }
    }
    return bytes;
}

// The value as text: its transfer encoding undone, then its character set decoded. Version 4.0 is
// UTF-8 throughout; older cards without a character set follow the 8-bit rule of our other files.
QString decodedText(const Property &property, bool utf8Only)
{
    QByteArray bytes;
    if (property.encoding == "QUOTED-PRINTABLE")
        bytes = decodeQuotedPrintable(property.value);
    else if (property.encoding == "BASE64" || property.encoding == "B")
        bytes = QByteArray::fromBase64(property.value.toByteArray());
    else
        bytes = property.value.toByteArray();

    const QByteArray &charset = property.charset;
    if (utf8Only || charset == "UTF-8" || charset == "UTF8") {
        // A byte-order mark at the start of a value is text: it was written as such.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8(bytes);
    }
    if (charset.isEmpty())
        return TextCodec::decode8Bit(bytes);
    if (charset == "ISO-8859-1" || charset == "LATIN1" || charset == "WINDOWS-1252" || charset == "CP1252"
        || charset == "US-ASCII")
        return TextCodec::decodeWindows1252(bytes);
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return TextCodec::decode8Bit(bytes);
    return decoder(bytes);
}

// Splits at `separator` not escaped by a backslash; the pieces keep their escapes.
QList<QStringView> splitUnescaped(QStringView text, QChar separator)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == separator) {
            parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.sliced(start));
    return parts;
}

QString unescaped(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            result += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('n') || next == QLatin1Char('N'))
            result += QLatin1Char('\n');
        else if (next == QLatin1Char('\\') || next == QLatin1Char(',') || next == QLatin1Char(';'))
            result += next;
        else
            result += QStringView(text.sliced(i, 2)); // not an escape: both stay
        ++i;
    }
    return result;
}

// N is family;given;additional;prefixes;suffixes, each possibly a list; the name reads
// prefixes given additional family suffixes.
QString nameOfStructuredName(const QString &text)
{
    const QList<QStringView> components = splitUnescaped(text, QLatin1Char(';'));
    QStringList words;
    for (const int index : {3, 1, 2, 0, 4}) {
        if (index >= components.size())
            continue;
        for (const QStringView item : splitUnescaped(components.at(index), QLatin1Char(','))) {
            const QString word = trimBlanks(unescaped(item));
            if (!word.isEmpty())
                words.append(word);
        }
    }
    return words.join(QLatin1Char(' '));
}

// "YYYY-MM-DD" or "YYYYMMDD", either with a time part after "T", or a birthday without a year:
// "--MMDD" or "--MM-DD", or a date in the year an address book writes for "no year" (the one it
// names, or Apple's when it names none). A text value counts only when it is a month and day.
std::optional<DateValue> birthdateOf(const Property &property, const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype timeMark = trimmed.indexOf(QLatin1Char('T'));
    const QString dateText = trimmed.first(timeMark >= 0 ? timeMark : trimmed.size());
    const DateValue yearless = BirthdateRule::fromYearlessText(dateText);
    if (yearless != NoDate)
        return yearless;
    if (property.valueType == "TEXT")
        return std::nullopt;
    const QByteArray value = dateText.toLatin1();
    const QByteArrayView date(value);
    int year = -1;
    int month = -1;
    int day = -1;
    if (date.size() == 10 && date.at(4) == '-' && date.at(7) == '-') {
        year = numberOf(date.first(4));
        month = numberOf(date.sliced(5, 2));
        day = numberOf(date.sliced(8, 2));
    } else if (date.size() == 8) {
        year = numberOf(date.first(4));
        month = numberOf(date.sliced(4, 2));
        day = numberOf(date.sliced(6, 2));
    }
    if (year < 1 || month < 1 || day < 1)
        return std::nullopt;
    if (year == property.omitYear || year == BirthdateRule::YearlessYear) {
        const DateValue birthdate = BirthdateRule::yearless(month, day);
        return birthdate != NoDate ? std::optional(birthdate) : std::nullopt;
    }
    const QDate birthdate(year, month, day);
    if (!birthdate.isValid())
        return std::nullopt;
    return DateValues::fromDate(birthdate);
}

// A line passed over for its length: its property's name and where it begins.
struct SkippedLine
{
    QString name;
    qsizetype line = 0;
};

struct Card
{
    int version = 30;
    // The names a card may give, each the first one it has that is not empty.
    QString formattedName;
    QString structuredName;
    QString organisation;
    QString nickname;
    std::optional<DateValue> birthdate;
    bool hasBirthday = false;
    QString email;
    int emailRank = INT_MAX;
    QString uid;

    QString name() const
    {
        for (const QString *name : {&formattedName, &structuredName, &organisation, &email, &nickname}) {
            if (!name->isEmpty())
                return *name;
        }
        return {};
    }
};

// The first item of a list value (ORG's organisation and units, NICKNAME's names) that is not empty.
QString firstItem(const QString &text, QChar separator)
{
    for (const QStringView item : splitUnescaped(text, separator)) {
        const QString word = trimBlanks(unescaped(item));
        if (!word.isEmpty())
            return word;
    }
    return {};
}

// A lower rank is preferred: PREF=1 is the most preferred (4.0); a "pref" type counts as 1 (2.1, 3.0).
int emailRankOf(const Property &property)
{
    if (property.pref >= 1 && property.pref <= 100)
        return property.pref;
    return property.types.contains("PREF") ? 1 : 101;
}

// `unicodeFile`: the file was UTF-16 and its text is UTF-8 here, whatever a card's character set
// says; only a value in a transfer encoding still holds bytes of that set.
void addProperty(Card &card, const Property &property, bool unicodeFile)
{
    const QByteArray &name = property.name;
    if (name == "VERSION") {
        const QByteArray version = trimmedView(property.value).toByteArray();
        card.version = version == "2.1" ? 21 : version == "4.0" ? 40 : 30;
        return;
    }
    const bool utf8Only = card.version == 40 || (unicodeFile && property.encoding.isEmpty());
    if (name == "FN" && card.formattedName.isEmpty()) {
        card.formattedName = trimBlanks(unescaped(decodedText(property, utf8Only)));
    } else if (name == "N" && card.structuredName.isEmpty()) {
        card.structuredName = nameOfStructuredName(decodedText(property, utf8Only));
    } else if (name == "ORG" && card.organisation.isEmpty()) {
        card.organisation = firstItem(decodedText(property, utf8Only), QLatin1Char(';'));
    } else if (name == "NICKNAME" && card.nickname.isEmpty()) {
        card.nickname = firstItem(decodedText(property, utf8Only), QLatin1Char(','));
    } else if (name == "BDAY" && !card.hasBirthday) {
        card.birthdate = birthdateOf(property, decodedText(property, utf8Only));
        card.hasBirthday = card.birthdate.has_value();
    } else if (name == "UID" && card.uid.isEmpty()) {
        card.uid = trimBlanks(unescaped(decodedText(property, utf8Only)));
    } else if (name == "EMAIL") {
        const QString email = trimBlanks(unescaped(decodedText(property, utf8Only)));
        const int rank = emailRankOf(property);
        if (!email.isEmpty() && rank < card.emailRank) {
            card.email = email;
            card.emailRank = rank;
        }
    }
}

// The name of the property a line holds, without its group: "PHOTO" of "item1.PHOTO;ENCODING=b:...".
QString propertyNameOf(QByteArrayView line)
{
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != ':' && line.at(end) != ';')
        ++end;
    QByteArrayView name = trimmedView(line.first(end));
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name = name.sliced(dot + 1);
    return QString::fromLatin1(upper(name));
}

void finishCard(const Card &card, qsizetype cardNumber, const QList<SkippedLine> &skipped,
                VcardReader::Result &result)
{
    const QString name = card.name();
    for (const SkippedLine &property : skipped)
        result.skippedProperties.append({name, cardNumber, property.name, property.line});
    if (name.isEmpty() || !card.birthdate) {
        result.leftOut.append({name, cardNumber});
        return;
    }
    result.uids.setUid(result.people.size(), card.uid);
    result.people.emplace_back(name, card.email, *card.birthdate);
}

// An address book in UTF-16 (what Windows calls Unicode): by its byte-order mark, or by the zero
// bytes between the letters of the "BEGIN:VCARD" it begins with.
std::optional<QStringConverter::Encoding> utf16EncodingOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    const QByteArrayView mark = "BEGIN:VCARD";
    if (bytes.size() < 2 * mark.size())
        return std::nullopt;
    bool little = true;
    bool big = true;
    for (qsizetype i = 0; i < mark.size(); ++i) {
        const char first = bytes.at(2 * i);
        const char second = bytes.at(2 * i + 1);
        little = little && second == 0 && upperAscii(first) == mark.at(i);
        big = big && first == 0 && upperAscii(second) == mark.at(i);
    }
    if (little)
        return QStringConverter::Utf16LE;
    if (big)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

VcardReader::Result VcardReader::read(QByteArrayView bytes)
{
    Result result;
    // UTF-16 is read as UTF-8: every line end, blank and separator is then one byte again.
    const std::optional<QStringConverter::Encoding> utf16 = utf16EncodingOf(bytes);
    QByteArray utf8;
    if (utf16) {
        QStringDecoder decoder(*utf16);
        utf8 = QString(decoder(bytes)).toUtf8();
        bytes = utf8;
    }
    LineReader lines(bytes);
    Card card;
    QList<SkippedLine> skipped; // of the card being read
    int depth = 0; // cards within cards (a 2.1 AGENT) are not persons of their own
    qsizetype cardCount = 0;
    while (!lines.atEnd()) {
        const qsizetype lineNumber = lines.lineNumber() + 1;
        const LineReader::Line line = lines.next();
        if (line.tooLong) {
            // Passed over with a note; the card keeps what else it holds.
            if (depth == 1)
                skipped.append({propertyNameOf(line.text), lineNumber});
            continue;
        }
        const std::optional<Property> property = parseProperty(line.text);
        if (!property)
            continue;
        const bool isMark = property->name == "BEGIN" || property->name == "END";
        const bool isCardMark = isMark && upper(trimmedView(property->value)) == "VCARD";
        if (property->name == "BEGIN" && isCardMark) {
            if (++depth == 1) {
                card = {};
                skipped.clear();
                ++cardCount;
                lines.setKeepFoldBlank(false);
            }
        } else if (property->name == "END" && isCardMark) {
            if (depth == 1)
                finishCard(card, cardCount, skipped, result);
            depth = qMax(0, depth - 1);
        } else if (depth == 1) {
            addProperty(card, *property, utf16.has_value());
            if (property->name == "VERSION")
                lines.setKeepFoldBlank(card.version == 21);
        }
    }
    if (depth > 0)
        finishCard(card, cardCount, skipped, result); // a file cut short keeps what its last card holds
    if (cardCount == 0)
        result.error = Error::NotAddressBook;
    return result;
}
