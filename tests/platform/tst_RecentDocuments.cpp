/*
 * Tests RecentDocuments::add, which records a file in an XBEL recently-used list at a given path
 * with a given time. The helper entries parses the written list with a separate reader and reports
 * each bookmark's href, modified stamp and the count of its Vornelle application element. The
 * slots check that adding the same file again refreshes one bookmark, that other programs'
 * bookmarks survive, and that a list which cannot be parsed is left byte for byte as it was. m_dir
 * is shared by all slots, each using its own list file.
 */
#include "platform/RecentDocuments.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

namespace {
// One bookmark as read back; count stays 0 when the bookmark has no Vornelle application element.
struct Entry
{
    QString href;
    QString modified;
    int count = 0;
};

// The bookmarks of a list, read with a reader of its own.
QList<Entry> entries(const QByteArray &text)
{
    QList<Entry> found;
    QXmlStreamReader reader(text);
    // readNextStartElement returns false on each end element, so the loop keeps going until the
    // end of the document and walks the whole tree, nested elements included; the isStartElement
    // check skips those end elements.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        // name() is the local name, so the prefixed bookmark:application matches "application";
        // its count goes to the most recent bookmark, which is the one enclosing it.
        if (reader.name() == QLatin1StringView("bookmark"))
            found.append({reader.attributes().value(QStringLiteral("href")).toString(),
                          reader.attributes().value(QStringLiteral("modified")).toString(), 0});
        else if (reader.name() == QLatin1StringView("application")
                 && reader.attributes().value(QStringLiteral("name")) == QLatin1StringView("Vornelle"))
            found.last().count = reader.attributes().value(QStringLiteral("count")).toInt();
    }
    return found;
}
} // namespace

class tst_RecentDocuments : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void addsAndRefreshes()
    {
        // The share folder is not made by the test, so add has to create it along with the list.
        const QString list = m_dir.filePath(QStringLiteral("share/recently-used.xbel"));
        const QString file = m_dir.filePath(QStringLiteral("my list.vrn"));
        // The same file is added twice, 60 seconds apart, with another file in between: the result
        // must be two bookmarks, the first one refreshed in place with the later time and a count
        // of 2.
        const QDateTime first(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
        QVERIFY(RecentDocuments::add(file, list, first));
        QVERIFY(RecentDocuments::add(m_dir.filePath(QStringLiteral("other.csv")), list, first));
        QVERIFY(RecentDocuments::add(file, list, first.addSecs(60)));

        const QList<Entry> found = entries(TestSupport::readFile(list));
        QCOMPARE(found.size(), 2);
        // The href is the encoded file URL, so the space in the name appears as %20.
        QCOMPARE(found.at(0).href, QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded()));
        QVERIFY(found.at(0).href.contains(QStringLiteral("my%20list.vrn")));
        // The modified stamp is written in UTC with six fractional digits and a trailing Z: 10:00
        // plus 60 seconds gives 10:01:00.000000Z.
        QCOMPARE(found.at(0).modified, QStringLiteral("2026-12-14T10:01:00.000000Z"));
        QCOMPARE(found.at(0).count, 2);
        QCOMPARE(found.at(1).count, 1);
    }

    void keepsOtherProgramsEntries()
    {
        const QString list = m_dir.filePath(QStringLiteral("others.xbel"));
        const QByteArray other =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
            "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
            "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "<bookmark href=\"file:///home/u/a.txt\" added=\"x\" modified=\"x\" visited=\"x\"><info>"
            "<metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/><bookmark:applications>"
            "<bookmark:application name=\"gedit\" exec=\"'gedit %u'\" modified=\"x\" count=\"3\"/>"
            "</bookmark:applications></metadata></info></bookmark></xbel>\n";
        QVERIFY(TestSupport::writeFile(list, other));
        // Adding to another program's list keeps its bookmark and its gedit application element,
        // giving two bookmarks.
        QVERIFY(RecentDocuments::add(m_dir.filePath(QStringLiteral("b.vrn")), list, QDateTime::currentDateTimeUtc()));
        const QByteArray text = TestSupport::readFile(list);
        QCOMPARE(entries(text).size(), 2);
        QVERIFY(text.contains("name=\"gedit\""));
    }

    void leavesAListItCannotReadAlone()
    {
        const QString list = m_dir.filePath(QStringLiteral("broken.xbel"));
        // A truncated document makes add return false and leaves the file's bytes unchanged.
        QVERIFY(TestSupport::writeFile(list, "<xbel><bookmark"));
        QVERIFY(!RecentDocuments::add(m_dir.filePath(QStringLiteral("c.vrn")), list, QDateTime::currentDateTimeUtc()));
        QCOMPARE(TestSupport::readFile(list), QByteArray("<xbel><bookmark"));
    }
};

QTEST_GUILESS_MAIN(tst_RecentDocuments)
#include "tst_RecentDocuments.moc"
