/*
 * Records an opened file in the desktop's shared recently-used list, an XBEL file edited with
 * libxml2. add reads the list or starts a new xbel root, finds or creates the bookmark for the
 * file's URI, stamps it modified and visited, and raises this program's application entry in the
 * bookmark's metadata. It then writes the whole document back through QSaveFile, so a failed write
 * leaves the old list in place. addToRecentDocuments uses the default list path and the current
 * UTC time, and only logs a failure.
 */
#include "platform/RecentDocuments.h"

#include "core/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {
constexpr char bookmarkNamespace[] = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char mimeNamespace[] = "http://www.freedesktop.org/standards/shared-mime-info";
constexpr char metadataOwner[] = "http://freedesktop.org";
constexpr char applicationName[] = "Vornelle";

// Frees the parsed tree on every return path of add.
struct DocumentDeleter
{
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// libxml takes unsigned-char strings; this is only a pointer cast.
const xmlChar *x(const char *text)
{
    return reinterpret_cast<const xmlChar *>(text);
}

QByteArray attribute(xmlNode *node, const char *name)
{
    // xmlGetProp returns a copy that must be freed; a missing attribute gives an empty array.
    xmlChar *value = xmlGetProp(node, x(name));
    const QByteArray result = value ? QByteArray(reinterpret_cast<const char *>(value)) : QByteArray();
    xmlFree(value);
    return result;
}

bool named(xmlNode *node, const char *name)
{
    // Only element nodes match, so text and comment nodes are skipped.
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, x(name));
}

// Returns the first matching direct child, or null.
xmlNode *childNamed(xmlNode *parent, const char *name)
{
    for (xmlNode *child = parent->children; child; child = child->next) {
        if (named(child, name))
            return child;
    }
    return nullptr;
}

xmlNs *namespaceOf(xmlDoc *document, xmlNode *root, const char *href, const char *prefix)
{
    // Reuses an existing declaration of the namespace whatever its prefix; otherwise declares it
    // on the root with the given prefix.
    if (xmlNs *existing = xmlSearchNsByHref(document, root, x(href)))
        return existing;
    return xmlNewNs(root, x(href), x(prefix));
}

// info/metadata of the freedesktop owner, created when missing.
xmlNode *metadataOf(xmlNode *bookmark)
{
    xmlNode *info = childNamed(bookmark, "info");
    if (!info)
        info = xmlNewChild(bookmark, nullptr, x("info"), nullptr);
    for (xmlNode *child = info->children; child; child = child->next) {
        // Only the metadata block whose owner attribute matches is used; other owners' blocks are
        // left alone.
        if (named(child, "metadata") && attribute(child, "owner") == metadataOwner)
            return child;
    }
    xmlNode *metadata = xmlNewChild(info, nullptr, x("metadata"), nullptr);
    xmlNewProp(metadata, x("owner"), x(metadataOwner));
    return metadata;
}

void touchApplication(xmlNode *metadata, xmlNs *bookmarkNs, const QByteArray &stamp)
{
    xmlNode *applications = childNamed(metadata, "applications");
    if (!applications)
        applications = xmlNewChild(metadata, bookmarkNs, x("applications"), nullptr);
    for (xmlNode *child = applications->children; child; child = child->next) {
        if (named(child, "application") && attribute(child, "name") == applicationName) {
            // A missing or non-numeric count parses as 0, so it becomes 1; a count of "4" becomes
            // "5".
            const int count = attribute(child, "count").toInt();
            xmlSetProp(child, x("count"), x(QByteArray::number(count + 1).constData()));
            xmlSetProp(child, x("modified"), x(stamp.constData()));
            return;
        }
    }
    xmlNode *application = xmlNewChild(applications, bookmarkNs, x("application"), nullptr);
    xmlNewProp(application, x("name"), x(applicationName));
    // The exec value is a command line in which %u stands for the file's URI.
    xmlNewProp(application, x("exec"), x("'vornelle %u'"));
    xmlNewProp(application, x("modified"), x(stamp.constData()));
    xmlNewProp(application, x("count"), x("1"));
}
} // namespace

