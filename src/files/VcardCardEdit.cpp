/*
 * Rewrites a vCard's bytes for a person. The card is split into properties, each keeping its exact
 * byte span. Then it is decided, per property, whether to keep it, replace it, delete it or insert
 * new lines next to it, and the bytes are reassembled in their original order. The current values
 * are read by passing small probe cards to VcardReader, so a field counts as changed exactly when
 * the reader's result differs. The card's version chooses the escaping, folding and BDAY form.
 * newCard builds a 3.0 card from the same line helpers.
 */
#include "files/VcardCardEdit.h"

#include "core/BirthdateRule.h"
#include "files/VcardReader.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>

namespace {
// A card with no VERSION, or an unknown one, is treated as 3.0 (see edited).
enum class Version { V21, V30, V40 };

// RFC 6350 and 2426: lines longer than this many octets are folded.
constexpr qsizetype FoldOctets = 75;

// One property (a logical line) of the bytes: its span with every folded line and line end, the
// end of its first line, and the part before the value as written.
struct Property
{
    // Byte offsets into the card: begin is the start of the first physical line, and end lies past
    // the line end of the last folded line.
    qsizetype begin = 0;
    qsizetype end = 0;
    // The line end of the first physical line only. It is empty when the card's last line has
    // none.
    QByteArray ending;
    QByteArray group;
    QByteArray name; // upper case
    QByteArray head; // group, name and parameters, unfolded
    QByteArray value; // unfolded, still encoded
    int depth = 0;    // 1 for the card's own lines, more inside a card nested in it
};

QByteArray upperAscii(QByteArrayView text)
{
    // Only ASCII letters change, so UTF-8 multibyte sequences pass through untouched.
    QByteArray upper(text.data(), text.size());
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// The length of the line end at `at`: CR CR LF (an iPhone's), CR LF, LF or CR; 0 for none.
qsizetype endingLength(QByteArrayView bytes, qsizetype at)
{
    if (bytes.at(at) == '\n')
        return 1;
    if (bytes.at(at) != '\r')
        return 0;
    if (at + 1 < bytes.size() && bytes.at(at + 1) == '\n')
        return 2;
    if (at + 2 < bytes.size() && bytes.at(at + 1) == '\r' && bytes.at(at + 2) == '\n')
        return 3;
    return 1;
}

struct PhysicalLine
{
    qsizetype begin;
    qsizetype contentEnd;
    qsizetype end;
};

// Each line records its start, the end of its content and the end of its line end. A last line
// without a line end gets contentEnd equal to end. For example, "A\r\nB" gives {0,1,3} and
// {3,4,4}, and empty input gives no lines.
QList<PhysicalLine> physicalLines(QByteArrayView bytes)
{
    QList<PhysicalLine> lines;
    qsizetype begin = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype ending = endingLength(bytes, at);
        if (ending == 0) {
            ++at;
            continue;
        }
        lines.append({begin, at, at + ending});
        at += ending;
        begin = at;
    }
    if (begin < bytes.size())
        lines.append({begin, bytes.size(), bytes.size()});
    return lines;
}

// The position of the first `separator` outside double quotes (parameter values may be quoted).
qsizetype indexOutsideQuotes(QByteArrayView text, char separator, qsizetype from = 0)
{
    bool quoted = false;
    // An unbalanced quote hides every later separator, so the result is then -1.
    for (qsizetype at = from; at < text.size(); ++at) {
        if (text.at(at) == '"')
            quoted = !quoted;
        else if (!quoted && text.at(at) == separator)
            return at;
    }
    return -1;
}

QList<QByteArray> parametersOf(const Property &property)
{
    QList<QByteArray> parameters;
    // The first unquoted ';' ends the name, so each parameter lies between consecutive unquoted
    // semicolons. For example, "TEL;TYPE=HOME;PREF" gives "TYPE=HOME" and "PREF".
    qsizetype at = indexOutsideQuotes(property.head, ';');
    while (at >= 0) {
        const qsizetype next = indexOutsideQuotes(property.head, ';', at + 1);
        parameters.append(property.head.mid(at + 1, next < 0 ? -1 : next - at - 1));
        at = next;
    }
    return parameters;
}

QList<Property> propertiesOf(QByteArrayView bytes)
{
    const QList<PhysicalLine> lines = physicalLines(bytes);
    QList<Property> properties;
    int depth = 0;
    for (qsizetype index = 0; index < lines.size();) {
        const PhysicalLine &first = lines.at(index);
        Property property;
        property.begin = first.begin;
        property.ending = bytes.sliced(first.contentEnd, first.end - first.contentEnd).toByteArray();
        QByteArray unfolded = bytes.sliced(first.begin, first.contentEnd - first.begin).toByteArray();
        const qsizetype firstColon = indexOutsideQuotes(unfolded, ':');
        // The encoding is looked for only in the first physical line before its first colon. It
        // decides whether a trailing '=' joins the next line.
        const bool quotedPrintable = upperAscii(QByteArrayView(unfolded).first(firstColon < 0 ? unfolded.size() : firstColon))
                                         .contains("QUOTED-PRINTABLE");
        qsizetype last = index;
        while (last + 1 < lines.size()) {
            const PhysicalLine &next = lines.at(last + 1);
            const QByteArrayView content = bytes.sliced(next.begin, next.contentEnd - next.begin);
            // A folded line loses exactly one leading space or tab. A quoted-printable soft break
            // drops the '=' and joins the next line whole. The '=' is tested on the text unfolded
            // so far, so soft breaks can chain.
            const bool folded = !content.isEmpty() && (content.front() == ' ' || content.front() == '\t');
            const bool softBreak = quotedPrintable && unfolded.endsWith('=');
            if (folded)
                unfolded += content.sliced(1);
            else if (softBreak) {
                unfolded.chop(1);
                unfolded += content;
            }
            else
                break;
            ++last;
        }
        property.end = lines.at(last).end;
        index = last + 1;

        const qsizetype colon = indexOutsideQuotes(unfolded, ':');
        property.head = colon < 0 ? unfolded : unfolded.left(colon);
        property.value = colon < 0 ? QByteArray() : unfolded.mid(colon + 1);
        const qsizetype semicolon = indexOutsideQuotes(property.head, ';');
        const QByteArray groupAndName = semicolon < 0 ? property.head : property.head.left(semicolon);
        // The group runs up to the last dot. For example, "item1.EMAIL" gives group "item1" and
        // name "EMAIL".
        const qsizetype dot = groupAndName.lastIndexOf('.');
        property.group = dot < 0 ? QByteArray() : groupAndName.left(dot);
        property.name = upperAscii(groupAndName.mid(dot + 1).trimmed());

        const bool vcard = upperAscii(property.value.trimmed()) == "VCARD";
        // The counter is raised before the depth is stored and lowered after, so both a card's
        // BEGIN and END lines carry that card's depth. The outer card's lines get 1 and a nested
        // card's lines get 2. A stray END at depth 0 cannot make the depth negative.
        if (property.name == "BEGIN" && vcard)
            ++depth;
        property.depth = depth;
        if (property.name == "END" && vcard && depth > 0)
            --depth;
        properties.append(property);
    }
    return properties;
}

QByteArray withLineEnd(QByteArrayView bytes)
{
    QByteArray line = bytes.toByteArray();
    // Every probe line gets a line end, so property bytes taken from a card's unterminated last
    // line cannot run into the next line.
    if (!line.endsWith('\n') && !line.endsWith('\r'))
        line += "\r\n";
    return line;
}

// What the vCard reader makes of a card of these lines (each a property's bytes) with a birth date
// of its own, so that the name and the e-mail are read whatever the card's own birth date is.
std::optional<Person> readProbe(const QList<QByteArray> &lines)
{
    QByteArray probe = "BEGIN:VCARD\r\n";
    for (const QByteArray &line : lines)
        probe += withLineEnd(line);
    probe += "BDAY:2000-01-01\r\nEND:VCARD\r\n";
    const VcardReader::Result read = VcardReader::read(probe);
    // Anything other than exactly one person, including a probe the reader cannot read, gives
    // nothing.
    if (read.people.size() != 1)
        return std::nullopt;
    return read.people.at(0);
}

// The words of a name, for comparing a structured name (N) with a formatted one in any order.
QStringList wordsOf(const QString &name)
{
    // Case-folded, with commas as spaces, then sorted. For example, "Doe, John" and "john doe"
    // both give ["doe", "john"].
    QString text = name.toCaseFolded();
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

QByteArray escapedText(const QString &text, Version version)
{
    QByteArray escaped;
    // The loop works on UTF-8 bytes. The escaped characters are all ASCII, so they never match a
    // byte inside a multibyte sequence.
    for (const char c : text.toUtf8()) {
        if (version == Version::V21) {
            // 2.1 escapes only the separator of structured values.
            if (c == ';')
                escaped += '\\';
            escaped += c;
            continue;
        }
        if (c == '\\' || c == ',' || c == ';')
            escaped += '\\';
        // For 3.0 and 4.0, a newline becomes the two characters \n and CR is dropped. For example,
        // "a\r\nb" becomes "a\nb" as text.
        if (c == '\n')
            escaped += "\\n";
        else if (c != '\r')
            escaped += c;
    }
    return escaped;
}

// The parameters of a replaced line that still hold for the new value: its encoding and character
// set went with the old text.
QList<QByteArray> keptParameters(const Property &property)
{
    QList<QByteArray> kept;
    for (const QByteArray &parameter : parametersOf(property)) {
        // The key is the text before '=', or the whole parameter when there is none (left(-1)
        // returns everything). This makes bare 2.1 parameters such as QUOTED-PRINTABLE match too.
        const QByteArray key = upperAscii(parameter.left(parameter.indexOf('=')).trimmed());
        if (key == "ENCODING" || key == "CHARSET" || key == "QUOTED-PRINTABLE" || key == "BASE64" || key == "8BIT")
            continue;
        kept.append(parameter);
    }
    return kept;
}

// One property line, folded where its version folds, ended with `ending`.
QByteArray lineOf(const QByteArray &group, QByteArrayView name, QList<QByteArray> parameters, const QByteArray &value,
                  Version version, const QByteArray &ending)
{
    const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Only the value is checked. The new 2.1 line is written unencoded in UTF-8, so it is labelled
    // with a CHARSET parameter, and it is never folded.
    if (version == Version::V21 && !ascii)
        parameters.append("CHARSET=UTF-8");
    QByteArray line = group.isEmpty() ? QByteArray() : group + '.';
    line += name;
    for (const QByteArray &parameter : std::as_const(parameters))
        line += ';' + parameter;
    line += ':' + value;
    if (version == Version::V21)
        return line + ending;

    QByteArray folded;
    qsizetype at = 0;
    qsizetype room = FoldOctets;
    // The first piece is 75 octets and each continuation is 74 plus the leading space. For
    // example, a 160-octet line becomes 75, 74 and 11 octets.
    while (line.size() - at > room) {
        qsizetype cut = at + room;
        // Never inside a UTF-8 sequence.
        while (cut > at + 1 && (static_cast<unsigned char>(line.at(cut)) & 0xC0) == 0x80)
            --cut;
        folded += line.mid(at, cut - at) + ending + ' ';
        at = cut;
        room = FoldOctets - 1;
    }
    return folded + line.mid(at) + ending;
}

QByteArray birthdayLine(const QByteArray &group, DateValue birthdate, Version version, const QByteArray &ending)
{
    const QDate date = DateValues::toDate(birthdate);
    // A date without a year is written as --MMdd in 4.0, for example --0305 for 5 March. Other
    // versions write the placeholder year together with X-APPLE-OMIT-YEAR.
    if (BirthdateRule::isYearless(birthdate)) {
        if (version == Version::V40)
            return lineOf(group, "BDAY", {}, date.toString(QStringLiteral("--MMdd")).toLatin1(), version, ending);
        return lineOf(group, "BDAY", {"X-APPLE-OMIT-YEAR=" + QByteArray::number(BirthdateRule::YearlessYear)},
                      date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1(), version, ending);
    }
    // 4.0 uses the basic form 19800305, and 2.1 and 3.0 use 1980-03-05. The year is zero-padded to
    // four digits.
    const QString form = version == Version::V40 ? QStringLiteral("%1%2%3") : QStringLiteral("%1-%2-%3");
    const QString text = form.arg(date.year(), 4, 10, QLatin1Char('0'))
                             .arg(date.month(), 2, 10, QLatin1Char('0'))
                             .arg(date.day(), 2, 10, QLatin1Char('0'));
    return lineOf(group, "BDAY", {}, text.toLatin1(), version, ending);
}

// A name's honorific prefix and suffix, as a card's structured name had them.
struct Honorifics
{
    QString prefix; // "Dr."
    QString suffix; // "Jr."
};

// The structured name (family;given;additional;prefixes;suffixes) of a name typed as one text:
// the prefix and suffix the card had where the name still starts or ends with them, then
// "Family, Given" as written, otherwise the last word is the family name.
QByteArray structuredNameOf(QString name, Version version, const Honorifics &honorifics = {})
{
    QString prefix;
    QString suffix;
    // The prefix is removed only when a space follows it. For example, with prefix "Dr.", the name
    // "Dr. Ann Lee" becomes "Ann Lee".
    if (!honorifics.prefix.isEmpty() && name.startsWith(honorifics.prefix + QLatin1Char(' '))) {
        prefix = honorifics.prefix;
        name = name.mid(prefix.size()).trimmed();
    }
    if (!honorifics.suffix.isEmpty() && name.endsWith(QLatin1Char(' ') + honorifics.suffix)) {
        suffix = honorifics.suffix;
        name.chop(suffix.size());
        name = name.trimmed();
        // This handles "Lee, Ann, Jr.": removing " Jr." leaves "Lee, Ann,", and the trailing comma
        // is dropped here.
        if (name.endsWith(QLatin1Char(',')))
            name.chop(1);
    }
    QString family;
    QString given;
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    // "Lee, Ann" gives family Lee and given Ann. "Ann Marie Lee" gives family Lee and given "Ann
    // Marie". A single word becomes the given name only, and an empty name leaves every part
    // empty.
    if (comma >= 0) {
        family = name.left(comma).trimmed();
        given = name.mid(comma + 1).trimmed();
    } else {
        const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() == 1) {
            given = words.first();
        } else if (!words.isEmpty()) {
            family = words.last();
            given = words.mid(0, words.size() - 1).join(QLatin1Char(' '));
        }
    }
    // The additional-names part is always written empty.
    return escapedText(family, version) + ';' + escapedText(given, version) + ";;" + escapedText(prefix, version) + ';'
           + escapedText(suffix, version);
}

// The prefix and suffix of a structured name, each read by the vCard reader from a probe that
// holds that part alone.
Honorifics honorificsOf(const Property &property, const QList<QByteArray> &versionLine)
{
    QList<QByteArray> parts;
    qsizetype begin = 0;
    // The loop splits on semicolons not preceded by a backslash. Running to size inclusive emits
    // the last part.
    for (qsizetype at = 0; at <= property.value.size(); ++at) {
        if (at == property.value.size() || (property.value.at(at) == ';' && (at == 0 || property.value.at(at - 1) != '\\'))) {
            parts.append(property.value.mid(begin, at - begin));
            begin = at + 1;
        }
    }
    const auto part = [&](qsizetype index, const QByteArray &before, const QByteArray &after) {
        if (index >= parts.size() || parts.at(index).trimmed().isEmpty())
            return QString();
        const std::optional<Person> alone =
            readProbe(versionLine + QList<QByteArray>{property.head + ':' + before + parts.at(index) + after});
        return alone ? alone->name : QString();
    };
    // Each part is placed in its own slot of an otherwise empty N value, for example ";;;Dr.;".
    // The reader then decodes only that part, with the card's escaping and encoding rules.
    return {part(3, QByteArrayLiteral(";;;"), QByteArrayLiteral(";")), part(4, QByteArrayLiteral(";;;;"), QByteArray())};
}

QByteArray emailLine(const QByteArray &group, QList<QByteArray> parameters, const QString &email, Version version,
                     const QByteArray &ending)
{
    return lineOf(group, "EMAIL", std::move(parameters), escapedText(email, version), version, ending);
}
} // namespace

