#include "files/VcardListFormat.h"

#include "core/BirthdateRule.h"
#include "core/Messenger.h"
#include "core/TextCodec.h"
#include "languages/Languages.h"

#include <QFile>

namespace {
// Text values escape the backslash, the comma and line breaks.
QByteArray escapedText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(',')) {
            escaped += QLatin1Char('\\');
            escaped += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            escaped += QStringLiteral("\\n");
        } else {
            escaped += c;
        }
    }
    return escaped.toUtf8();
}

// A content line folded at 75 octets, never within a UTF-8 sequence; continuation lines begin
// with a blank.
void appendFolded(QByteArray &out, const QByteArray &line)
{
    constexpr qsizetype width = 75;
    qsizetype start = 0;
    qsizetype room = width;
    while (line.size() - start > room) {
        qsizetype end = start + room;
        while (end > start && (static_cast<unsigned char>(line.at(end)) & 0xC0) == 0x80)
            --end;
        if (end == start)
            end = start + room;
        out.append(line.constData() + start, end - start);
        out.append("\r\n ");
        start = end;
        room = width - 1;
    }
    out.append(line.constData() + start, line.size() - start);
    out.append("\r\n");
}
} // namespace

VcardListFormat::VcardListFormat(const ListFormatContext &context) : m_context(context) {}

std::optional<QByteArray> VcardListFormat::cardOf(const Person &person)
{
    const QDate birthdate = DateValues::toDate(person.birthdate);
    if (!birthdate.isValid() || birthdate.year() < 1 || birthdate.year() > 9999)
        return std::nullopt;
    QByteArray card = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    appendFolded(card, "FN:" + escapedText(person.name));
    // A birthday without a year is a month and day ("--MMDD").
    const QString year = BirthdateRule::isYearless(birthdate) ? QStringLiteral("--")
                                                                : QString::asprintf("%04d", birthdate.year());
    card += "BDAY:" + (year + QString::asprintf("%02d%02d", birthdate.month(), birthdate.day())).toLatin1() + "\r\n";
    if (!person.email.isEmpty())
        appendFolded(card, "EMAIL:" + escapedText(person.email));
    card += "END:VCARD\r\n";
    return card;
}

int VcardListFormat::openForReading(const QString &fileName)
{
    const Languages &languages = m_context.languages;
    m_fileName = fileName;
    m_error.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    if (file.size() > MaxFileBytes) {
        m_error = Languages::formatText(languages.langText(QStringLiteral("MSG_AddressBookTooLarge")),
                                  {escapeAmpersands(fileName), QString::number(MaxFileBytes / (1024 * 1024))});
        return 0;
    }
    // Mapped, not copied: most of a large address book is pictures that are passed over.
    const qint64 size = file.size();
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray copy = size > 0 && !mapped ? file.readAll() : QByteArray();
    const QByteArrayView bytes = mapped ? QByteArrayView(reinterpret_cast<const char *>(mapped), size)
                                        : QByteArrayView(copy);
    m_read = VcardReader::read(bytes);
    switch (m_read.error) {
    case VcardReader::Error::None:
        return 2;
    case VcardReader::Error::NotAddressBook:
        break;
    case VcardReader::Error::LineTooLong:
        m_error = Languages::formatText(
            languages.langText(QStringLiteral("MSG_AddressBookLineTooLong")),
            {escapeAmpersands(fileName), QString::number(m_read.errorLine),
             QString::number(VcardReader::MaxLineBytes / (1024 * 1024))});
        break;
    }
    m_read = {};
    return 0;
}

bool VcardListFormat::readPeople(PeopleList &people, bool, qint64 &count)
{
    people = std::move(m_read.people);
    count = static_cast<qint64>(people.size());
    m_leftOut.clear();
    const QString cardAtPosition = m_context.languages.langText(QStringLiteral("TEXT_CardAtPosition"));
    for (const VcardReader::LeftOutCard &card : std::as_const(m_read.leftOut)) {
        m_leftOut.append(card.name.isEmpty() ? Languages::formatText(cardAtPosition, {QString::number(card.position)})
                                             : card.name);
    }
    m_read = {};
    return true;
}

bool VcardListFormat::beginWriting(QIODevice &, int)
{
    return true; // every card stands on its own
}

QString VcardListFormat::refusalOf(const PeopleList &people) const
{
    const Languages &languages = m_context.languages;
    for (const Person &person : people) {
        const std::optional<QByteArray> card = cardOf(person);
        const VcardReader::Result read = card ? VcardReader::read(*card) : VcardReader::Result();
        const bool nameKept = read.people.size() == 1 && read.people[0].name == person.name;
        if (!nameKept)
            return Languages::formatText(languages.langText(QStringLiteral("MSG_NameCannotBeSaved")),
                                         {escapeAmpersands(TextCodec::showControlCharacters(person.name))});
        if (read.people[0].birthdate != person.birthdate)
            return Languages::formatText(languages.langText(QStringLiteral("MSG_BirthdateCannotBeSaved")),
                                         {escapeAmpersands(person.name),
                                          DateValues::toDate(person.birthdate).toString(Qt::ISODate)});
        if (read.people[0].email != person.email)
            return Languages::formatText(languages.langText(QStringLiteral("MSG_EmailCannotBeSaved")),
                                         {escapeAmpersands(person.name), escapeAmpersands(person.email)});
    }
    return {};
}

bool VcardListFormat::writePeople(QIODevice &out, const PeopleList &people, int)
{
    QByteArray buffer;
    for (const Person &person : people) {
        const std::optional<QByteArray> card = cardOf(person);
        if (!card)
            return false;
        buffer += *card;
        if (buffer.size() >= 64 * 1024) {
            if (out.write(buffer) != buffer.size())
                return false;
            buffer.clear();
        }
    }
    return out.write(buffer) == buffer.size();
}

void VcardListFormat::close()
{
    m_read = {};
    m_leftOut.clear();
    m_fileName.clear();
}
