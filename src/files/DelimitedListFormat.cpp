#include "files/DelimitedListFormat.h"

#include "core/BirthdateRule.h"
#include "core/Blanks.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/RegularFile.h"
#include "core/Messenger.h"
#include "core/TextCodec.h"
#include "files/DateFieldReader.h"
#include "files/DelimitedRecordReader.h"
#include "files/Utf16TextDevice.h"
#include "languages/Languages.h"

#include <QFile>

#include <cstring>
#include <optional>
#include <utility>

namespace {
const QString lineEnd = QStringLiteral("\r\n");
constexpr QChar apostrophe = QLatin1Char('\'');

// The code of a text's character, or of an 8-bit text's byte: the characters that matter here are
// ASCII, which is the same bytes in UTF-8 and in Windows-1252.
char16_t codeAt(QStringView text, qsizetype i)
{
    return text.at(i).unicode();
}

char16_t codeAt(QByteArrayView bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes.at(i));
}

// Whether a spreadsheet would take the text for a formula once its leading apostrophes are gone.
template <typename Text>
bool startsLikeFormula(Text text)
{
    qsizetype i = 0;
    while (i < text.size() && codeAt(text, i) == u'\'')
        ++i;
    if (i == text.size())
        return false;
    switch (codeAt(text, i)) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

// Whether a field begins with the apostrophe quoteField puts before a formula-like text. Only a
// formula-like text can carry it; after it is gone the text still looks like a formula, so a text
// of the user's own ('t Hooft) is never cut.
template <typename Text>
bool hasFormulaMark(Text field)
{
    return !field.isEmpty() && codeAt(field, 0) == u'\'' && startsLikeFormula(field);
}

// A field's bytes as fieldText() reads its text.
QByteArrayView fieldBytes(QByteArrayView field)
{
    return hasFormulaMark(field) ? field.sliced(1) : field;
}

// A birth date field that may be a date: digits and punctuation only, at least one digit.
bool looksLikeDate(QStringView field)
{
    bool digit = false;
    for (const QChar c : field.trimmed()) {
        if (c.isDigit())
            digit = true;
        else if (!c.isPunct())
            return false;
    }
    return digit;
}

bool isBlankLine(const DelimitedRecordReader &reader)
{
    return reader.fieldCount() == 1 && reader.field(0).isEmpty();
}

// The next record that is not a blank line; false at the end.
bool readRecordAfterBlankLines(DelimitedRecordReader &reader)
{
    while (reader.readRecord()) {
        if (!isBlankLine(reader))
            return true;
    }
    return false;
}

// A field's bytes as text, written to `out`, which has room for bytes.size() characters; gives the
// number of characters written.
qsizetype decodeInto(QByteArrayView bytes, bool utf8, QChar *out)
{
    if (utf8)
        return TextCodec::decode8BitInto(bytes, out);
    TextCodec::decodeWindows1252Into(bytes, out);
    return bytes.size();
}

// A field's bytes as text, into `text` (whose room is used again from record to record).
void decodeField(QByteArrayView bytes, bool utf8, QString &text)
{
    text.resize(bytes.size());
    text.truncate(decodeInto(bytes, utf8, text.data()));
}

// What the separator detection learns of a record: its number of fields and whether its birth date
// field looks like a date.
struct RecordShape
{
    qsizetype fields = 0;
    bool date = false;
};

// The shapes of the first `count` records that are not blank lines.
QList<RecordShape> recordShapes(QIODevice *text, char separator, bool utf8, int count)
{
    QList<RecordShape> shapes;
    if (!text)
        return shapes;
    DelimitedRecordReader reader(*text, separator);
    QString field;
    while (shapes.size() < count && readRecordAfterBlankLines(reader)) {
        RecordShape shape;
        shape.fields = reader.fieldCount();
        if (shape.fields > 1) {
            decodeField(reader.field(1), utf8, field);
            shape.date = looksLikeDate(field);
        }
        shapes.append(shape);
    }
    return shapes;
}

bool flush(QIODevice &out, QString &buffer)
{
    const QByteArray bytes = TextCodec::encode8Bit(buffer);
    buffer.clear();
    return out.write(bytes) == bytes.size();
}
} // namespace

