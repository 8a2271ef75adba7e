/*
 * Reads and writes vCard address books behind the list-format interface. Reading starts in
 * openForReading, which loads a cached CardDAV copy through AddressBookCache or maps a regular
 * file, then hands the bytes to readBytes. readBytes parses them with VcardReader into m_read, and
 * readPeople later moves the people and UIDs out of it, so readPeople only has something to give
 * after a successful open. Writing builds each person's card with cardOf. refusalOf checks
 * beforehand that every card reads back unchanged, and writePeople streams the cards with the UIDs
 * held in m_uids.
 */
#include "files/VcardListFormat.h"

#include "core/BirthdateRule.h"
#include "core/Messenger.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "files/AddressBookCache.h"
#include "languages/Languages.h"

#include <QFile>

#include <limits>

namespace {
// Text values escape the backslash, the comma and line breaks.
QByteArray escapedText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Example: "a,b\c" becomes "a\,b\\c"; the semicolon is copied as it stands.
        if (c == QLatin1Char('\\') || c == QLatin1Char(',')) {
            escaped += QLatin1Char('\\');
            escaped += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR LF pair yields a single "\n" escape, so "a\r\nb" becomes "a\nb", not two
            // escapes.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            escaped += QStringLiteral("\\n");
        } else {
            escaped += c;
        }
    }
    return escaped.toUtf8();
}

// A UID that is a URI as it stands ("urn:uuid:..."): a scheme, a colon and no character that a
// text value would escape. Any other is written as text.
bool isPlainUri(const QString &uid)
{
    const qsizetype colon = uid.indexOf(QLatin1Char(':'));
    // A colon at index 0 or a first character that is not a letter means there is no scheme, as in
    // ":x" or "1a:b".
    if (colon < 1 || !uid.at(0).isLetter())
        return false;
    for (const QChar c : QStringView(uid).first(colon)) {
        if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-')
                                    || c == QLatin1Char('.')))
            return false;
    }
    // The whole UID is scanned, scheme included, so "urn:uuid:1234" passes but "a b:c" is written
    // as text.
    for (const QChar c : uid) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c == QLatin1Char('\\') || c == QLatin1Char(',')
            || c == QLatin1Char(';'))
            return false;
    }
    return true;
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
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the break falls just before a
        // lead byte.
        while (end > start && (static_cast<unsigned char>(line.at(end)) & 0xC0) == 0x80)
            --end;
        // When every byte back to the start is a continuation byte, the line is cut at full width
        // so the loop always advances.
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

std::optional<QByteArray> VcardListFormat::cardOf(const Person &person, const QString &uid)
{
    const QDate birthdate = DateValues::toDate(person.birthdate);
    // Only years 1 to 9999 fit four digits. A nullopt here makes writePeople fail and refusalOf
    // report the name.
    if (!birthdate.isValid() || birthdate.year() < 1 || birthdate.year() > 9999)
        return std::nullopt;
    QByteArray card = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    appendFolded(card, "FN:" + escapedText(person.name));
    // A birthday without a year is a month and day ("--MMDD").
    const QString year = BirthdateRule::isYearless(birthdate) ? QStringLiteral("--")
                                                                : QString::asprintf("%04d", birthdate.year());
    // Examples: a yearless 7 March gives "BDAY:--0307", and 7 March 1980 gives "BDAY:19800307".
    // The value is only digits and dashes, so it needs no escaping or folding.
    card += "BDAY:" + (year + QString::asprintf("%02d%02d", birthdate.month(), birthdate.day())).toLatin1() + "\r\n";
    if (!person.email.isEmpty())
        appendFolded(card, "EMAIL:" + escapedText(person.email));
    if (!uid.isEmpty())
        appendFolded(card, isPlainUri(uid) ? "UID:" + uid.toUtf8() : "UID;VALUE=text:" + escapedText(uid));
    card += "END:VCARD\r\n";
    return card;
}

