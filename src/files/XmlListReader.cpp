#include "files/XmlListReader.h"

#include "core/BirthdateRule.h"
#include "core/ByteWord.h"
#include "core/DebugLog.h"
#include "core/EmailAddress.h"
#include "core/Messenger.h"
#include "core/TextCodec.h"
#include "files/XmlListSource.h"
#include "languages/Languages.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>

namespace {
constexpr char rootName[] = "vornelledocument";
constexpr int maxEntityDepth = 8;
const QString lineBreak = QStringLiteral("\r\n");

bool isBirthdate(const char *name)
{
    return name[0] == 'b' && std::strcmp(name, "birthdate") == 0;
}

// The first error of the parser (not-well-formed, invalid, or refused), with its line.
struct ParseError
{
    bool set = false;
    QString reason;
    int line = 0;

    void record(const QString &text, int atLine)
    {
        if (set)
            return;
        set = true;
        reason = text;
        line = atLine;
    }
};

// The parse that is running on this thread; the external entity loader reports to it.
thread_local ParseError *t_activeParse = nullptr;
xmlExternalEntityLoader g_previousLoader = nullptr;

// Nothing outside the document is ever read while a list is parsed: no external document type,
// no external entity, local or not.
xmlParserInputPtr refuseExternalEntity(const char *url, const char *id, xmlParserCtxtPtr context)
{
    if (!t_activeParse)
        return g_previousLoader ? g_previousLoader(url, id, context) : nullptr;
    const QString what = QString::fromUtf8(url ? url : (id ? id : ""));
    t_activeParse->record(QStringLiteral("Reading the external entity \"%1\" is not allowed.").arg(what),
                          context && context->input ? context->input->line : 0);
    return nullptr;
}

void installEntityLoader()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(refuseExternalEntity);
    });
}

void recordParserError(void *data, xmlErrorPtr error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return;
    QString reason;
    if (error->code == XML_ERR_ENTITY_LOOP)
        reason = QStringLiteral("The document's entities expand beyond the allowed size (nested entity "
                                "definitions).");
    else
        reason = QString::fromUtf8(error->message ? error->message : "").trimmed();
    static_cast<ParseError *>(data)->record(reason, error->line);
}

// The parser's loose remarks (encoding trouble) would go to the terminal; the error that counts
// comes through recordParserError.
void ignoreGenericError(void *, const char *, ...) {}

int readSource(void *context, char *buffer, int length)
{
    return static_cast<XmlListSource *>(context)->read(buffer, length);
}

int closeSource(void *)
{
    return 0;
}

struct TextReaderDeleter
{
    void operator()(xmlTextReader *reader) const { xmlFreeTextReader(reader); }
};

QString nodeNotFound(const QString &name)
{
    return QStringLiteral("Node \"%1\" not found").arg(name);
}

QString invalidValue(const QString &what, const QString &value)
{
    return QStringLiteral("Invalid %1 value: \"%2\"").arg(what, value);
}

// Copies `bytes` into `to`, keeping its room for the next person.
void assignBytes(QByteArray &to, QByteArrayView bytes)
{
    to.resize(bytes.size());
    std::copy_n(bytes.data(), bytes.size(), to.data());
}

// Decodes the parser's UTF-8 into `to`, keeping its room.
void assignText(QString &to, QByteArrayView utf8)
{
    to.resize(utf8.size());
    to.truncate(TextCodec::decode8BitInto(utf8, to.data()));
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the text holds a tab, a line feed or an ampersand; eight bytes at a time.
bool holdsTabLineFeedOrAmpersand(QByteArrayView text)
{
    qsizetype i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const quint64 word = ByteWord::load(text.data() + i);
        if (ByteWord::holdsByte(word, '\t') || ByteWord::holdsByte(word, '\n') || ByteWord::holdsByte(word, '&'))
            return true;
    }
    for (; i < text.size(); ++i) {
        if (text[i] == '\t' || text[i] == '\n' || text[i] == '&')
            return true;
    }
    return false;
}

// The start of a name that holds at most `maxLength` UTF-16 characters, a pair never cut.
QByteArrayView cutName(QByteArrayView utf8, int maxLength)
{
    if (utf8.size() <= maxLength)
        return utf8; // never more characters than bytes
    qsizetype units = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        units += c >= 0xF0 ? 2 : 1;
        if (units > maxLength)
            return utf8.first(i);
    }
    return utf8;
}

