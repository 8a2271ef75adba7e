/*
 * Builds the XML list document in a memory buffer and writes it to a device in chunks. The buffer
 * gets the XML declaration, the fixed document type block, and then one person element per person:
 * the name, the birth date, and the e-mail only when it is not empty. Each text is first checked
 * for characters XML 1.0 cannot carry and then escaped. When a text is refused or a write fails,
 * write() returns false, and the chunks already flushed stay on the device.
 */
#include "files/XmlListDocument.h"

#include "core/BirthdateRule.h"

#include <QDate>

namespace XmlListDocument {
namespace {
// The characters XML 1.0 can carry, after the escaping of the markup characters.
bool appendEscaped(QByteArray &out, const QString &text)
{
    // This first pass only checks, so a refused text adds nothing to `out`. It refuses C0 controls
    // other than tab, LF and CR, the noncharacters U+FFFE and U+FFFF, and unpaired surrogates.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        // A high surrogate at the end of the text, or one followed by anything but a low
        // surrogate, is unpaired.
        if (QChar::isHighSurrogate(c) && (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()))
            return false;
        if (QChar::isLowSurrogate(c) && (i == 0 || !text.at(i - 1).isHighSurrogate()))
            return false;
    }
    const QByteArray utf8 = text.toUtf8();
    // Escaping works on UTF-8 bytes because every byte of a multibyte sequence is 0x80 or above,
    // so it can never be '&', '<' or '>'.
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
            break;
        }
    }
    return true;
}

bool flush(QIODevice &out, QByteArray &buffer)
{
    // The buffer is cleared even when the write falls short.
    const bool ok = out.write(buffer) == buffer.size();
    buffer.clear();
    return ok;
}
} // namespace

QByteArray docTypeBlock()
{
    return QByteArrayLiteral("<!DOCTYPE vornelledocument [\r\n"
                             "  <!ELEMENT vornelledocument (person+)>\r\n"
                             "  <!ELEMENT person (name, birthdate, email?)>\r\n"
                             "  <!ELEMENT name (#PCDATA)>\r\n"
                             "  <!ELEMENT birthdate (#PCDATA)>\r\n"
                             "  <!ELEMENT email (#PCDATA)>\r\n"
                             "\r\n"
                             "  <!ATTLIST vornelledocument version CDATA #IMPLIED>\r\n"
                             "]>");
}

QByteArray birthdateText(DateValue birthdate)
{
    // A yearless value is written in BirthdateRule's own text form, "--03-07" in the header's
    // example.
    if (BirthdateRule::isYearless(birthdate))
        return BirthdateRule::yearlessText(birthdate).toLatin1();
    return DateValues::toDate(birthdate).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

bool write(QIODevice &out, const PeopleList &people)
{
    // The buffer is flushed once it holds 65536 bytes, and it reserves 4096 bytes more for the
    // person who crosses that mark.
    constexpr qsizetype flushSize = 1 << 16;
    QByteArray buffer;
    buffer.reserve(flushSize + 4096);
    buffer += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    buffer += docTypeBlock();
    buffer += "\r\n\r\n";
    if (people.empty()) {
        buffer += "<vornelledocument version=\"2\"/>\r\n";
        return flush(out, buffer);
    }
    buffer += "<vornelledocument version=\"2\">\r\n";
    for (const Person &person : people) {
        buffer += "  <person>\r\n    <name>";
        if (!appendEscaped(buffer, person.name))
            return false;
        buffer += "</name>\r\n    <birthdate>";
        buffer += birthdateText(person.birthdate);
        buffer += "</birthdate>\r\n";
        if (!person.email.isEmpty()) {
            buffer += "    <email>";
            if (!appendEscaped(buffer, person.email))
                return false;
            buffer += "</email>\r\n";
        }
        buffer += "  </person>\r\n";
        // The check comes after each whole person, so every chunk ends between persons.
        if (buffer.size() >= flushSize && !flush(out, buffer))
            return false;
    }
    buffer += "</vornelledocument>\r\n";
    return flush(out, buffer);
}

} // namespace XmlListDocument