QString RecentDocuments::defaultListPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("recently-used.xbel"));
}

void RecentDocuments::addToRecentDocuments(const QString &fileName)
{
    if (!add(fileName, defaultListPath(), QDateTime::currentDateTimeUtc()))
        DEBUG_LOG(QStringLiteral("Error adding file to Windows Recent Documents menu."));
}

bool RecentDocuments::add(const QString &fileName, const QString &listPath, const QDateTime &now)
{
    const QString fullPath = QFileInfo(fileName).absoluteFilePath();
    // The href is matched byte for byte against this percent-encoded file URI, so the same file
    // always finds its bookmark.
    const QByteArray uri = QUrl::fromLocalFile(fullPath).toEncoded();
    // Milliseconds are followed by three literal zeros, giving six fractional digits: 12:34:56.789
    // becomes 12:34:56.789000Z.
    const QByteArray stamp = now.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z")).toLatin1();

    Document document;
    QFile existing(listPath);
    QByteArray listText;
    // A missing list starts a new document; an existing list that cannot be read fails without
    // writing anything.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        listText = existing.readAll();
    }
    // A list that holds only whitespace is treated as missing.
    if (!listText.trimmed().isEmpty()) {
        const QByteArray &text = listText;
        // NONET keeps the parser off the network; NOBLANKS drops whitespace nodes so that the
        // formatted dump can indent afresh.
        document.reset(xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        xmlNode *root = document ? xmlDocGetRootElement(document.get()) : nullptr;
        // An unparsable list or one whose root is not xbel fails and is left untouched.
        if (!root || !named(root, "xbel"))
            return false;
    } else {
        document.reset(xmlNewDoc(x("1.0")));
        xmlNode *root = xmlNewNode(nullptr, x("xbel"));
        xmlNewProp(root, x("version"), x("1.0"));
        xmlDocSetRootElement(document.get(), root);
    }
    xmlNode *root = xmlDocGetRootElement(document.get());
    xmlNs *bookmarkNs = namespaceOf(document.get(), root, bookmarkNamespace, "bookmark");
    xmlNs *mimeNs = namespaceOf(document.get(), root, mimeNamespace, "mime");

    xmlNode *bookmark = nullptr;
    for (xmlNode *child = root->children; child && !bookmark; child = child->next) {
        if (named(child, "bookmark") && attribute(child, "href") == uri)
            bookmark = child;
    }
    // Only a new bookmark gets the added stamp and a mime type; an existing one keeps both.
    if (!bookmark) {
        bookmark = xmlNewChild(root, nullptr, x("bookmark"), nullptr);
        xmlNewProp(bookmark, x("href"), x(uri.constData()));
        xmlNewProp(bookmark, x("added"), x(stamp.constData()));
        xmlNode *metadata = metadataOf(bookmark);
        // QMimeDatabase judges the type by the file's name and, when it can be read, its content.
        const QByteArray mimeType = QMimeDatabase().mimeTypeForFile(fullPath).name().toUtf8();
        xmlNode *mime = xmlNewChild(metadata, mimeNs, x("mime-type"), nullptr);
        xmlNewProp(mime, x("type"), x(mimeType.constData()));
    }
    xmlSetProp(bookmark, x("modified"), x(stamp.constData()));
    xmlSetProp(bookmark, x("visited"), x(stamp.constData()));
    // metadataOf finds the block created above again rather than making a second one.
    touchApplication(metadataOf(bookmark), bookmarkNs, stamp);

    xmlChar *text = nullptr;
    int size = 0;
    // The last argument turns on indentation of the output.
    xmlDocDumpFormatMemoryEnc(document.get(), &text, &size, "UTF-8", 1);
    if (!text)
        return false;
    const QByteArray bytes(reinterpret_cast<const char *>(text), size);
    xmlFree(text);

    // Creates the list's folder for a first list.
    QDir().mkpath(QFileInfo(listPath).absolutePath());
    QSaveFile out(listPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The list is kept readable by its owner only.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner); // the list tells what the user opened
    // The old list is replaced only when every byte was written and the commit succeeded.
    return out.write(bytes) == bytes.size() && out.commit();
}
