#include "cli/CliCommands.h"

#include "cli/CliAddressBook.h"
#include "cli/CliListFiles.h"
#include "core/Age.h"
#include "core/BirthdateRule.h"
#include "core/RecordingMessenger.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "files/XmlListFormat.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

int usageError(QTextStream &err, const QString &message)
{
    err << "vornelle-cli: " << terminalText(message) << "\n"
        << "Try 'vornelle-cli --help' for more information.\n";
    err.flush();
    return CliExit::UsageOrInput;
}

QString terminalText(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return TextCodec::showControlCharacters(line);
}

namespace {
bool isUnicodeControl(char16_t code)
{
    return code == 0x2028 || code == 0x2029 || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool isEscaped(char16_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || isUnicodeControl(code);
}
} // namespace

bool needsOutputEscapes(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isEscaped(c.unicode()); });
}

bool needsOutputEscapes(QByteArrayView utf8)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype size = utf8.size();
    // Only the bytes below 0x20, 0x7F and the lead bytes 0xC2 (the C1 controls) and 0xE2 (the
    // separators and the bidirectional controls) begin a character that is escaped: a text
    // without them needs no closer look. Eight bytes at a time.
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    const auto holdsByte = [](quint64 word, unsigned char c) {
        const quint64 x = word ^ (c * ones);
        return ((x - ones) & ~x & highs) != 0;
    };
    bool suspect = false;
    qsizetype at = 0;
    for (; at + 8 <= size && !suspect; at += 8) {
        quint64 word;
        std::memcpy(&word, bytes + at, 8);
        suspect = ((word - 0x20 * ones) & ~word & highs) != 0 || holdsByte(word, 0x7F) || holdsByte(word, 0xC2)
                  || holdsByte(word, 0xE2);
    }
    for (; at < size && !suspect; ++at)
        suspect = bytes[at] < 0x20 || bytes[at] == 0x7F || bytes[at] == 0xC2 || bytes[at] == 0xE2;
    if (!suspect)
        return false;
    for (qsizetype i = 0; i < size;) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            if (isEscaped(c))
                return true;
            ++i;
            continue;
        }
        // Every character escaped lies in the basic plane: two or three bytes.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + length > size)
            return true;
        if (length == 2 && isEscaped(char16_t((c & 0x1F) << 6 | (bytes[i + 1] & 0x3F))))
            return true;
        if (length == 3 && isEscaped(char16_t((c & 0x0F) << 12 | (bytes[i + 1] & 0x3F) << 6 | (bytes[i + 2] & 0x3F))))
            return true;
        i += length;
    }
    return false;
}

