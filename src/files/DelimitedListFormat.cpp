#include "files/DelimitedListFormat.h"

#include "core/BirthdateRule.h"
#include "core/Blanks.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/RegularFile.h"
#include "core/Messenger.h"
#include "core/TextCodec.h"
#include "files/DelimitedRecordReader.h"
#include "files/Utf16TextDevice.h"
#include "languages/Languages.h"

#include <QFile>
#include <QRegularExpression>

#include <cstring>
#include <utility>

namespace {
const QString lineEnd = QStringLiteral("\r\n");
constexpr QChar apostrophe = QLatin1Char('\'');

// Whether a spreadsheet would take the text for a formula once its leading apostrophes are gone.
bool startsLikeFormula(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == apostrophe)
        ++i;
    if (i == text.size())
        return false;
    switch (text.at(i).unicode()) {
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

// A field's bytes as text, into `text` (whose room is used again from record to record).
void decodeField(QByteArrayView bytes, bool utf8, QString &text)
{
    text.resize(bytes.size());
    if (utf8)
        text.truncate(TextCodec::decode8BitInto(bytes, text.data()));
    else
        TextCodec::decodeWindows1252Into(bytes, text.data());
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
    if (startsLikeFormula(text))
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
    // Only a formula-like text can carry the written apostrophe; after it is gone the text still
    // looks like a formula, so a text of the user's own ('t Hooft) is never cut.
    if (field.startsWith(apostrophe) && startsLikeFormula(field))
        return field.sliced(1);
    return field;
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

DelimitedListFormat::ParsedLine DelimitedListFormat::parseTextLine(const QStringList &fields, int lineNumber)
{
    const auto field = [&fields](qsizetype i) { return i < fields.size() ? fieldText(fields.at(i)) : QString(); };
    ParsedLine parsed;
    parsed.name = field(0);
    parsed.email = field(2);
    const QString fileText = field(1);
    const FieldDate date = dateOfField(fileText);
    parsed.birthdate = date.birthdate;
    if (parsed.birthdate == NoDate) {
        m_rejected.append({lineNumber, parsed.name.trimmed(), fileText, date.problem});
        return parsed; // left out: no other date stands in for it
    }
    DEBUG_LOG(QStringLiteral("Name: '%1', Date: %2, E-mail: '%3'")
                  .arg(parsed.name, DateFormat::dateToStr(parsed.birthdate, m_context.formats), parsed.email));
    return parsed;
}

std::size_t DelimitedListFormat::slotOf(const FieldKey &key) const
{
    const std::size_t mask = m_fieldDateSlots.size() - 1; // a power of two
    // splitmix64's finish over both halves
    quint64 x = key.low ^ (key.high * 0x9E3779B97F4A7C15ULL);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    std::size_t slot = static_cast<std::size_t>(x ^ (x >> 31)) & mask;
    while (m_fieldDateSlots[slot].date >= 0 && !(m_fieldDateSlots[slot].key == key))
        slot = (slot + 1) & mask;
    return slot;
}

DelimitedListFormat::FieldDate DelimitedListFormat::dateOfField(const QString &fileText)
{
    // The same text gives the same date throughout a read, and a list holds far fewer dates than
    // persons: each text is worked out once. Texts of up to 15 Latin-1 characters, packed into a
    // key with their length, and not without end.
    constexpr std::size_t mostKept = 1 << 16;
    FieldKey key;
    bool packed = fileText.size() < 16;
    for (qsizetype i = 0; packed && i < fileText.size(); ++i) {
        const char16_t c = fileText.at(i).unicode();
        packed = c != 0 && c < 256;
        (i < 8 ? key.low : key.high) |= quint64(c) << (8 * (i % 8));
    }
    key.high |= quint64(fileText.size()) << 56;
    std::size_t slot = 0;
    if (packed) {
        // A small list takes a small table; it grows with the dates kept.
        if (m_fieldDateSlots.empty())
            m_fieldDateSlots.resize(256);
        slot = slotOf(key);
        if (m_fieldDateSlots[slot].date >= 0)
            return m_fieldDates[static_cast<std::size_t>(m_fieldDateSlots[slot].date)];
    }
    QString dateText = fileText;
    // An ISO date cannot be misread: it is taken in the user's own format and checked as typed.
    static const QRegularExpression isoDate(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch iso = isoDate.match(dateText);
    if (iso.hasMatch()) {
        const QDate date(iso.captured(1).toInt(), iso.captured(2).toInt(), iso.captured(3).toInt());
        if (date.isValid())
            dateText = DateFormat::dateToStr(DateValues::fromDate(date), m_context.formats);
    }
    const QDate today = m_context.clock.today();
    DateProblem problem;
    FieldDate result;
    // A birthday without a year ("--03-07", "--0307") has no regional form.
    const DateValue yearless = BirthdateRule::fromYearlessText(fileText.trimmed());
    result.birthdate = yearless != NoDate ? yearless
                       : m_context.dateText.validateDateText(dateText, problem)
                           ? DateFormat::strToDateValue(dateText, m_context.formats, today.year())
                           : NoDate;
    if (result.birthdate == NoDate) {
        if (problem.text.isEmpty()) // accepted as typed, yet not a date of the format
            problem = {MessageKind::Error,
                       Languages::formatText(m_context.languages.langText(QStringLiteral("MSG_InvalidDate")),
                                             {escapeAmpersands(fileText)})};
        result.problem = problem.text;
    }
    if (packed && m_fieldDates.size() < mostKept && !DebugLog::active()) {
        // At most half the slots in use, so that a search ends soon.
        if (2 * (m_fieldDates.size() + 1) > m_fieldDateSlots.size()) {
            std::vector<FieldDateSlot> used;
            used.swap(m_fieldDateSlots);
            m_fieldDateSlots.resize(2 * used.size());
            for (const FieldDateSlot &kept : used)
                if (kept.date >= 0)
                    m_fieldDateSlots[slotOf(kept.key)] = kept;
            slot = slotOf(key);
        }
        m_fieldDateSlots[slot] = {key, static_cast<qint32>(m_fieldDates.size())};
        m_fieldDates.push_back(result);
    }
    return result;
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
    const PersonVisitor append = [&people](const PersonView &person) {
        people.emplace_back(person.name, person.email, person.birthdate);
    };
    // The whole file decides its encoding: UTF-8 if it is that throughout, else Windows-1252. It is
    // read as UTF-8, and once more when a byte is not.
    people.clear();
    Pass pass = readPass(true, append);
    if (pass == Pass::NotUtf8) {
        people.clear();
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
    const Pass pass = readPass(utf8, [&](const PersonView &person) {
        if (visit)
            visit(person);
        ++count;
    });
    return pass == Pass::Read;
}

DelimitedListFormat::Pass DelimitedListFormat::readPass(bool utf8, const PersonVisitor &visit)
{
    m_rejected.clear();
    m_fieldDateSlots.clear();
    m_fieldDates.clear();
    bool unicode = false;
    QChar separator = m_separator;
    if (m_detectsSeparator)
        separator = detectedSeparator([this, &unicode]() { return rewoundText(unicode); }, utf8);
    QIODevice *text = rewoundText(unicode);
    if (!text)
        return Pass::Failed;
    const bool decodesUtf8 = utf8 || unicode;
    DelimitedRecordReader reader(*text, static_cast<char>(separator.unicode()));
    // Only the first three fields are persons' data; their texts keep their room between records.
    QStringList fields;
    bool first = true;
    while (reader.readRecord()) {
        if (!reader.isUtf8() && utf8)
            return Pass::NotUtf8;
        if (isBlankLine(reader))
            continue; // it holds no person
        const qsizetype used = std::min<qsizetype>(reader.fieldCount(), 3);
        fields.resize(used);
        for (qsizetype i = 0; i < used; ++i)
            decodeField(reader.field(i), decodesUtf8, fields[i]);
        if (std::exchange(first, false) && isHeader(fields))
            continue;
        const ParsedLine parsed = parseTextLine(fields, reader.recordLine());
        if (parsed.birthdate != NoDate)
            visit({trimBlanksView(parsed.name), trimBlanksView(parsed.email), parsed.birthdate});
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
