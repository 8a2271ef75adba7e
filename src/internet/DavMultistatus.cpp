/*
 * Turns a WebDAV multistatus body into DavMultistatus. parse reads it with libxml2 and refuses a
 * document type or any root but DAV multistatus. It then takes each DAV response's href and status
 * and lets readProperties fill fields from each propstat whose status is 2xx. Elements are matched
 * by namespace URI and local name, whatever prefix the server uses.
 */
#include "internet/DavMultistatus.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {
constexpr const char *DavNamespace = "DAV:";
constexpr const char *CardDavNamespace = "urn:ietf:params:xml:ns:carddav";

struct DocumentDeleter
{
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};

// A null node gives false, so callers may pass child() results unchecked; an element without a
// namespace never matches.
bool isElement(const xmlNode *node, const char *space, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href
           && xmlStrEqual(node->ns->href, reinterpret_cast<const xmlChar *>(space))
           && xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>(name));
}

// The first matching direct child, or null, also for a null parent.
const xmlNode *child(const xmlNode *parent, const char *space, const char *name)
{
    for (const xmlNode *node = parent ? parent->children : nullptr; node; node = node->next) {
        if (isElement(node, space, name))
            return node;
    }
    return nullptr;
}

// Only the node's own text and CDATA children count; text inside nested elements is left out.
QByteArray textOf(const xmlNode *node)
{
    QByteArray text;
    for (const xmlNode *part = node ? node->children : nullptr; part; part = part->next) {
        if ((part->type == XML_TEXT_NODE || part->type == XML_CDATA_SECTION_NODE) && part->content)
            text += reinterpret_cast<const char *>(part->content);
    }
    return text;
}

QString trimmedText(const xmlNode *node)
{
    return QString::fromUtf8(textOf(node)).trimmed();
}

// The hrefs inside a property such as addressbook-home-set.
QStringList hrefsIn(const xmlNode *property)
{
    QStringList hrefs;
    for (const xmlNode *node = property ? property->children : nullptr; node; node = node->next) {
        if (isElement(node, DavNamespace, "href"))
            hrefs.append(trimmedText(node));
    }
    return hrefs;
}

// Expects a non-null prop. A property met again in a later 2xx propstat overwrites the earlier
// value.
void readProperties(const xmlNode *prop, DavMultistatus::Response &response)
{
    for (const xmlNode *node = prop->children; node; node = node->next) {
        if (isElement(node, DavNamespace, "getetag")) {
            response.etag = textOf(node).trimmed();
        } else if (isElement(node, CardDavNamespace, "address-data")) {
            response.addressData = textOf(node);
            response.hasAddressData = true;
        } else if (isElement(node, DavNamespace, "displayname")) {
            response.displayName = trimmedText(node);
        } else if (isElement(node, DavNamespace, "resourcetype")) {
            response.isAddressBook = child(node, CardDavNamespace, "addressbook") != nullptr;
            response.isCollection = child(node, DavNamespace, "collection") != nullptr;
        } else if (isElement(node, DavNamespace, "current-user-principal")) {
            const QStringList hrefs = hrefsIn(node);
            // Only the first href counts; none gives an empty string.
            response.principal = hrefs.value(0);
        } else if (isElement(node, CardDavNamespace, "addressbook-home-set")) {
            response.homeSets = hrefsIn(node);
        }
    }
}
} // namespace

// "HTTP/1.1 207 Multi-Status" splits into "HTTP/1.1", "207", … and gives 207. A line not starting
// with "HTTP/", a non-number, or a number outside 100..599 gives 0.
int DavMultistatus::statusCode(const QByteArray &statusLine)
{
    const QList<QByteArray> parts = statusLine.trimmed().split(' ');
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/"))
        return 0;
    bool ok = false;
    const int code = parts[1].toInt(&ok);
    return ok && code >= 100 && code <= 599 ? code : 0;
}

bool DavMultistatus::parse(const QByteArray &xml, DavMultistatus &result, QString &error)
{
    // Cleared first, so a failed parse leaves no part of an earlier result.
    result = {};
    // No network, no entity substitution, no limits lifted; errors are ours to report.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "answer.xml", nullptr, options));
    // The message is libxml2's last recorded error, or a fixed text when it has none.
    if (!document) {
        const xmlError *last = xmlGetLastError();
        error = last && last->message ? QString::fromUtf8(last->message).trimmed()
                                      : QStringLiteral("not well-formed XML");
        return false;
    }
    // A server answer has no use for a document type; one that brings entities is refused whole.
    if (document->intSubset || document->extSubset) {
        error = QStringLiteral("the answer declares a document type");
        return false;
    }
    const xmlNode *root = xmlDocGetRootElement(document.get());
    if (!isElement(root, DavNamespace, "multistatus")) {
        error = QStringLiteral("the answer is no WebDAV multistatus");
        return false;
    }
    // When several sync-tokens appear, the last one wins.
    for (const xmlNode *node = root->children; node; node = node->next) {
        if (isElement(node, DavNamespace, "sync-token")) {
            result.syncToken = textOf(node).trimmed();
            continue;
        }
        if (!isElement(node, DavNamespace, "response"))
            continue;
        Response response;
        response.href = trimmedText(child(node, DavNamespace, "href"));
        // A status on the response itself comes first; a propstat's status only fills it while it
        // is still 0.
        if (const xmlNode *status = child(node, DavNamespace, "status"))
            response.status = statusCode(textOf(status));
        for (const xmlNode *propstat = node->children; propstat; propstat = propstat->next) {
            if (!isElement(propstat, DavNamespace, "propstat"))
                continue;
            // A propstat without status or prop, or with a status outside 2xx such as 404, adds
            // nothing.
            const int status = statusCode(textOf(child(propstat, DavNamespace, "status")));
            const xmlNode *prop = child(propstat, DavNamespace, "prop");
            if (status >= 200 && status < 300 && prop) {
                readProperties(prop, response);
                if (response.status == 0)
                    response.status = status;
            }
        }
        // Kept even without a usable propstat, so a removed member still reaches the caller with
        // its href and status.
        result.responses.append(response);
    }
    return true;
}