std::optional<QByteArray> VcardCardEdit::edited(QByteArrayView card, const Person &person)
{
    // A NUL byte makes the text unusable as 8-bit text, as with UTF-16, so nothing is returned.
    if (card.contains('\0'))
        return std::nullopt;
    const QList<Property> properties = propertiesOf(card);
    qsizetype beginIndex = -1;
    qsizetype endIndex = -1;
    qsizetype versionIndex = -1;
    // The first depth-1 BEGIN opens the card, and the first depth-1 END after it closes it. Only
    // the first VERSION inside counts. Lines outside the card are copied unchanged at the end.
    for (qsizetype index = 0; index < properties.size(); ++index) {
        const Property &property = properties.at(index);
        if (beginIndex < 0) {
            if (property.name == "BEGIN" && property.depth == 1)
                beginIndex = index;
            continue;
        }
        if (property.depth == 1 && property.name == "END") {
            endIndex = index;
            break;
        }
        if (property.depth == 1 && property.name == "VERSION" && versionIndex < 0)
            versionIndex = index;
    }
    if (beginIndex < 0 || endIndex < 0)
        return std::nullopt;

    const QByteArray versionText = versionIndex < 0 ? QByteArray() : properties.at(versionIndex).value.trimmed();
    // Only "2.1" and "4.0" are recognised. Anything else, or no VERSION, is treated as 3.0.
    const Version version = versionText == "2.1" ? Version::V21 : versionText == "4.0" ? Version::V40 : Version::V30;
    auto bytesOf = [&](qsizetype index) {
        const Property &property = properties.at(index);
        return card.sliced(property.begin, property.end - property.begin).toByteArray();
    };
    auto firstOf = [&](QByteArrayView name) -> qsizetype {
        for (qsizetype index = beginIndex + 1; index < endIndex; ++index) {
            if (properties.at(index).depth == 1 && properties.at(index).name == name)
                return index;
        }
        return -1;
    };
    // The card's VERSION line starts each probe, so the reader decodes probe lines as the card's
    // version would.
    const QList<QByteArray> versionLine =
        versionIndex < 0 ? QList<QByteArray>() : QList<QByteArray>{bytesOf(versionIndex)};

    // What the list shows of the card now.
    QList<QByteArray> withoutBirthday;
    // Only the card's own BDAY lines are left out. Nested cards stay whole.
    for (qsizetype index = beginIndex + 1; index < endIndex; ++index) {
        if (properties.at(index).depth > 1 || properties.at(index).name != "BDAY")
            withoutBirthday.append(bytesOf(index));
    }
    const std::optional<Person> shown = readProbe(withoutBirthday);
    const QString shownName = shown ? shown->name : QString();
    const QString shownEmail = shown ? shown->email : QString();
    const VcardReader::Result whole = VcardReader::read(card);
    // The birth date is read from the whole card. When that does not give exactly one person, it
    // is treated as unknown, so any valid new birth date is written.
    const std::optional<DateValue> shownBirthdate =
        whole.people.size() == 1 ? std::optional<DateValue>(whole.people.at(0).birthdate) : std::nullopt;

    // A line with no line end borrows the BEGIN line's ending, or CRLF when BEGIN has none either.
    const QByteArray cardEnding = properties.at(beginIndex).ending.isEmpty() ? QByteArray("\r\n")
                                                                              : properties.at(beginIndex).ending;
    auto endingOf = [&](qsizetype index) {
        return properties.at(index).ending.isEmpty() ? cardEnding : properties.at(index).ending;
    };
    // replaced maps a property index to its new bytes, and empty bytes delete the line.
    // insertedAfter adds bytes after a property, and insertedBeforeEnd goes just before the END
    // line.
    QHash<qsizetype, QByteArray> replaced;
    QHash<qsizetype, QByteArray> insertedAfter;
    QByteArray insertedBeforeEnd;

    // An empty name never clears the card's name.
    if (!person.name.isEmpty() && person.name != shownName) {
        const qsizetype formatted = firstOf("FN");
        qsizetype nameAnchor = formatted;
        if (formatted >= 0) {
            const Property &property = properties.at(formatted);
            replaced.insert(formatted, lineOf(property.group, "FN", keptParameters(property),
                                              escapedText(person.name, version), version, endingOf(formatted)));
        } else {
            nameAnchor = versionIndex >= 0 ? versionIndex : beginIndex;
            // A missing FN is inserted right after VERSION, or after BEGIN when the card has no
            // VERSION.
            insertedAfter[nameAnchor] += lineOf({}, "FN", {}, escapedText(person.name, version), version, endingOf(nameAnchor));
        }
        const qsizetype structured = firstOf("N");
        if (structured >= 0) {
            const Property &property = properties.at(structured);
            const std::optional<Person> fromStructured = readProbe(versionLine + QList<QByteArray>{bytesOf(structured)});
            // N is kept when it already gives the same words. For example, N "Lee;Ann" stays for
            // the new name "Ann Lee".
            if (!fromStructured || wordsOf(fromStructured->name) != wordsOf(person.name))
                replaced.insert(structured,
                                lineOf(property.group, "N", keptParameters(property),
                                       structuredNameOf(person.name, version, honorificsOf(property, versionLine)),
                                       version, endingOf(structured)));
        } else if (version != Version::V40) {
            // 2.1 and 3.0 cards must have one.
            insertedAfter[nameAnchor] += lineOf({}, "N", {}, structuredNameOf(person.name, version), version,
                                                endingOf(nameAnchor));
        }
    }

    // An invalid birth date never removes an existing BDAY.
    if (DateValues::toDate(person.birthdate).isValid() && shownBirthdate != person.birthdate) {
        const qsizetype birthday = firstOf("BDAY");
        if (birthday >= 0)
            replaced.insert(birthday, birthdayLine(properties.at(birthday).group, person.birthdate, version, endingOf(birthday)));
        else
            insertedBeforeEnd += birthdayLine({}, person.birthdate, version, endingOf(endIndex - 1));
    }

    if (person.email != shownEmail) {
        qsizetype preferred = -1;
        // The shown e-mail's line is the first depth-1 EMAIL that, read alone with a placeholder
        // FN, gives that address. No search happens when no e-mail is shown.
        for (qsizetype index = beginIndex + 1; index < endIndex && preferred < 0 && !shownEmail.isEmpty(); ++index) {
            const Property &property = properties.at(index);
            if (property.depth != 1 || property.name != "EMAIL")
                continue;
            const std::optional<Person> alone =
                readProbe(versionLine + QList<QByteArray>{QByteArray("FN:-"), bytesOf(index)});
            if (alone && alone->email == shownEmail)
                preferred = index;
        }
        // Clearing the e-mail deletes its line. Other EMAIL lines stay, so the reader may then
        // show one of them.
        if (preferred >= 0 && person.email.isEmpty()) {
            replaced.insert(preferred, QByteArray());
            // An Apple label of the address goes with it.
            const QByteArray group = properties.at(preferred).group;
            for (qsizetype index = beginIndex + 1; index < endIndex && !group.isEmpty(); ++index) {
                if (properties.at(index).group == group && properties.at(index).name == "X-ABLABEL")
                    replaced.insert(index, QByteArray());
            }
        } else if (preferred >= 0) {
            const Property &property = properties.at(preferred);
            replaced.insert(preferred, emailLine(property.group, keptParameters(property), person.email, version,
                                                 endingOf(preferred)));
        } else if (!person.email.isEmpty()) {
            // The type parameter differs by version: bare INTERNET in 2.1, TYPE=INTERNET in 3.0,
            // and none in 4.0.
            const QList<QByteArray> internet = version == Version::V21   ? QList<QByteArray>{"INTERNET"}
                                               : version == Version::V30 ? QList<QByteArray>{"TYPE=INTERNET"}
                                                                         : QList<QByteArray>();
            insertedBeforeEnd += emailLine({}, internet, person.email, version, endingOf(endIndex - 1));
        }
    }

    QByteArray result;
    result.reserve(card.size() + 256);
    for (qsizetype index = 0; index < properties.size(); ++index) {
        // Lines queued before END go right before the card's END, ahead of any nested card's or
        // trailing lines.
        if (index == endIndex)
            result += insertedBeforeEnd;
        const auto replacement = replaced.constFind(index);
        if (replacement != replaced.cend())
            result += *replacement;
        else
            result += bytesOf(index);
        // The lookup returns empty bytes for indexes with nothing inserted.
        result += insertedAfter.value(index);
    }
    return result;
}

QByteArray VcardCardEdit::newCard(const Person &person, const QUuid &uid)
{
    const QByteArray ending = "\r\n";
    // UID, FN and N are always written, even for an empty name, which gives an empty FN and ";;;;"
    // as N.
    QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    card += lineOf({}, "UID", {}, uid.toByteArray(QUuid::WithoutBraces), Version::V30, ending);
    card += lineOf({}, "FN", {}, escapedText(person.name, Version::V30), Version::V30, ending);
    card += lineOf({}, "N", {}, structuredNameOf(person.name, Version::V30), Version::V30, ending);
    if (!person.email.isEmpty())
        card += emailLine({}, {"TYPE=INTERNET"}, person.email, Version::V30, ending);
    if (DateValues::toDate(person.birthdate).isValid())
        card += birthdayLine({}, person.birthdate, Version::V30, ending);
    return card + "END:VCARD\r\n";
}