QString outputField(QStringView text)
{
    if (!needsOutputEscapes(text))
        return text.toString();
    QString shown;
    shown.reserve(text.size() + 16);
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (isUnicodeControl(code))
            shown += QStringLiteral("\\u") + QString::number(code, 16).toUpper();
        else if (isEscaped(code))
            shown += QStringLiteral("\\x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString birthdateField(DateValue birthdate)
{
    if (BirthdateRule::isYearless(birthdate))
        return BirthdateRule::yearlessText(birthdate);
    return DateValues::toDate(birthdate).toString(Qt::ISODate);
}

QString ageField(DateValue birthdate, const QDate &day)
{
    if (BirthdateRule::isYearless(birthdate))
        return {};
    return QString::number(ageInYears(DateValues::toDate(birthdate), day));
}

void reportRejectedDates(CliContext &context, const QString &file, const RejectedDates &rejected)
{
    for (const RejectedDate &date : rejected) {
        context.err << "vornelle-cli: " << terminalText(file) << ": line " << date.line << ": "
                    << terminalText(date.name) << ": '" << terminalText(date.text)
                    << "': " << terminalText(plainMessageText(date.reason)).simplified() << "\n";
    }
    context.err.flush();
}

void reportLeftOut(CliContext &context, const QString &file, const QStringList &leftOut)
{
    for (const QString &name : leftOut)
        context.err << "vornelle-cli: " << terminalText(file) << ": left out: " << terminalText(name) << "\n";
    context.err.flush();
}

bool refusedAsIncomplete(CliContext &context, const QString &file, const ListFileModule &listFiles)
{
    if (!listFiles.rejectedDates().isEmpty()) {
        reportRejectedDates(context, file, listFiles.rejectedDates());
        return true;
    }
    const qint64 counted = listFiles.countField().value_or(0);
    if (counted > listFiles.fileCount()) {
        fileError(context, file,
                  QStringLiteral("the file says it holds %1 persons, but only %2 could be read")
                      .arg(counted)
                      .arg(listFiles.fileCount()));
        return true;
    }
    return false;
}

QString unreadableFileReason(const QString &file)
{
    switch (RegularFile::check(file)) {
    case RegularFile::Opening::Opened:
        return {};
    case RegularFile::Opening::NotFound:
        return QStringLiteral("no such file");
    case RegularFile::Opening::NotRegular:
        return QStringLiteral("not a regular file (a folder, a device or a pipe)");
    case RegularFile::Opening::Unreadable:
        break;
    }
    return QStringLiteral("cannot be read");
}

QString plainMessageText(const QString &text)
{
    return QString(text).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

int fileError(CliContext &context, const QString &file, const QString &reason)
{
    context.err << "vornelle-cli: " << terminalText(file) << ": " << terminalText(plainMessageText(reason)).simplified()
                << "\n";
    context.err.flush();
    return CliExit::UsageOrInput;
}

QString listNameOf(CliContext &context, const QString &file, QString &reason)
{
    if (AddressBookCache::isAddressBookName(file))
        return refreshAddressBook(context, file, reason);
    reason = unreadableFileReason(file);
    return reason.isEmpty() ? QFileInfo(file).absoluteFilePath() : QString();
}

namespace {
// Opens a list file of any kind (or an address book's copy) and reads it with `read`; on failure
// names the file and the reason on stderr. A file with birth dates that were not accepted is
// refused, each such line named. Records left out are named.
bool readWithModule(CliContext &context, const QString &file,
                    const std::function<bool(ListFileModule &, QString &)> &read,
                    const std::function<void(ListFileModule &)> &done)
{
    QString reason;
    QString name = listNameOf(context, file, reason);
    if (!name.isEmpty()) {
        CliListFiles cliListFiles(context);
        ListFileModule &listFiles = cliListFiles.module();
        context.messenger.clear();
        const int kind = ListFileModule::listFileKindOfFile(name, ListFileKind::Native);
        if (listFiles.openListFile(kind, name, ListFileAccess::Read) == ListFileResult::Success && read(listFiles, name)) {
            if (refusedAsIncomplete(context, file, listFiles))
                return false;
            reportLeftOut(context, file, listFiles.leftOut());
            done(listFiles);
            return true;
        }
        reason = listFiles.errorString();
    }
    fileError(context, shownListName(file), reason);
    return false;
}
} // namespace

bool isXmlListFile(const QString &file)
{
    return !AddressBookCache::isAddressBookName(file)
           && ListFileModule::listFileKindOfFile(file, ListFileKind::Native) == ListFileKind::Xml;
}

bool readXmlList(CliContext &context, const QString &file, const XmlListReader::PersonTextVisitor &visit)
{
    QString reason;
    const QString name = listNameOf(context, file, reason);
    if (name.isEmpty()) {
        fileError(context, shownListName(file), reason);
        return false;
    }
    CliListFiles cliListFiles(context);
    XmlListFormat format(cliListFiles.formatContext());
    context.messenger.clear();
    if (!format.readEachPersonText(name, visit)) {
        fileError(context, shownListName(file), format.errorString());
        return false;
    }
    if (!format.rejectedDates().isEmpty()) {
        reportRejectedDates(context, file, format.rejectedDates());
        return false;
    }
    return true;
}

std::optional<PeopleList> readListFile(CliContext &context, const QString &file, const BirthdateFilter &keep)
{
    if (keep && isXmlListFile(file)) {
        // Only the persons kept are held.
        PeopleList people;
        const bool read = readXmlList(context, file, [&people, &keep](const XmlListReader::PersonText &person) {
            if (keep(person.birthdate))
                XmlListReader::append(people, person);
        });
        return read ? std::optional<PeopleList>(std::move(people)) : std::nullopt;
    }
    std::optional<PeopleList> people;
    readWithModule(
        context, file,
        [&keep](ListFileModule &listFiles, QString &name) {
            return keep ? listFiles.readPeopleBornOn(name, keep) : listFiles.readPeople(name, false);
        },
        [&people](ListFileModule &listFiles) { people = listFiles.takePeople(); });
    return people;
}

bool visitListFile(CliContext &context, const QString &file, const PersonVisitor &visit)
{
    return readWithModule(
        context, file, [&visit](ListFileModule &listFiles, QString &name) { return listFiles.readEachPerson(name, visit); },
        [](ListFileModule &) {});
}