DelimitedListFormat::DelimitedListFormat(int kind, const ListFormatContext &context)
    : m_separator(separatorOf(kind)), m_detectsSeparator(kind == ListFileKind::CommaText), m_context(context)
{
}

QChar DelimitedListFormat::separatorOf(int kind)
{
    switch (kind) {
    case ListFileKind::SemicolonText:
        return QLatin1Char(';');
    case ListFileKind::CommaText:
        return QLatin1Char(',');
    default:
        return QLatin1Char('\t');
    }
}

QString DelimitedListFormat::quoteField(const QString &text, QChar separator)
{
    bool enclose = false;
    QString field;
    field.reserve(text.size() + 3);
    if (startsLikeFormula(QStringView(text)))
        field += apostrophe;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            field += c;
            enclose = true;
        } else if (c == separator || c.unicode() < 32 || c.unicode() > 127) {
            enclose = true;
        }
        field += c;
    }
    return enclose ? QLatin1Char('"') + field + QLatin1Char('"') : field;
}

QString DelimitedListFormat::fieldText(const QString &field)
{
    return hasFormulaMark(QStringView(field)) ? field.sliced(1) : field;
}

QChar DelimitedListFormat::detectedSeparator(const std::function<QIODevice *()> &rewoundText, bool utf8)
{
    const QChar comma = QLatin1Char(',');
    const QChar semicolon = QLatin1Char(';');
    // The first record whose birth date tells the separators apart decides, so that titles with
    // commas in them do not; a file of titles alone goes by the number of fields.
    constexpr int recordsLooked = 100;
    const QList<RecordShape> byComma = recordShapes(rewoundText(), ',', utf8, recordsLooked);
    const QList<RecordShape> bySemicolon = recordShapes(rewoundText(), ';', utf8, recordsLooked);
    for (qsizetype record = 0; record < std::max(byComma.size(), bySemicolon.size()); ++record) {
        const bool commaDate = record < byComma.size() && byComma.at(record).date;
        const bool semicolonDate = record < bySemicolon.size() && bySemicolon.at(record).date;
        if (commaDate != semicolonDate)
            return commaDate ? comma : semicolon;
    }
    const qsizetype commaFields = byComma.isEmpty() ? 0 : byComma.first().fields;
    const qsizetype semicolonFields = bySemicolon.isEmpty() ? 0 : bySemicolon.first().fields;
    return semicolonFields > commaFields ? semicolon : comma;
}

bool DelimitedListFormat::isHeader(const QStringList &fields)
{
    if (fields.size() < 2 || fields.at(1).trimmed().isEmpty())
        return false;
    for (const QChar c : fields.at(1)) {
        if (c.isDigit())
            return false;
    }
    return true;
}

QString DelimitedListFormat::dateField(DateValue birthdate)
{
    if (BirthdateRule::isYearless(birthdate))
        return BirthdateRule::yearlessText(birthdate);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!DateValues::toYearMonthDay(birthdate, year, month, day))
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

int DelimitedListFormat::openForReading(const QString &fileName)
{
    close();
    m_fileName = fileName;
    m_file.setFileName(fileName);
    if (RegularFile::open(m_file) != RegularFile::Opening::Opened)
        return 0;
    m_source = &m_file;
    return 2;
}

void DelimitedListFormat::loadText(QByteArray bytes)
{
    close();
    m_loaded = std::move(bytes);
    m_loadedText.setBuffer(&m_loaded);
    m_loadedText.open(QIODevice::ReadOnly);
    m_source = &m_loadedText;
}

