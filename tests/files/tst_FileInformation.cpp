/*
 * Checks FileInformation::gather, which opens each given path through a ListFileModule and adds up
 * the readable documents, their persons and their bytes on disk. It also checks the heading,
 * caption and size texts built from those totals. The helper listFile writes real native list
 * files into a temporary folder so that gather has something to read. Missing and malformed files
 * show that gather skips them instead of failing.
 */
#include "core/RecordingMessenger.h"
#include "files/FileInformation.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_FileInformation : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;

    // A native list file of `count` persons.
    QString listFile(const QString &name, int count)
    {
        // Writes through a fresh module and stops the whole run with qFatal if writing fails,
        // since every test relies on these files.
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        PeopleList people;
        for (int i = 0; i < count; ++i)
            people.push_back(Person(QStringLiteral("Person %1").arg(i), QString(), 30000 + i));
        module.setPeople(people);
        QString path = m_dir.filePath(name);
        if (module.openListFile(ListFileKind::Native, path, ListFileAccess::Write) != ListFileResult::Success
            || !module.writePeople())
            qFatal("cannot write %s", qPrintable(name));
        // openListFile takes the path string by reference and may change it, so the returned path
        // is built again from the name.
        return m_dir.filePath(name);
    }

private slots:
    void totalsOverTwoFiles()
    {
        const QString first = listFile(QStringLiteral("first.vrn"), 3);
        const QString second = listFile(QStringLiteral("second.vrn"), 4);
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        const FileInformation info = FileInformation::gather({first, second}, module, m_messenger);
        QCOMPARE(info.documents, 2);
        QCOMPARE(info.people, 7);
        const qint64 bytes = QFileInfo(first).size() + QFileInfo(second).size();
        QCOMPARE(info.bytes, bytes);
        // With more than one document the heading gives the count, and the caption names the first
        // file followed by an ellipsis.
        QCOMPARE(info.heading(m_languages), QStringLiteral("2 documents"));
        QCOMPARE(info.caption(m_languages), QStringLiteral("Information on first.vrn, ..."));
    }

    void sizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // The KB figure is the byte count divided by 1024 with the remainder dropped: 2100 / 1024
        // gives 2.
        QTest::newRow("two files of 1000 and 1100") << qint64(2100) << QStringLiteral("2 KB (2100 bytes)");
        QTest::newRow("under a kilobyte") << qint64(1023) << QStringLiteral("0 KB (1023 bytes)");
        // 5368709120 bytes need a 64-bit count, and dividing by 1024 gives 5242880.
        QTest::newRow("beyond 32 bits") << qint64(5368709120) << QStringLiteral("5242880 KB (5368709120 bytes)");
    }
    void sizeText()
    {
        QFETCH(qint64, bytes);
        FileInformation info;
        info.bytes = bytes;
        QTEST(info.sizeText(), "text");
    }

    // A missing file and a file that is no list file are left out; the readable one still counts.
    void unreadableAndMissingFilesAreLeftOut()
    {
        const QString broken = m_dir.filePath(QStringLiteral("broken.vrn"));
        QVERIFY(TestSupport::writeFile(broken, "this is no list file at all"));
        const QString good = listFile(QStringLiteral("good.vrn"), 5);
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        const FileInformation info = FileInformation::gather(
            {m_dir.filePath(QStringLiteral("gone.vrn")), broken, good}, module, m_messenger);
        QCOMPARE(info.documents, 1);
        QCOMPARE(info.people, 5);
        QCOMPARE(info.bytes, QFileInfo(good).size());
        // With one readable document, the heading and caption name that file instead of giving a
        // count.
        QCOMPARE(info.heading(m_languages), QStringLiteral("good.vrn"));
        QCOMPARE(info.caption(m_languages), QStringLiteral("Information on good.vrn"));
    }

    void nothingReadable()
    {
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        // When no path can be read, documents stays 0.
        QCOMPARE(FileInformation::gather({m_dir.filePath(QStringLiteral("none.vrn"))}, module, m_messenger).documents, 0);
    }
};

QTEST_GUILESS_MAIN(tst_FileInformation)
#include "tst_FileInformation.moc"
