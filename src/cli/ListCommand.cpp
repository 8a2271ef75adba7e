#include "cli/CliCommands.h"

#include "core/DateValue.h"

#include <QStringEncoder>

namespace {
// The lines of a long list go out as UTF-8 bytes in large blocks: a text stream would copy every
// text into its own buffer and convert it again.
class Utf8Output
{
public:
    explicit Utf8Output(QIODevice &device) : m_device(device) { m_buffer.reserve(BlockSize + Reserve); }
    ~Utf8Output() { flush(); }

    void append(QStringView text)
    {
        if (text.size() * 3 > Reserve) {
            flush();
            m_device.write(text.toUtf8());
            return;
        }
        char *out = room(text.size() * 3);
        qsizetype i = 0;
        for (; i < text.size() && text[i].unicode() < 0x80; ++i)
            *out++ = static_cast<char>(text[i].unicode());
        if (i < text.size())
            out = m_encoder.appendToBuffer(out, text.sliced(i));
        m_buffer.resize(out - m_buffer.data());
    }
    void append(char c)
    {
        *room(1) = c;
        m_buffer.resize(m_buffer.size() + 1);
    }
    // The date in ISO form ("1980-03-07"), as QDate writes it.
    void appendIsoDate(DateValue birthdate)
    {
        const QDate date = DateValues::toDate(birthdate);
        int year = 0;
        int month = 0;
        int day = 0;
        date.getDate(&year, &month, &day);
        if (!date.isValid() || year < 1 || year > 9999) {
            append(date.toString(Qt::ISODate));
            return;
        }
        char *out = room(10);
        const char text[10] = {char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                               char('0' + year % 10),   '-',
                               char('0' + month / 10),  char('0' + month % 10),     '-',
                               char('0' + day / 10),    char('0' + day % 10)};
        std::copy(text, text + 10, out);
        m_buffer.resize(m_buffer.size() + 10);
    }

private:
    static constexpr qsizetype BlockSize = 1 << 16;
    static constexpr qsizetype Reserve = 1 << 12;

    // Room for `bytes` more bytes (at most Reserve) at the end of the buffer.
    char *room(qsizetype bytes)
    {
        if (m_buffer.size() + bytes > BlockSize + Reserve)
            flush();
        return m_buffer.data() + m_buffer.size();
    }
    void flush()
    {
        m_device.write(m_buffer);
        m_buffer.resize(0);
    }

    QIODevice &m_device;
    QByteArray m_buffer;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};
} // namespace

int runListCommand(CliContext &context)
{
    QStringList files;
    for (const QString &argument : context.arguments) {
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1StringView("-"))
            return usageError(context, QStringLiteral("list: unknown option '%1'").arg(argument));
        files << argument;
    }
    if (files.size() != 1)
        return usageError(context, QStringLiteral("list takes exactly one FILE"));

    const std::optional<PeopleList> people = readListFile(context, files.first());
    if (!people)
        return CliExit::UsageOrInput;
    context.out.flush();
    Utf8Output out(*context.out.device());
    for (std::size_t i = 0; i < people->size(); ++i) {
        out.append(people->name(i));
        out.append('\t');
        out.appendIsoDate(people->birthdate(i));
        out.append('\t');
        out.append(people->email(i));
        out.append('\n');
    }
    return CliExit::Success;
}
