#include "cli/CliCommands.h"

#include "cli/CliCommandLine.h"
#include "core/BirthdateRule.h"
#include "core/DateValue.h"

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
    void append(char c)
    {
        makeRoom(1);
        *m_end++ = c;
    }
    // The date in ISO form ("1980-03-07"), as QDate writes it; a birthday without a year as
    // birthdateField() prints it.
    void appendBirthdate(DateValue birthdate)
    {
        if (BirthdateRule::isYearless(birthdate)) {
            append(birthdateField(birthdate));
            return;
        }
        int year = 0;
        int month = 0;
        int day = 0;
        if (!DateValues::toYearMonthDay(birthdate, year, month, day)) {
            append(DateValues::toDate(birthdate).toString(Qt::ISODate));
            return;
        }
        makeRoom(10);
        const char text[10] = {char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                               char('0' + year % 10),   '-',
                               char('0' + month / 10),  char('0' + month % 10),     '-',
                               char('0' + day / 10),    char('0' + day % 10)};
        m_end = std::copy_n(text, 10, m_end);
    }

private:
    static constexpr qsizetype BlockSize = 1 << 16;
    static constexpr qsizetype Reserve = 1 << 12;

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

    const std::optional<PeopleList> people = readListFile(context, files.first());
    if (!people)
        return CliExit::UsageOrInput;
    context.out.flush();
    Utf8Output out(*context.out.device());
    for (std::size_t i = 0; i < people->size(); ++i) {
        out.appendField(people->name(i));
        out.append('\t');
        out.appendBirthdate(people->birthdate(i));
        out.append('\t');
        out.appendField(people->email(i));
        out.append('\n');
    }
    return CliExit::Success;
}
