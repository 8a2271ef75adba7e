#include "cli/CliCommands.h"

#include "cli/BirthdateField.h"
#include "cli/CliCommandLine.h"
#include "cli/CliListFiles.h"
#include "cli/HeldOutput.h"
#include "core/Blanks.h"
#include "core/DateValue.h"
#include "core/RegularFile.h"
#include "core/TextCodec.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "files/NativeListFormat.h"

#include <QFile>
#include <QFileInfo>

#include <QStringEncoder>
#include <algorithm>

namespace {
// The lines of a long list go out as UTF-8 bytes in large blocks: a text stream would copy every
// text into its own buffer and convert it again.
class Utf8Output
{
public:
    explicit Utf8Output(QIODevice &device) : m_device(device), m_buffer(BlockSize + Reserve, Qt::Uninitialized)
    {
        m_end = m_buffer.data();
    }
    ~Utf8Output() { flush(); }

    void append(QStringView text)
    {
        if (text.size() * 3 > Reserve) {
            flush();
            m_device.write(text.toUtf8());
            return;
        }
        makeRoom(text.size() * 3);
        m_end = m_encoder.appendToBuffer(m_end, text);
    }
    // A text from the file, as outputField() shows it.
    void appendField(QStringView text)
    {
        if (needsOutputEscapes(text))
            append(outputField(text));
        else
            append(text);
    }
    // A text as a native file holds it, trimmed as a list stores it: UTF-8 that needs no escape
    // is checked and copied in one pass; anything else is decoded as every reader decodes it.
    void appendFileText(QByteArrayView bytes, QString &room)
    {
        if (appendPlainUtf8(trimmedFileText(bytes)))
            return;
        if (room.size() < bytes.size())
            room.resize(bytes.size());
        appendField(trimBlanksView(QStringView(room.constData(), TextCodec::decode8BitInto(bytes, room.data()))));
    }
    // UTF-8 that needs no escape, checked and copied in one pass; false, and nothing written, for
    // any other text.
    bool appendPlainUtf8(QByteArrayView utf8)
    {
        if (utf8.size() + CopySlack <= Reserve) {
            makeRoom(utf8.size() + CopySlack);
            if (char *copied = copyPlainUtf8(utf8, m_end)) {
                m_end = copied;
                return true;
            }
            return false;
        }
        QByteArray copy(utf8.size() + CopySlack, Qt::Uninitialized);
        const char *copied = copyPlainUtf8(utf8, copy.data());
        if (copied)
            appendBytes(QByteArrayView(copy.constData(), copied));
        return copied != nullptr;
    }
    // A native file's person as its line, as the calls of appendFileText() and appendBirthdate()
    // write it, with one look for room when its texts are copied as they stand.
    void appendNativeRecord(QByteArrayView name, DateValue birthdate, QByteArrayView email, QString &room)
    {
        const QByteArrayView trimmedName = trimmedFileText(name);
        const QByteArrayView trimmedEmail = trimmedFileText(email);
        const qsizetype most = trimmedName.size() + trimmedEmail.size() + BirthdateField::MaxBytes + 3 + CopySlack;
        if (most <= Reserve) {
            makeRoom(most);
            char *end = copyPlainUtf8(trimmedName, m_end);
            if (end) {
                *end++ = '\t';
                end = BirthdateField::write(birthdate, end);
                *end++ = '\t';
                end = copyPlainUtf8(trimmedEmail, end);
            }
            if (end) {
                *end++ = '\n';
                m_end = end;
                return;
            }
        }
        appendFileText(name, room);
        append('\t');
        appendBirthdate(birthdate);
        append('\t');
        appendFileText(email, room);
        append('\n');
    }
    void appendBytes(QByteArrayView bytes)
    {
        if (bytes.size() > Reserve) {
            flush();
            m_device.write(bytes.data(), bytes.size());
            return;
        }
        makeRoom(bytes.size());
        m_end = std::copy_n(bytes.data(), bytes.size(), m_end);
    }
    void append(char c)
    {
        makeRoom(1);
        *m_end++ = c;
    }
    void appendBirthdate(DateValue birthdate)
    {
        makeRoom(BirthdateField::MaxBytes);
        m_end = BirthdateField::write(birthdate, m_end);
    }

private:
    static constexpr qsizetype BlockSize = 1 << 16;
    static constexpr qsizetype Reserve = 1 << 12;
    // The bytes copyPlainUtf8() may write after its copy.
    static constexpr qsizetype CopySlack = 16;