// As trimBlanksView() trims a stored text: every byte up to the blank goes.
QByteArrayView trimmedBytes(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= ' ')
        --end;
    return bytes.sliced(begin, end - begin);
}

// The walk over the elements as the parser meets them. Each element gets its number in document
// order; an error belongs to the element whose check found it, and the earliest element's error
// is the one reported, as a walk over a finished tree would report it.
class Walk
{
public:
    Walk(const Languages &languages, Messenger &messenger, const std::function<DateValue(const QString &)> &parse,
         DateValue today, const XmlListReader::PersonTextVisitor &visit, RejectedDates &rejected)
        : m_languages(languages), m_messenger(messenger), m_parseBirthdate(parse), m_today(DateValues::toDate(today)),
          m_visit(visit), m_rejected(rejected)
    {
    }

    QString error() const { return m_error; }
    // The persons handed over.
    qint64 personCount() const { return m_personCount; }

    // `line`: the element's line in the file, wanted for birth dates only.
    void startElement(const char *name, int depth, bool empty, bool hasAttributes, int line)
    {
        const double key = ++m_counter;
        if (!m_error.isEmpty())
            return;
        DEBUG_LOG(QStringLiteral("<%1>").arg(QString::fromUtf8(name)));
        // Told apart by the first letter, then compared once: there are four elements a person.
        const bool isRoot = name[0] == 'v' && std::strcmp(name, rootName) == 0;
        const bool isPerson = name[0] == 'p' && std::strcmp(name, "person") == 0;
        TextKind kind = TextKind::None;
        if (name[0] == 'n' && std::strcmp(name, "name") == 0)
            kind = TextKind::name;
        else if (isBirthdate(name))
            kind = TextKind::birthdate;
        else if (name[0] == 'e' && std::strcmp(name, "email") == 0)
            kind = TextKind::email;

        const bool refused = (!m_rootSeen && !isRoot) || (isPerson && m_inPerson)
                             || (kind == TextKind::name && m_nameSeen)
                             || (kind == TextKind::birthdate && m_birthdateSeen)
                             || (kind == TextKind::email && m_emailSeen)
                             || (!isRoot && !isPerson && kind == TextKind::None)
                             // a person's fields outside a person have no person to go to
                             || (kind != TextKind::None && !m_inPerson);
        if (refused) {
            setError(key, QStringLiteral("Invalid node type"));
            return;
        }
        if (isRoot) {
            DEBUG_LOG(QStringLiteral("Root node: Start of document..."));
            m_rootSeen = true;
            return;
        }
        if (isPerson) {
            DEBUG_LOG(QStringLiteral("person node: prepare new person"));
            m_inPerson = true;
            m_personDepth = depth;
            m_name.truncate(0);
            m_email.truncate(0);
            m_birthdate = NoDate;
            m_dateRejected = false;
            if (empty)
                endPerson();
            return;
        }
        if (hasAttributes) {
            setError(key, QStringLiteral("Attributes are not supported on this node type"));
            return;
        }
        (kind == TextKind::name ? m_nameSeen : kind == TextKind::birthdate ? m_birthdateSeen : m_emailSeen) = true;
        m_textKind = kind;
        m_textKey = key;
        m_textLine = line;
        m_textDepth = depth;
        m_textName = kind == TextKind::name ? "name" : kind == TextKind::birthdate ? "birthdate" : "email";
        m_text.truncate(0); // keeps the room for the next field
        if (empty)
            endText();
    }

    bool collectingText() const { return m_textKind != TextKind::None; }

    void appendText(const char *text)
    {
        appendBytes(text, static_cast<qsizetype>(std::strlen(text)));
    }

    // An entity reference inside a field: its replacement text, nested references included.
    void appendEntity(xmlNode *reference, int level = 0)
    {
        if (level > maxEntityDepth) {
            overflow();
            return;
        }
        auto *entity = reinterpret_cast<xmlEntity *>(reference->children);
        if (!entity || entity->type != XML_ENTITY_DECL)
            entity = xmlGetDocEntity(reference->doc, reference->name);
        if (!entity)
            return;
        for (xmlNode *child = entity->children; child && collectingText(); child = child->next) {
            if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
                appendText(reinterpret_cast<const char *>(child->content));
            else if (child->type == XML_ENTITY_REF_NODE)
                appendEntity(child, level + 1);
        }
    }

