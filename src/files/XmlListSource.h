#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The text of an XML list file as the parser reads it: looked through once beforehand (schema
// documents, a document type block of its own, where a missing block goes), then streamed with
// the block inserted where it was missing. Nothing holds the whole file in memory.
class XmlListSource
{
public:
    struct Scan
    {
        bool schemaDocument = false; // names a W3C address, "schema" and "xmlns"
        bool hasDocType = false;
        qint64 insertAt = 0;          // where the missing block goes
        QByteArray insertion;         // the block with its line ends; empty when there is one
        qint64 personTags = 0;        // "<person" tags: room to reserve for the persons
        qint64 fileSize = 0;
    };

    explicit XmlListSource(QString fileName);

    // Opens the file and looks through it. False when it cannot be read.
    bool Open();
    const Scan &scan() const { return m_scan; }

    // The next bytes of the text (with the insertion); 0 at the end, -1 on a read error.
    int Read(char *buffer, int length);

    // Line `lineNumber` (from 1) of the text as parsed, without its line end, cut to
    // `maxCharacters`.
    QString LineText(int lineNumber, int maxCharacters = 256) const;

    // The looking-through of an open device from its start.
    static bool ScanText(QIODevice &in, Scan &scan);

private:
    QString m_fileName;
    QFile m_file;
    Scan m_scan;
    qint64 m_position = 0;      // in the text as parsed
    qint64 m_fileSize = 0;
};