QIODevice *DelimitedListFormat::rewoundText(bool &unicode)
{
    m_unicodeText.reset();
    unicode = false;
    if (!m_source || !m_source->seek(0))
        return nullptr;
    const QByteArray mark = m_source->peek(3);
    if (mark.startsWith("\xEF\xBB\xBF")) {
        m_source->skip(3);
    } else if (mark.startsWith("\xFF\xFE") || mark.startsWith("\xFE\xFF")) {
        m_source->skip(2);
        unicode = true;
        m_unicodeText = std::make_unique<Utf16TextDevice>(*m_source, mark.startsWith("\xFE\xFF"));
        return m_unicodeText.get();
    }
    return m_source;
}

bool DelimitedListFormat::readPeople(PeopleList &people, bool, qint64 &count)
{
    m_error.clear();
    // Names and addresses are decoded straight into the list's room for texts.
    const RecordVisitor append = [&people](QByteArrayView name, QByteArrayView email, bool utf8,
                                           DateValue birthdate) {
        QChar *room = people.textRoom(name.size() + email.size());
        const qsizetype nameLength = decodeInto(name, utf8, room);
        people.appendFromRoom(nameLength, decodeInto(email, utf8, room + nameLength), birthdate);
    };
    // As many persons as the shortest records could give, and a character for every byte: room
    // that costs no memory until it is written, so that nothing grows while the list is read.
    const auto reserve = [this, &people] {
        people.clear();
        if (const qint64 bytes = m_source ? m_source->size() : 0; bytes > 0)
            people.reserve(static_cast<std::size_t>(bytes / 16), bytes);
    };
    // The whole file decides its encoding: UTF-8 if it is that throughout, else Windows-1252. It is
    // read as UTF-8, and once more when a byte is not.
    reserve();
    Pass pass = readPass(true, append);
    if (pass == Pass::NotUtf8) {
        reserve();
        pass = readPass(false, append);
    }
    if (pass != Pass::Read)
        people.clear();
    count = static_cast<qint64>(people.size());
    return pass == Pass::Read;
}

bool DelimitedListFormat::readEachPerson(const PersonVisitor &visit, qint64 &count)
{
    m_error.clear();
    count = 0;
    bool unicode = false;
    QIODevice *text = rewoundText(unicode);
    if (!text)
        return false;
    bool utf8 = true;
    if (!unicode) {
        QByteArray block(1 << 20, Qt::Uninitialized);
        qsizetype held = 0; // a character cut by the block's end, moved to the front
        for (qint64 got; utf8 && (got = text->read(block.data() + held, block.size() - held)) > 0;) {
            const qsizetype size = held + got;
            const qsizetype valid = TextCodec::validUtf8Prefix(QByteArrayView(block.constData(), size));
            held = size - valid;
            utf8 = held < 4 && (held == 0 || TextCodec::isUtf8SequenceStart(QByteArrayView(block.constData() + valid, held)));
            std::memmove(block.data(), block.constData() + valid, static_cast<size_t>(held));
        }
        utf8 = utf8 && held == 0;
    }
    // The texts are decoded into the same room for every person.
    QString name;
    QString email;
    const Pass pass = readPass(utf8, [&](QByteArrayView nameBytes, QByteArrayView emailBytes, bool decodesUtf8,
                                         DateValue birthdate) {
        if (visit) {
            decodeField(nameBytes, decodesUtf8, name);
            decodeField(emailBytes, decodesUtf8, email);
            visit({trimBlanksView(name), trimBlanksView(email), birthdate});
        }
        ++count;
    });
    return pass == Pass::Read;
}

