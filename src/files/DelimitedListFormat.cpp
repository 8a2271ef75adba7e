#include "files/DelimitedListFormat.h"

#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/TextCodec.h"
#include "files/DelimitedRecordReader.h"
#include "languages/Languages.h"

#include <QFile>
#include <QRegularExpression>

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

bool isBlankLine(const QStringList &fields)
{
    return fields.size() == 1 && fields.first().isEmpty();
}

// The next record that is not a blank line; false (and no fields) at the end.
bool readRecordAfterBlankLines(DelimitedRecordReader &reader, QStringList &fields)
{
    while (reader.readRecord(fields)) {
        if (!isBlankLine(fields))
            return true;
    }
    return false;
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

QChar DelimitedListFormat::detectedSeparator(QStringView text)
{
    const QChar comma = QLatin1Char(',');
    const QChar semicolon = QLatin1Char(';');
    DelimitedRecordReader commaReader(text, comma);
    DelimitedRecordReader semicolonReader(text, semicolon);
    QStringList byComma;
    QStringList bySemicolon;
    qsizetype commaFields = 0;
    qsizetype semicolonFields = 0;
    // The first record whose birth date tells the separators apart decides, so that titles with
    // commas in them do not; a file of titles alone goes by the number of fields.
    constexpr int recordsLooked = 100;
    for (int record = 0; record < recordsLooked; ++record) {
        const bool commaRecord = readRecordAfterBlankLines(commaReader, byComma);
        const bool semicolonRecord = readRecordAfterBlankLines(semicolonReader, bySemicolon);
        if (!commaRecord && !semicolonRecord)
            break;
        if (record == 0) {
            commaFields = byComma.size();
            semicolonFields = bySemicolon.size();
        }
        const bool commaDate = byComma.size() > 1 && looksLikeDate(byComma.at(1));
        const bool semicolonDate = bySemicolon.size() > 1 && looksLikeDate(bySemicolon.at(1));
        if (commaDate != semicolonDate)
            return commaDate ? comma : semicolon;
    }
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
    // A birthday without a year ("--03-07", "--0307") has no regional form.
    const DateValue yearless = BirthdateRule::fromYearlessText(fileText.trimmed());
    parsed.birthdate = yearless != NoDate ? yearless
                       : m_context.dateText.validateDateText(dateText, problem)
                           ? DateFormat::strToDateValue(dateText, m_context.formats, today.year())
                           : NoDate;
    if (parsed.birthdate == NoDate) {
        if (problem.text.isEmpty()) // accepted as typed, yet not a date of the format
            problem = {MessageKind::Error,
                       Languages::formatText(m_context.languages.langText(QStringLiteral("MSG_InvalidDate")),
                                             {escapeAmpersands(fileText)})};
        m_rejected.append({lineNumber, parsed.name.trimmed(), fileText, problem.text});
        return parsed; // left out: no other date stands in for it
    }
    DEBUG_LOG(QStringLiteral("Name: '%1', Date: %2, E-mail: '%3'")
                  .arg(parsed.name, DateFormat::dateToStr(parsed.birthdate, m_context.formats), parsed.email));
    return parsed;
}

int DelimitedListFormat::openForReading(const QString &fileName)
{
    m_fileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return 0;
    loadText(std::move(bytes));
    return 2;
}

void DelimitedListFormat::loadText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // The whole file decides its encoding: UTF-8 if it is that throughout, else Windows-1252.
    m_text = TextCodec::decode8Bit(bytes);
}

bool DelimitedListFormat::readPeople(PeopleList &people, bool, qint64 &count)
{
    people.clear();
    m_rejected.clear();
    DelimitedRecordReader reader(m_text, m_detectsSeparator ? detectedSeparator(m_text) : m_separator);
    QStringList fields;
    bool first = true;
    while (reader.readRecord(fields)) {
        if (isBlankLine(fields))
            continue; // it holds no person
        if (std::exchange(first, false) && isHeader(fields))
            continue;
        const ParsedLine parsed = parseTextLine(fields, reader.recordLine());
        if (parsed.birthdate != NoDate)
            people.emplace_back(parsed.name, parsed.email, parsed.birthdate);
    }
    m_text.clear();
    count = static_cast<qint64>(people.size());
    return true;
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
    m_text.clear();
}