    // The text without the blanks and control characters at its ends, as a list stores it.
    static QByteArrayView trimmedFileText(QByteArrayView bytes)
    {
        qsizetype begin = 0;
        qsizetype end = bytes.size();
        while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 32)
            ++begin;
        while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 32)
            --end;
        return bytes.sliced(begin, end - begin);
    }
    // Room for `bytes` more bytes (at most Reserve) at the end.
    void makeRoom(qsizetype bytes)
    {
        if (m_end - m_buffer.data() + bytes > BlockSize + Reserve)
            flush();
    }
    void flush()
    {
        m_device.write(m_buffer.data(), m_end - m_buffer.data());
        m_end = m_buffer.data();
    }

    QIODevice &m_device;
    QByteArray m_buffer;
    char *m_end;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};
} // namespace

int runListCommand(CliContext &context)
{
    const QStringList files = context.commandLine.positionalArguments();
    if (files.size() != 1)
        return usageError(context.err, QStringLiteral("list takes exactly one FILE"));
    const QString &file = files.first();
    const QString path = QFileInfo(file).absoluteFilePath();
    const int kind = ListFileModule::listFileKindOfFile(path, ListFileKind::Native);
    const auto print = [](Utf8Output &out, const PersonView &person) {
        out.appendField(person.name);
        out.append('\t');
        out.appendBirthdate(person.birthdate);
        out.append('\t');
        out.appendField(person.email);
        out.append('\n');
    };

    if (isXmlListFile(file)) {
        // One pass over the document, its texts copied as the parser gives them. A refused document
        // lists nobody, and it may be refused at its very end: the list is held back until then.
        HeldOutput held;
        held.open(QIODevice::WriteOnly);
        bool read = false;
        {
            Utf8Output out(held);
            // The parser's text is valid UTF-8: only a character to escape makes it decoded.
            const auto appendText = [&out](QByteArrayView utf8) {
                if (!out.appendPlainUtf8(utf8))
                    out.appendField(QString::fromUtf8(utf8));
            };
            read = readXmlList(context, file, [&](const XmlListReader::PersonText &person) {
                appendText(person.name);
                out.append('\t');
                out.appendBirthdate(person.birthdate);
                out.append('\t');
                appendText(person.email);
                out.append('\n');
            });
        }
        if (!read)
            return CliExit::UsageOrInput;
        context.out.flush();
        if (!held.release(*context.out.device()))
            return fileError(context, file, QStringLiteral("the list could not be written"));
        return CliExit::Success;
    }

    // Address books and the card kinds are read whole whatever the reader: read once, then listed.
    const bool readAPersonAtATime = !AddressBookCache::isAddressBookName(file)
                                    && (kind == ListFileKind::Native || kind == ListFileKind::TabText
                                    || kind == ListFileKind::SemicolonText || kind == ListFileKind::CommaText);
    if (!readAPersonAtATime) {
        const std::optional<PeopleList> people = readListFile(context, file);
        if (!people)
            return CliExit::UsageOrInput;
        context.out.flush();
        Utf8Output out(*context.out.device());
        for (std::size_t i = 0; i < people->size(); ++i)
            print(out, {people->name(i), people->email(i), people->birthdate(i)});
        return CliExit::Success;
    }

    // The file is checked whole before anything is listed, holding no person, so that a file that
    // is refused lists nobody; then it is read once more and listed a person at a time.
    if (!visitListFile(context, file, {}))
        return CliExit::UsageOrInput;
    context.out.flush();
    Utf8Output out(*context.out.device());
    bool listed = false;
    if (kind == ListFileKind::Native) {
        // The native file's texts are UTF-8 already: they pass through as they stand.
        QFile native(path);
        QString room;
        listed = RegularFile::open(native) == RegularFile::Opening::Opened
                 && NativeListFormat::forEachRecord(native, [&](const NativeListFormat::Record &person) {
                        out.appendNativeRecord(person.name, person.birthdate, person.email, room);
                    });
    } else {
        CliListFiles cliListFiles(context);
        ListFileModule &listFiles = cliListFiles.module();
        QString name = path;
        listed = listFiles.openListFile(kind, name, ListFileAccess::Read) == ListFileResult::Success
                 && listFiles.readEachPerson(name, [&](const PersonView &person) { print(out, person); });
    }
    if (!listed)
        return fileError(context, file, QStringLiteral("the file changed while it was read"));
    return CliExit::Success;
}