    void endElement(int depth)
    {
        if (collectingText() && depth == m_textDepth)
            endText();
        else if (m_inPerson && depth == m_personDepth && m_error.isEmpty())
            endPerson();
    }

private:
    enum class TextKind { None, name, birthdate, email };

    void setError(double key, const QString &text)
    {
        if (key < m_errorKey) {
            m_errorKey = key;
            m_error = text;
        }
    }

    void overflow()
    {
        setError(m_textKey, QStringLiteral("The text of node \"%1\" is too long").arg(QLatin1StringView(m_textName)));
        m_textKind = TextKind::None;
    }

    void appendBytes(const char *bytes, qsizetype length)
    {
        if (m_text.size() + length > XmlListReader::MaxElementText) {
            overflow();
            return;
        }
        m_text.append(bytes, length);
    }

    // The element's text as cleanText() leaves it, in UTF-8; most texts need no cleaning and are
    // not copied.
    QByteArrayView cleanedText()
    {
        const QByteArrayView text(m_text);
        if (text.isEmpty())
            return text;
        const bool needsCleaning = static_cast<unsigned char>(text.front()) <= ' '
                                   || static_cast<unsigned char>(text.back()) <= ' ' || holdsTabLineFeedOrAmpersand(text);
        if (!needsCleaning)
            return text;
        m_cleaned = XmlListReader::cleanText(QString::fromUtf8(text)).toUtf8();
        return m_cleaned;
    }

    void endText()
    {
        const TextKind kind = m_textKind;
        m_textKind = TextKind::None;
        if (m_textKey > m_errorKey)
            return;
        const QByteArrayView text = cleanedText();
        switch (kind) {
        case TextKind::name: {
            if (text.isEmpty()) {
                setError(m_textKey, invalidValue(QStringLiteral("name"), QString()));
                return;
            }
            assignBytes(m_name, cutName(text, XmlListReader::MaxNameLength));
            break;
        }
        case TextKind::email: {
            assignBytes(m_email, text);
            // An address in ASCII is checked as it stands, without decoding.
            const bool ascii = isAscii(text);
            if (!ascii)
                assignText(m_wide, text);
            if (ascii ? !isValidEmail(QLatin1StringView(text)) : !isValidEmail(QStringView(m_wide))) {
                assignText(m_wide, text);
                try {
                    validateEmail(m_wide, true, m_languages, m_messenger);
                } catch (const InvalidEmailError &invalid) {
                    setError(m_textKey, invalid.message());
                    return;
                }
            }
            break;
        }
        case TextKind::birthdate: {
            // A date that is not a birth date leaves the person out, named, never given another date.
            assignText(m_wide, text);
            m_birthdate = m_parseBirthdate(m_wide);
            if (!BirthdateRule::accepts(m_birthdate, m_today)) {
                DEBUG_LOG(QStringLiteral("Invalid date format in xml file - person left out"));
                const bool future = m_birthdate != NoDate && DateValues::toDate(m_birthdate) > m_today;
                const QString reason =
                    future ? m_languages.langText(QStringLiteral("MSG_FutureDate"))
                           : Languages::formatText(m_languages.langText(QStringLiteral("MSG_InvalidDate")),
                                                   {escapeAmpersands(m_wide)});
                m_rejectedDate = {m_textLine, QString(), m_wide, reason};
                m_dateRejected = true;
            }
            break;
        }
        case TextKind::None:
            return;
        }
        m_text.truncate(0);
        DEBUG_LOG(QLatin1StringView(m_textName) + QStringLiteral(" node."));
    }

    void endPerson()
    {
        m_inPerson = false;
        const double key = m_counter + 0.5; // after everything inside the person
        if (!m_nameSeen) {
            setError(key, nodeNotFound(QStringLiteral("name")));
            return;
        }
        if (!m_birthdateSeen) {
            setError(key, nodeNotFound(QStringLiteral("birthdate")));
            return;
        }
        m_nameSeen = m_birthdateSeen = m_emailSeen = false;
        if (m_dateRejected) {
            m_rejectedDate.name = QString::fromUtf8(m_name);
            m_rejected.append(m_rejectedDate);
            return;
        }
        DEBUG_LOG(QStringLiteral("finishing person node: add person to list"));
        ++m_personCount;
        if (m_visit)
            m_visit({trimmedBytes(m_name), m_email, m_birthdate}); // a cut may leave a blank at the end
    }

