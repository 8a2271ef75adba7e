#include "cli/CliCommands.h"

#include "cli/BirthdateField.h"
#include "cli/CliAddressBook.h"
#include "cli/CliListFiles.h"
#include "core/Age.h"
#include "core/BirthdateRule.h"
#include "core/ByteWord.h"
#include "core/RecordingMessenger.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "files/XmlListFormat.h"

#include <QFileInfo>
#include <QtEndian>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>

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

namespace {
constexpr quint64 Ones = ByteWord::EveryByte;
constexpr quint64 Highs = ByteWord::HighBits;
constexpr quint64 Blanks = 0x2020202020202020ULL;

// How many bytes at the start of the eight of `word` (in memory order) are whole characters that
// outputField() leaves as they are, all ASCII or two bytes long from U+00C0 (the letters of most
// names): 8; 7 when the last byte begins a character that goes on; 0 when anything else is there.
inline int plainBytes(quint64 word)
{
    // ASCII from 0x20 to 0x7E alone, as most addresses are: a quicker look first. A carry out of
    // a byte comes only from a byte with its high bit set, which fails anyway.
    if (((word | (word + Ones) | ~(word + 0x60 * Ones)) & Highs) == 0)
        return 8;
    // A byte below 0x20 or 0x7F; a borrow may flag more bytes, but only after one that is.
    const quint64 del = word ^ (0x7F * Ones);
    const quint64 control = ((word - 0x20 * Ones) & ~word & Highs) | ((del - Ones) & ~del & Highs);
    const quint64 high = word & Highs;
    const quint64 lead = high & (word << 1);
    const quint64 continuation = high ^ lead;
    // A lead byte from 0xC3 to 0xDF: no longer sequence, no overlong form, no C1 control (0xC2).
    const quint64 wrongLead = lead & ((word << 2) | ~((word & 0x1F * Ones) + 0x7D * Ones));
    if ((control | wrongLead | ((lead << 8) ^ continuation)) != 0)
        return 0;
    return (lead >> 63) != 0 ? 7 : 8;
}

#if defined(__SSE2__)
// The same look at sixteen bytes at once: 16; 15 when the last byte begins a character that goes
// on; 0 when anything else is there. As signed numbers, lead bytes 0xC0 to 0xFF are -64 to -1.
inline int plainBytes(__m128i bytes)
{
    const int high = _mm_movemask_epi8(bytes);
    const int control = _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F))))
                        & ~high;
    if (control != 0)
        return 0;
    if (high == 0)
        return 16;
    const int lead = _mm_movemask_epi8(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-65))) & high;
    const int continuation = high & ~lead;
    // A lead byte from 0xC3 to 0xDF, as in the look at eight bytes.
    const int wrongLead = _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-33)),
                                                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(-61))))
                          & lead;
    if (wrongLead != 0 || (((lead << 1) & 0xFFFF) ^ continuation) != 0)
        return 0;
    return (lead & 0x8000) != 0 ? 15 : 16;
}

// Sixteen bytes from `keptTail + n` keep the last n bytes of sixteen.
constexpr unsigned char keptTail[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                        0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
#endif

inline bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}
} // namespace

char *copyPlainUtf8(QByteArrayView utf8, char *out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const unsigned char *const end = p + utf8.size();
    while (p < end) {
#if defined(__SSE2__)
        if (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), bytes);
            if (const int plain = plainBytes(bytes)) {
                p += plain;
                out += plain;
                continue;
            }
        } else if (utf8.size() >= 16) {
            // The last sixteen bytes, those copied already seen as blanks; written again as they are.
            const qsizetype left = end - p;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(end - 16));
            const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i *>(keptTail + left));
            if (plainBytes(_mm_or_si128(_mm_and_si128(keep, bytes), _mm_andnot_si128(keep, _mm_set1_epi8(0x20)))) == 16) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out - (16 - left)), bytes);
                return out + left;
            }
        }
#endif
        // The next eight bytes as a number, the first the lowest; blanks after the end of the text.
        const qsizetype left = end - p;
        quint64 word;
        if (left >= 8) {
            word = qFromLittleEndian<quint64>(p);
        } else if (utf8.size() >= 8) {
            word = qFromLittleEndian<quint64>(end - 8) >> (8 * (8 - left)) | Blanks << (8 * left);
        } else {
            word = Blanks;
            for (qsizetype k = 0; k < left; ++k)
                word = (word & ~(quint64(0xFF) << (8 * k))) | quint64(p[k]) << (8 * k);
        }
        qToLittleEndian<quint64>(word, out); // the room after the text takes what is not copied
        if (const int plain = plainBytes(word)) {
            const qsizetype taken = std::min<qsizetype>(plain, left);
            p += taken;
            out += taken;
            continue;
        }
        // One character at a time until the next word passes.
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                return nullptr;
            *out++ = static_cast<char>(c);
            ++p;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) { // two bytes: most letters of European names
            if (end - p < 2 || !isContinuation(p[1]) || (c == 0xC2 && p[1] < 0xA0)) // U+0080 to U+009F: C1 controls
                return nullptr;
            out[0] = static_cast<char>(c);
            out[1] = static_cast<char>(p[1]);
            p += 2;
            out += 2;
            continue;
        }
        // The bounds of a valid sequence's second byte, as TextCodec reads UTF-8: no overlong
        // form, no surrogate, nothing past U+10FFFF.
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return nullptr;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return nullptr;
        for (int k = 2; k < length; ++k) {
            if (!isContinuation(p[k]))
                return nullptr;
        }
        // U+2028 to U+202E and U+2066 to U+2069: line separators and bidirectional controls.
        if (c == 0xE2 && ((p[1] == 0x80 && p[2] >= 0xA8 && p[2] <= 0xAE) || (p[1] == 0x81 && p[2] >= 0xA6 && p[2] <= 0xA9)))
            return nullptr;
        for (int k = 0; k < length; ++k)
            out[k] = static_cast<char>(p[k]);
        p += length;
        out += length;
    }
    return out;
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
    char text[BirthdateField::MaxBytes];
    return QString::fromLatin1(text, BirthdateField::write(birthdate, text) - text);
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
