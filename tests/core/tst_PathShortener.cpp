/*
 * Tests shortenPath, which takes a fit predicate and replaces folders from the left with an
 * ellipsis until the path fits. When nothing fits, the first two and last two elements are left,
 * and short paths are returned unchanged.
 */
#include "core/PathShortener.h"

#include <QTest>

class tst_PathShortener : public QObject
{
    Q_OBJECT
private slots:
    void shortens_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("shown");
        const QString path = QStringLiteral("/home/ann/documents/lists/2026/friends.vrn");
        QTest::newRow("fits") << path << 100 << path;
        // "ann" alone gives way to "..." without saving room; "documents" goes too.
        QTest::newRow("folders go from the left") << path << 40 << QStringLiteral("/home/.../lists/2026/friends.vrn");
        // Nothing fits in 5 characters, so shortening stops with the first two and last two
        // elements and returns that.
        QTest::newRow("first two and last two stay") << path << 5 << QStringLiteral("/home/.../2026/friends.vrn");
        // With too few elements the path comes back whole, even though it does not fit.
        QTest::newRow("too few elements to shorten") << QStringLiteral("/home/friends.vrn") << 3
                                                      << QStringLiteral("/home/friends.vrn");
    }
    void shortens()
    {
        QFETCH(QString, path);
        QFETCH(int, room);
        QFETCH(QString, shown);
        // The predicate compares the length in characters, so room is a character count.
        QCOMPARE(shortenPath(path, [room](const QString &text) { return text.size() <= room; }), shown);
    }
};

QTEST_APPLESS_MAIN(tst_PathShortener)
#include "tst_PathShortener.moc"