    const Languages &m_languages;
    Messenger &m_messenger;
    const std::function<DateValue(const QString &)> &m_parseBirthdate;
    QDate m_today;
    const XmlListReader::PersonTextVisitor &m_visit;
    RejectedDates &m_rejected;
    RejectedDate m_rejectedDate; // of the current person
    bool m_dateRejected = false;
    int m_textLine = 0;

    bool m_rootSeen = false;
    bool m_inPerson = false;
    bool m_nameSeen = false;
    bool m_birthdateSeen = false;
    bool m_emailSeen = false;
    int m_personDepth = -1;
    QByteArray m_name;  // cut to the longest name kept
    QByteArray m_email;
    DateValue m_birthdate = 0;

    TextKind m_textKind = TextKind::None;
    double m_textKey = 0;
    int m_textDepth = -1;
    const char *m_textName = "";
    QByteArray m_text;
    QByteArray m_cleaned; // the text of the last element that needed cleaning
    QString m_wide;       // a date or an address as the checks take it

    qint64 m_personCount = 0;
    double m_counter = 0;
    double m_errorKey = std::numeric_limits<double>::infinity();
    QString m_error;
};
} // namespace

XmlListReader::XmlListReader(const Languages &languages, Messenger &messenger,
                             std::function<DateValue(const QString &)> parseBirthdate, DateValue today)
    : m_languages(languages), m_messenger(messenger), m_parseBirthdate(std::move(parseBirthdate)), m_today(today)
{
}

QString XmlListReader::cleanText(const QString &text)
{
    // Most texts need nothing: say so without building new strings.
    const auto needsCleaning = [&text] {
        if (text.isEmpty())
            return false;
        if (text.front().unicode() <= ' ' || text.back().unicode() <= ' ')
            return true;
        for (const QChar c : text) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('&'))
                return true;
        }
        return false;
    };
    if (!needsCleaning())
        return text;
    // Trimming as the list files always did: every character up to the blank goes.
    const auto trim = [](const QString &s) {
        qsizetype begin = 0;
        qsizetype end = s.size();
        while (begin < end && s.at(begin).unicode() <= ' ')
            ++begin;
        while (end > begin && s.at(end - 1).unicode() <= ' ')
            --end;
        return s.mid(begin, end - begin);
    };
    QString result = text;
    result.replace(QLatin1Char('\t'), QLatin1Char(' '));
    result = trim(result);
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    result = trim(result);
    result.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
    result.replace(QStringLiteral("&apos;"), QStringLiteral("'"), Qt::CaseInsensitive);
    return result;
}

void XmlListReader::append(PeopleList &people, const PersonText &person)
{
    QChar *room = people.textRoom(person.name.size() + person.email.size());
    const qsizetype nameLength = TextCodec::decode8BitInto(person.name, room);
    people.appendFromRoom(nameLength, TextCodec::decode8BitInto(person.email, room + nameLength), person.birthdate);
}

XmlListReader::Result XmlListReader::read(const QString &fileName) const
{
    PeopleList people;
    // A person takes some 100 bytes of a document, and the texts less than half of it; room beyond
    // what is read is never touched.
    const qint64 fileSize = QFileInfo(fileName).size();
    people.reserve(static_cast<size_t>(std::min<qint64>(fileSize / 100, 1 << 22)),
                   std::min<qint64>(fileSize / 2, qint64(1) << 28));
    Result result = read(fileName, [&people](const PersonText &person) { append(people, person); });
    if (result.error.isEmpty())
        result.people = std::move(people);
    return result;
}