DelimitedListFormat::Pass DelimitedListFormat::readPass(bool utf8, const RecordVisitor &visit)
{
    m_rejected.clear();
    bool unicode = false;
    QChar separator = m_separator;
    if (m_detectsSeparator)
        separator = detectedSeparator([this, &unicode]() { return rewoundText(unicode); }, utf8);
    QIODevice *text = rewoundText(unicode);
    if (!text)
        return Pass::Failed;
    const bool decodesUtf8 = utf8 || unicode;
    DelimitedRecordReader reader(*text, static_cast<char>(separator.unicode()));
    DateFieldReader dates(m_context);
    // Texts decoded only for a date the quick scan leaves to the full reading; their room is kept.
    QString dateText;
    QString nameText;
    QString emailText;
    bool first = true;
    while (reader.readRecord()) {
        if (!reader.isUtf8() && utf8)
            return Pass::NotUtf8;
        if (isBlankLine(reader))
            continue; // it holds no person
        // Only the first three fields are persons' data; missing ones are empty.
        const qsizetype fieldCount = reader.fieldCount();
        const auto field = [&reader, fieldCount](qsizetype i) {
            return i < fieldCount ? fieldBytes(reader.field(i)) : QByteArrayView();
        };
        if (std::exchange(first, false)) {
            QStringList fields(std::min<qsizetype>(fieldCount, 3));
            for (qsizetype i = 0; i < fields.size(); ++i)
                decodeField(reader.field(i), decodesUtf8, fields[i]);
            if (isHeader(fields))
                continue;
        }
        const QByteArrayView name = field(0);
        const QByteArrayView email = field(2);
        DateValue birthdate = NoDate;
        if (const std::optional<DateValue> quick = dates.quickDate(field(1))) {
            birthdate = *quick;
        } else {
            decodeField(field(1), decodesUtf8, dateText);
            const DateFieldReader::FieldDate date = dates.dateOf(dateText);
            if (date.birthdate == NoDate) {
                decodeField(name, decodesUtf8, nameText);
                m_rejected.append({reader.recordLine(), nameText.trimmed(), dateText, date.problem});
                continue; // left out: no other date stands in for it
            }
            birthdate = date.birthdate;
            if (DebugLog::active()) {
                decodeField(name, decodesUtf8, nameText);
                decodeField(email, decodesUtf8, emailText);
                DEBUG_LOG(QStringLiteral("Name: '%1', Date: %2, E-mail: '%3'")
                              .arg(nameText, DateFormat::dateToStr(birthdate, m_context.formats), emailText));
            }
        }
        visit(name, email, decodesUtf8, birthdate);
    }
    if (!reader.isUtf8() && utf8)
        return Pass::NotUtf8;
    const auto *unicodeText = static_cast<const Utf16TextDevice *>(m_unicodeText.get());
    if (reader.tooLong() || reader.failed() || (unicodeText && unicodeText->hasError())) {
        setReadError(reader);
        return Pass::Failed;
    }
    return Pass::Read;
}

void DelimitedListFormat::setReadError(const DelimitedRecordReader &reader)
{
    if (reader.tooLong())
        m_error = Languages::formatText(m_context.languages.langText(QStringLiteral("MSG_LineTooLong")),
                                        {escapeAmpersands(m_fileName), QString::number(reader.recordLine()),
                                         QString::number(DelimitedRecordReader::MaxRecordBytes / (1024 * 1024))});
}

bool DelimitedListFormat::beginWriting(QIODevice &out, int)
{
    const Languages &languages = m_context.languages;
    QString header = quoteField(languages.langText(QStringLiteral("COLUMN_Name")), m_separator) + m_separator
                     + quoteField(languages.langText(QStringLiteral("COLUMN_Birthday")), m_separator) + m_separator
                     + quoteField(languages.langText(QStringLiteral("COLUMN_Email")), m_separator) + lineEnd;
    return flush(out, header);
}

bool DelimitedListFormat::writePeople(QIODevice &out, const PeopleList &people, int)
{
    constexpr qsizetype flushSize = 1 << 15;
    QString buffer;
    for (const Person &person : people) {
        buffer += quoteField(person.name, m_separator);
        buffer += m_separator;
        // The date is the program's own text, digits and hyphens, never a formula: a birthday
        // without a year stays "--03-07", as ISO 8601 writes it.
        buffer += dateField(person.birthdate);
        buffer += m_separator;
        buffer += quoteField(person.email, m_separator);
        buffer += lineEnd;
        if (buffer.size() >= flushSize && !flush(out, buffer))
            return false;
    }
    return flush(out, buffer);
}

void DelimitedListFormat::close()
{
    m_unicodeText.reset();
    m_source = nullptr;
    m_file.close();
    m_loadedText.close();
    m_loaded.clear();
}
