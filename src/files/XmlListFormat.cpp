/*
 * Adapts the XML list reader and document writer to the ListFormat interface. Reading works in one
 * of two ways. openForReading() parses the whole file and keeps the result in m_read, and
 * readPeople() then hands it over and clears it. readEachPersonText() instead passes persons to a
 * visitor and keeps only the rejected dates. Errors become one localized message in m_error. Birth
 * dates are parsed with a copy of the user's format settings whose short date order is fixed to
 * year/month/day. refusalOf() checks a list against what the reader would give back before
 * writePeople() writes it.
 */
#include "files/XmlListFormat.h"

#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/EmailAddress.h"
#include "core/FormatSettings.h"
#include "core/Messenger.h"
#include "core/TextCodec.h"
#include "files/XmlListDocument.h"
#include "languages/Languages.h"

#include <optional>

// The current year is taken once, when the object is built, and is passed to every later
// strToDateValue() call.
XmlListFormat::XmlListFormat(const ListFormatContext &context)
    : m_context(context), m_documentDates(context.formats), m_currentYear(context.clock.today().year())
{
    // The document's fixed order, whatever the user's settings; those are not touched.
    m_documentDates.shortDateFormat = QStringLiteral("yyyy/mm/dd");
}

namespace {
// The date of a text in the written form "1980-03-07", as strToDateValue() reads it with the
// document's order and the user's date separator; none for any other text. Saves building the
// converted text for every person of a long list.
std::optional<DateValue> writtenFormDate(const QString &text, QChar separator)
{
    // A blank or a digit as the separator would read differently.
    if (text.size() != 10 || separator == QLatin1Char(' ') || separator.isDigit() || text.at(4) != QLatin1Char('-')
        || text.at(7) != QLatin1Char('-'))
        return std::nullopt;
    // The digits at places 0–3, 5–6 and 8–9 build the year, month and day: "1980-03-07" gives
    // {1980, 3, 7}.
    int parts[3] = {};
    int part = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        parts[part] = parts[part] * 10 + (c - u'0');
    }
    const QDate date(parts[0], parts[1], parts[2]);
    // A text of the right shape with year 0 or an impossible day, such as "1980-02-30", gives
    // NoDate directly. Only a text of another shape falls back to strToDateValue().
    return parts[0] >= 1 && date.isValid() ? DateValues::fromDate(date) : NoDate;
}
} // namespace

DateValue XmlListFormat::parseBirthdate(const QString &text) const
{
    DEBUG_LOG(QStringLiteral("xml date = '%1'").arg(text));
    // A yearless text such as "--03-07" is tried first, because it never has the ten-character
    // shape.
    const DateValue yearless = BirthdateRule::fromYearlessText(text);
    if (yearless != NoDate)
        return yearless;
    // The converted text is built only when it is logged or needed. With '.' as the separator,
    // "1980-03-07" becomes "1980.03.07".
    const auto converted = [&] { return QString(text).replace(QLatin1Char('-'), m_documentDates.dateSeparator); };
    DEBUG_LOG(QStringLiteral("xml converted date = '%1'").arg(converted()));
    DEBUG_LOG(QStringLiteral("date format set to '%1'").arg(m_documentDates.shortDateFormat));
    const std::optional<DateValue> written = writtenFormDate(text, m_documentDates.dateSeparator);
    const DateValue date =
        written ? *written : DateFormat::strToDateValue(converted(), m_documentDates, m_currentYear);
    DEBUG_LOG(QStringLiteral("date format reset to '%1'").arg(m_context.formats.shortDateFormat));
    return date;
}

void XmlListFormat::setError(const QString &text)
{
    m_error = m_context.languages.langText(QStringLiteral("MSG_WrongFileFormat")) + QStringLiteral("\r\n\r\nXML Error: ")
              + escapeAmpersands(text);
}

XmlListReader XmlListFormat::reader() const
{
    return XmlListReader(
        m_context.languages, m_context.messenger, [this](const QString &text) { return parseBirthdate(text); },
        DateValues::fromDate(m_context.clock.today()));
}

int XmlListFormat::openForReading(const QString &fileName)
{
    m_error.clear();
    m_rejected.clear();
    m_read = reader().read(fileName);
    // Only a failure at the open stage is reported here. A failure at the read stage stays in
    // m_read until readPeople() reports it.
    if (m_read.stage == XmlListReader::Stage::open) {
        setError(m_read.error);
        m_read = {};
        return 0;
    }
    return 2;
}

bool XmlListFormat::readEachPersonText(const QString &fileName, const XmlListReader::PersonTextVisitor &visit)
{
    m_error.clear();
    m_rejected.clear();
    XmlListReader::Result read = reader().read(fileName, visit);
    if (!read.error.isEmpty()) {
        setError(read.error);
        return false;
    }
    m_rejected = std::move(read.rejected);
    return true;
}

bool XmlListFormat::readPeople(PeopleList &people, bool, qint64 &count)
{
    // This is the read-stage error that openForReading() kept back.
    if (m_read.stage == XmlListReader::Stage::read) {
        setError(m_read.error);
        m_read = {};
        people.clear();
        count = 0;
        return false;
    }
    people = std::move(m_read.people);
    m_rejected = std::move(m_read.rejected);
    // m_read is reset so the held result is not kept after it has been handed over.
    m_read = {};
    count = static_cast<qint64>(people.size());
    return true;
}

namespace {
// Whether the reader gives `text` back as it stands: no character it cleans away or cannot hold.
bool readsBackEqual(const QString &text)
{
    // Tab, LF and CR are refused here, although the writer accepts them, because the reader's
    // cleanText() turns tab and LF into spaces.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            return false;
    }
    // isValidUtf16() catches unpaired surrogates. The cleanText() comparison catches leading or
    // trailing blanks and a literal "&quot;", which the reader would turn into a quote.
    return text.isValidUtf16() && XmlListReader::cleanText(text) == text;
}
} // namespace

QString XmlListFormat::refusalOf(const PeopleList &people) const
{
    const Languages &languages = m_context.languages;
    for (const Person &person : people) {
        // The reader refuses an empty name and cuts a name longer than MaxNameLength, so neither
        // would read back as saved.
        if (person.name.isEmpty() || person.name.size() > XmlListReader::MaxNameLength || !readsBackEqual(person.name))
            return Languages::formatText(languages.langText(QStringLiteral("MSG_NameCannotBeSaved")),
                                         {escapeAmpersands(TextCodec::showControlCharacters(person.name))});
        if (!isValidEmail(person.email) || !readsBackEqual(person.email))
            return Languages::formatText(m_context.languages.langText(QStringLiteral("MSG_EmailCannotBeSaved")),
                                         {escapeAmpersands(person.name), escapeAmpersands(person.email)});
    }
    return {};
}

bool XmlListFormat::beginWriting(QIODevice &, int)
{
    // Nothing needs preparing, because writePeople() writes the document whole.
    return true; // the whole document is written at once
}

bool XmlListFormat::writePeople(QIODevice &out, const PeopleList &people, int)
{
    return XmlListDocument::write(out, people);
}

void XmlListFormat::close()
{
    // Any parse result still held from openForReading() is dropped.
    m_read = {};
    DEBUG_LOG(QStringLiteral("XML object freed"));
}