XmlListReader::Result XmlListReader::read(const QString &fileName, const PersonTextVisitor &visit) const
{
    Result result;
    const auto fail = [&result](XmlListReader::Stage stage, const QString &text) {
        result.people.clear();
        result.rejected.clear();
        result.stage = stage;
        result.error = text;
        return result;
    };

    XmlListSource source(fileName);
    if (!source.open())
        return fail(Stage::open, QStringLiteral("The file could not be read."));

    installEntityLoader();
    ParseError parseError;
    // Errors the parser raises outside its context (the encoding found at the start) come here too.
    const xmlGenericErrorFunc previousGenericError = xmlGenericError;
    void *const previousGenericContext = xmlGenericErrorContext;
    const xmlStructuredErrorFunc previousStructuredError = xmlStructuredError;
    void *const previousStructuredContext = xmlStructuredErrorContext;
    xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
    xmlSetStructuredErrorFunc(&parseError, recordParserError);
    const auto restoreErrorHandlers = qScopeGuard([&] {
        xmlSetGenericErrorFunc(previousGenericContext, previousGenericError);
        xmlSetStructuredErrorFunc(previousStructuredContext, previousStructuredError);
    });
    const QByteArray url = QFile::encodeName(fileName);
    // Blank text between elements is dropped (the fields are trimmed anyway): half the nodes.
    std::unique_ptr<xmlTextReader, TextReaderDeleter> reader(
        xmlReaderForIO(readSource, closeSource, &source, url.constData(), nullptr,
                       XML_PARSE_DTDVALID | XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT
                           | (source.isTranscoded() ? XML_PARSE_IGNORE_ENC : 0)));
    if (!reader)
        return fail(Stage::open, QStringLiteral("The file could not be read."));
    xmlTextReaderSetStructuredErrorHandler(reader.get(), recordParserError, &parseError);
    t_activeParse = &parseError;

    Walk walk(m_languages, m_messenger, m_parseBirthdate, m_today, visit, result.rejected);
    QString openError;
    bool rootChecked = false;
    int status = 0;
    while ((status = xmlTextReaderRead(reader.get())) == 1 && !parseError.set) {
        const int type = xmlTextReaderNodeType(reader.get());
        if (type == XML_READER_TYPE_ELEMENT) {
            const char *name = reinterpret_cast<const char *>(xmlTextReaderConstName(reader.get()));
            const int depth = xmlTextReaderDepth(reader.get());
            const bool empty = xmlTextReaderIsEmptyElement(reader.get()) == 1;
            if (!rootChecked) {
                rootChecked = true;
                if (std::strcmp(name, rootName) != 0) {
                    openError = nodeNotFound(QString::fromLatin1(rootName));
                } else {
                    xmlChar *version = xmlTextReaderGetAttribute(reader.get(), reinterpret_cast<const xmlChar *>("version"));
                    if (!version) {
                        DEBUG_LOG(QStringLiteral("XML Node \"vornelledocument\". Attribute \"version\" missing."));
                    } else {
                        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(version));
                        xmlFree(version);
                        bool isNumber = false;
                        const int number = text.trimmed().toInt(&isNumber);
                        if ((isNumber ? number : 0) != 2)
                            openError = invalidValue(QStringLiteral("version"), text);
                    }
                }
            }
            if (openError.isEmpty())
                walk.startElement(name, depth, empty, xmlTextReaderHasAttributes(reader.get()) == 1,
                                  isBirthdate(name)
                                      ? source.fileLine(static_cast<int>(xmlGetLineNo(xmlTextReaderCurrentNode(reader.get()))))
                                      : 0);
        } else if (!openError.isEmpty()) {
            continue;
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            walk.endElement(xmlTextReaderDepth(reader.get()));
        } else if (walk.collectingText()) {
            if (type == XML_READER_TYPE_ENTITY_REFERENCE) {
                walk.appendEntity(xmlTextReaderCurrentNode(reader.get()));
            } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA
                       || type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
                if (const xmlChar *value = xmlTextReaderConstValue(reader.get()))
                    walk.appendText(reinterpret_cast<const char *>(value));
            }
        }
    }
    t_activeParse = nullptr;
    reader.reset();

    // The marks of a schema document count anywhere in the text, also after a parse error.
    source.readToEnd();
    if (source.isSchemaDocument())
        return fail(Stage::open, QStringLiteral("Invalid or unsupported XML Schema document"));
    if (status < 0 && !parseError.set)
        parseError.record(QStringLiteral("The document could not be read."), 0);
    if (parseError.set) {
        const int line = source.fileLine(parseError.line);
        return fail(Stage::open, parseError.reason + lineBreak + QStringLiteral("Line %1.").arg(line) + lineBreak
                                     + source.lineText(line));
    }
    if (!openError.isEmpty())
        return fail(Stage::open, openError);
    if (!walk.error().isEmpty())
        return fail(Stage::read, walk.error());
    if (walk.personCount() == 0 && result.rejected.isEmpty())
        return fail(Stage::read, QStringLiteral("Element cannot be empty according to the DTD/Schema.") + lineBreak
                                     + lineBreak + QStringLiteral("</vornelledocument>"));
    return result;
}
