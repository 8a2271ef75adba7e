#include "files/DelimitedListFormat.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/TextCodec.h"
#include "languages/Languages.h"

#include <QFile>
#include <QRegularExpression>

namespace {
const QString lineEnd = QStringLiteral("\r\n");

// A field that begins with a quote: the text up to the closing quote, doubled quotes single.
QString unquote(QStringView field)
{
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 1; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c == QLatin1Char('"')) {
            if (i + 1 < field.size() && field.at(i + 1) == QLatin1Char('"')) {
                text += c;
                ++i;
                continue;
            }
            break;
        }
        text += c;
    }
    return text;
}

bool flush(QIODevice &out, QString &buffer)
{
    const QByteArray bytes = TextCodec::encode8Bit(buffer);
    buffer.clear();
    return out.write(bytes) == bytes.size();
}
} // namespace

DelimitedListFormat::DelimitedListFormat(int kind, const ListFormatContext &context)
    : m_separator(separatorOf(kind)), m_context(context)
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
    field.reserve(text.size() + 2);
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

QStringList DelimitedListFormat::textLineFields(QStringView line, QChar separator)
{
    // The character 0 ends the line, as it always ended a line of text here.
    const qsizetype nul = line.indexOf(QChar(0));
    if (nul >= 0)
        line = line.left(nul);
    QStringList fields;
    qsizetype pos = 0;
    bool lineEnded = false;
    while (fields.size() < 3) {
        if (lineEnded) {
            fields << QString();
            continue;
        }
        const qsizetype start = pos;
        bool quoted = false;
        while (pos < line.size()) {
            const QChar c = line.at(pos);
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && (c == separator || c == QLatin1Char('\r') || c == QLatin1Char('\n')))
                break;
            ++pos;
        }
        const QStringView field = line.mid(start, pos - start);
        fields << (field.startsWith(QLatin1Char('"')) ? unquote(field) : field.toString());
        if (pos < line.size() && line.at(pos) == separator)
            ++pos;
        else
            lineEnded = true;
    }
    return fields;
}

DelimitedListFormat::ParsedLine DelimitedListFormat::parseTextLine(QStringView line, QChar separator, int lineNumber)
{
    const QStringList fields = textLineFields(line, separator);
    ParsedLine parsed;
    parsed.name = fields.at(0);
    parsed.email = fields.at(2);
    const QString fileText = fields.at(1);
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
    parsed.birthdate = m_context.dateText.validateDateText(dateText, problem)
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
    // The whole file decides its encoding; its lines are decoded one at a time as they are read.
    m_utf8 = TextCodec::isValidUtf8(bytes);
    m_bytes = std::move(bytes);
}

bool DelimitedListFormat::readPeople(PeopleList &people, bool, qint64 &count)
{
    people.clear();
    m_rejected.clear();
    const QByteArrayView bytes(m_bytes);
    QString line;
    qsizetype pos = 0;
    bool header = true;
    int lineNumber = 0;
    while (pos < bytes.size()) {
        ++lineNumber;
        qsizetype end = pos;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        const QByteArrayView lineBytes = bytes.sliced(pos, end - pos);
        pos = end;
        if (pos < bytes.size() && bytes.at(pos) == '\r') {
            ++pos;
            if (pos < bytes.size() && bytes.at(pos) == '\n')
                ++pos;
        } else if (pos < bytes.size()) {
            ++pos; // a line feed
        }
        if (header) {
            header = false; // whatever it holds
            continue;
        }
        if (lineBytes.isEmpty())
            continue; // a blank line holds no person
        if (m_utf8)
            line = QString::fromUtf8(lineBytes);
        else
            line = TextCodec::decodeWindows1252(lineBytes);
        const ParsedLine parsed = parseTextLine(line, m_separator, lineNumber);
        if (parsed.birthdate != NoDate)
            people.emplace_back(parsed.name, parsed.email, parsed.birthdate);
    }
    m_bytes.clear();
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
        buffer += quoteField(DateFormat::dateToStr(person.birthdate, m_context.formats), m_separator);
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
    m_bytes.clear();
}
