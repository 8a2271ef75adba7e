/*
 * Opens the example list file in a full MainWindow and checks what the people list then shows. The
 * window is built on the same Languages and ListFileModule objects the program uses, with a
 * RecordingMessenger. One test opens the file directly and reads the tree widget's cells and
 * header. The other opens it through a hand-over command and checks the file name, the row count
 * and that the window is shown.
 */
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "mainwindow/MainWindow.h"

#include <QTest>
#include <QTreeWidget>

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void showsThePeopleOfTheExampleList()
    {
        Languages languages;
        RecordingMessenger messenger;
        ListFileModule listFiles(languages, messenger);
        MainWindow window(languages, listFiles);
        // The path is built at compile time by joining the VORNELLE_SOURCE_DIR string with the
        // literal that follows it.
        const QString example = QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn");
        QVERIFY(window.openFile(example));
        QCOMPARE(window.rowCount(), 30);
        // The list is found by its object name, so renaming that widget makes this test fail.
        const auto *list = window.findChild<QTreeWidget *>(QStringLiteral("elvMain"));
        QVERIFY(list);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Astrid Lindqvist"));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("1952-01-04"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("E-mail"));
    }

    void handOverOpensTheNamedFile()
    {
        Languages languages;
        RecordingMessenger messenger;
        ListFileModule listFiles(languages, messenger);
        MainWindow window(languages, listFiles);
        const QString example = QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn");
        // The hand-over text has the form open(<path>) and names the file to open.
        window.handleHandOver(QStringLiteral("open(") + example + QLatin1Char(')'));
        QCOMPARE(window.currentFileName(), example);
        QCOMPARE(window.rowCount(), 30);
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
