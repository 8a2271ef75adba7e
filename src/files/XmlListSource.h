#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <initializer_list>

// The text of an XML list file as the parser reads it, streamed from the file in one pass with
// the document type block inserted where a document has none. The bytes that pass are looked
// through for the marks of a schema document on the way, so nothing holds the whole file. A
// UTF-16 document (with its byte-order mark) is the exception: it is read whole and passed on
// as UTF-8, its own encoding label then to be ignored.
class XmlListSource
{
public:
    explicit XmlListSource(QString fileName);

    // Opens the file and decides where a missing block goes. False when it cannot be read.
    bool open();
    bool hasDocType() const { return m_hasDocType; }
    // The file was UTF-16 and is passed on as UTF-8.
    bool isTranscoded() const { return m_transcoded; }
    qint64 fileSize() const { return m_fileSize; }

    // The next bytes of the text (with the insertion); 0 at the end, -1 on a read error.
    int read(char *buffer, int length);
    // Passes the rest of the file through the look-out, for a parse that stopped early.
    void readToEnd();
    // Whether the text names a W3C address, "schema" and "xmlns" (any case).
    bool isSchemaDocument() const;

    // The line of the user's file for a line of the text as parsed: the lines of an inserted
    // block are not the user's (an error inside it belongs to the line where it went).
    int fileLine(int parsedLine) const;
    // Line `lineNumber` (from 1) of the user's file, without its line end, cut to
    // `maxCharacters`, its control characters shown as \xNN.
    QString lineText(int lineNumber, int maxCharacters = 256) const;

private:
    // Finds patterns without regard to case in a stream of chunks, across chunk borders.
    class Lookout
    {
    public:
        enum : int { W3c, Schema, Xmlns, DocType, count };

        explicit Lookout(std::initializer_list<int> patterns) : m_patterns(patterns) {}
        void feed(const char *data, qsizetype length);
        bool seen(int pattern) const { return m_seen[pattern]; }

    private:
        QList<int> m_patterns; // the ones looked for
        bool m_seen[count] = {};
        QByteArray m_window; // the carried end of the last chunk and the start of the new one
    };

    qint64 fileRead(char *buffer, qint64 length);
    // The next piece of the file, or of its UTF-8 text when it was UTF-16.
    qint64 sourceRead(char *buffer, qint64 length);

    QString m_fileName;
    QFile m_file;
    qint64 m_fileSize = 0;
    bool m_hasDocType = false;
    bool m_transcoded = false;
    QByteArray m_utf8;       // the whole text of a UTF-16 file
    qint64 m_utf8At = 0;
    qint64 m_insertAt = 0;   // where the missing block goes, in file bytes
    int m_insertLine = 0;    // the file's line there
    int m_insertedLines = 0;
    QByteArray m_insertion;  // the block with its line ends; empty when the document has one
    qint64 m_position = 0;   // in the text as parsed
    Lookout m_lookout{Lookout::W3c}; // a schema document's other marks are looked for at the end
    QByteArray m_buffer;     // read from the file in large pieces, handed out in the parser's small ones
    qsizetype m_bufferAt = 0;
};
