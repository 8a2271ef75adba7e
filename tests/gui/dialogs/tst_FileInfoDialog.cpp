/*
 * Tests the file information dialog. texts builds a FileInformation in memory and checks the
 * caption, heading, item labels, values and icon for each language and document count.
 * nothingToShow checks that showFileInformation reports failure when none of the given files can
 * be read as a list. Labels are found by object name, so renaming a widget in the dialog breaks
 * these lookups.
 */
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "gui/dialogs/FileInfoDialog.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class tst_FileInfoDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static QString label(const QDialog &dialog, const char *name)
    {
        // Finds the label by object name and returns its text, or "<no name>" when it is absent,
        // so a missing label fails the comparison with a readable value instead of a null
        // dereference.
        auto *label = dialog.findChild<QLabel *>(QLatin1StringView(name));
        return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1StringView(name));
    }

private slots:
    void texts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("items");
        QTest::addColumn<bool>("icon");
        // One document gives the file name as heading and an icon; two give a count, no icon and a
        // caption ending in ", ...".
        QTest::newRow("two, English") << 0 << 2 << "Information on a.vrn, ..." << "2 documents" << "No. of people:" << false;
        QTest::newRow("one, English") << 0 << 1 << "Information on a.vrn" << "a.vrn" << "No. of people:" << true;
        QTest::newRow("two, Swedish") << 1 << 2 << "Information om a.vrn, ..." << "2 dokument" << "Antal personer:" << false;
    }
    void texts()
    {
        QFETCH(int, language);
        QFETCH(int, documents);
        Languages languages;
        RecordingMessenger messenger;
        // Language 0 is English and 1 is Swedish, as the row names say; setLanguage takes a
        // messenger to report through.
        languages.setLanguage(language, messenger);
        FileInformation information;
        information.documents = documents;
        information.firstPath = QStringLiteral("/home/someone/a.vrn");
        information.people = 7;
        information.bytes = 2100;
        FileInfoDialog dialog(languages, information);
        QTEST(dialog.windowTitle(), "caption");
        QTEST(label(dialog, "lblFilename"), "heading");
        QTEST(label(dialog, "lblItems"), "items");
        QCOMPARE(label(dialog, "lblItemsValue"), QStringLiteral("7"));
        // 2100 / 1024 is about 2.05, shown as 2 KB beside the exact byte count.
        QCOMPARE(label(dialog, "lblFileSizeValue"), QStringLiteral("2 KB (2100 bytes)"));
        QTEST(dialog.findChild<QLabel *>(QStringLiteral("imgIcon")) != nullptr, "icon");
    }

    // Nothing readable: no dialog, and the caller learns so.
    void nothingToShow()
    {
        Languages languages;
        RecordingMessenger messenger;
        NeutralListFileServices listFilesServices(languages, messenger);
        ListFileModule listFiles(languages, messenger, listFilesServices.services());
        const QString broken = m_dir.filePath(QStringLiteral("broken.vrn"));
        // This file exists but holds text that is no list, and the second path names a file never
        // made, so one call covers both the unreadable and the absent case.
        QVERIFY(TestSupport::writeFile(broken, "no list"));
        // A false return means no dialog was opened for these two paths.
        QVERIFY(!FileInfoDialog::showFileInformation({broken, m_dir.filePath(QStringLiteral("gone.vrn"))}, languages,
                                                     listFiles, messenger, nullptr));
    }
};

QTEST_MAIN(tst_FileInfoDialog)
#include "tst_FileInfoDialog.moc"