int VcardListFormat::openForReading(const QString &fileName)
{
    const Languages &languages = m_context.languages;
    m_fileName = fileName;
    m_error.clear();
    if (AddressBookCache::isAddressBookName(fileName)) {
        AddressBookCache copy{QUrl(fileName)};
        if (!copy.load()) {
            m_error = Languages::formatText(languages.langText(QStringLiteral("MSG_AddressBookNotCopied")),
                                            {escapeAmpersands(fileName)});
            return 0;
        }
        // A book without cards is an empty list, not a file of another kind.
        if (copy.cards().isEmpty()) {
            m_read = {};
            // m_read is reset so that readPeople yields an empty list; 2 is what readBytes returns
            // for a readable book.
            return 2;
        }
        return readBytes(copy.vcardBytes());
    }
    QFile file(fileName);
    if (RegularFile::open(file) != RegularFile::Opening::Opened)
        return 0;
    // The size is checked before mapping; with 512 MiB the message names 512.
    if (file.size() > MaxFileBytes) {
        m_error = Languages::formatText(languages.langText(QStringLiteral("MSG_AddressBookTooLarge")),
                                  {escapeAmpersands(fileName), QString::number(MaxFileBytes / (1024 * 1024))});
        return 0;
    }
    // Mapped, not copied: most of a large address book is pictures that are passed over.
    const qint64 size = file.size();
    // An empty file is not mapped, and a failed map falls back to readAll. The view lives only
    // while readBytes runs, while the file is still open.
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray copy = size > 0 && !mapped ? file.readAll() : QByteArray();
    return readBytes(mapped ? QByteArrayView(reinterpret_cast<const char *>(mapped), size) : QByteArrayView(copy));
}

int VcardListFormat::readBytes(QByteArrayView bytes)
{
    m_read = VcardReader::read(bytes);
    // VcardReader reports NotAddressBook when no BEGIN:VCARD line was found.
    switch (m_read.error) {
    case VcardReader::Error::None:
        return 2;
    case VcardReader::Error::NotAddressBook:
        break;
    }
    // Any partial result is dropped so that a later readPeople gives nothing.
    m_read = {};
    return 0;
}

bool VcardListFormat::readPeople(PeopleList &people, bool, qint64 &count)
{
    // The reader's lists are moved out, so a second call gives an empty list. countOnly is not
    // used: the people are always filled in.
    people = std::move(m_read.people);
    m_uids = std::move(m_read.uids);
    count = static_cast<qint64>(people.size());
    m_leftOut.clear();
    const Languages &languages = m_context.languages;
    const QString cardAtPosition = languages.langText(QStringLiteral("TEXT_CardAtPosition"));
    const auto cardName = [&cardAtPosition](const QString &name, qsizetype position) {
        return name.isEmpty() ? Languages::formatText(cardAtPosition, {QString::number(position)}) : name;
    };
    // Cards left out and properties passed over, in the order of their cards.
    const QString propertyLeftOut = languages.langText(QStringLiteral("TEXT_PropertyLeftOut"));
    const QString limit = QString::number(VcardReader::MaxLineBytes / (1024 * 1024));
    qsizetype skipped = 0;
    // `skipped` persists across calls, so each skipped property is reported once. This relies on
    // both lists being in card order. Example: skipped properties on cards 2 and 5 and a left-out
    // card 3: the call for card 3 emits card 2's note, then "card 3", and the final call emits
    // card 5's note.
    const auto addSkippedBefore = [&](qsizetype position) {
        for (; skipped < m_read.skippedProperties.size() && m_read.skippedProperties.at(skipped).position < position;
             ++skipped) {
            const VcardReader::SkippedProperty &property = m_read.skippedProperties.at(skipped);
            m_leftOut.append(Languages::formatText(propertyLeftOut, {cardName(property.cardName, property.position),
                                                                     property.property, QString::number(property.line),
                                                                     limit}));
        }
    };
    for (const VcardReader::LeftOutCard &card : std::as_const(m_read.leftOut)) {
        addSkippedBefore(card.position + 1);
        m_leftOut.append(cardName(card.name, card.position));
    }
    addSkippedBefore(std::numeric_limits<qsizetype>::max());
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
    // Each person is written and read back, and the first mismatch is returned; an empty string
    // means all can be saved.
    for (const Person &person : people) {
        const std::optional<QByteArray> card = cardOf(person);
        // When cardOf fails, the empty Result makes nameKept false, so a bad year is reported as
        // the name message.
        const VcardReader::Result read = card ? VcardReader::read(*card) : VcardReader::Result();
        // The reader trims blanks and unescapes values, so for example a name of only blanks reads
        // back empty and its card would be left out.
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
    // Every card that carries a UID keeps it, and no two cards of one book share one.
    const QStringList uids = m_uids.isEmpty() ? QStringList() : m_uids.completed(people);
    for (std::size_t index = 0; index < people.size(); ++index) {
        const Person person = people[index];
        const std::optional<QByteArray> card =
            cardOf(person, m_uids.uid(index).isEmpty() ? QString() : uids.at(static_cast<qsizetype>(index)));
        // Earlier cards may already have been written to `out`.
        if (!card)
            return false;
        buffer += *card;
        // Flushing every 64 KiB keeps the buffer bounded; a short write fails the whole write.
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
    // All read and write state is reset, so the object can open another file.
    m_read = {};
    m_uids = {};
    m_leftOut.clear();
    m_fileName.clear();
}
