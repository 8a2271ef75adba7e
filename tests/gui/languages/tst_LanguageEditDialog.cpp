/*
 * Tests LanguageEditDialog, which edits one language list entry, a description and a language file
 * name, and checks the file before accepting. Language files are written into a temporary folder
 * with every key Languages requires, some left out on purpose. init resets the language to English
 * before each test so no test sees another's choice. Messages go to a RecordingMessenger, and the
 * file choice comes from a callback.
 */
#include "core/RecordingMessenger.h"
#include "files/SafeSaving.h"
#include "gui/languages/LanguageEditDialog.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "support/AcceleratorCheck.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class tst_LanguageEditDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;
    Drives m_drives;
    // Declared after m_languages and m_messenger, which it is built from; its folder is left
    // empty.
    SafeSaving m_saving{m_drives, m_languages, m_messenger, QString()};

    // A language file with every required key set to `text`, less those in `leaveOut`.
    QString languageFile(const QString &name, const QByteArray &text, const QStringList &leaveOut = {})
    {
        // CRLF lines under a [Testish] section, with every key given the same text.
        QByteArray bytes = "[Testish]\r\n";
        for (const QString &key : m_languages.requiredKeys()) {
            if (!leaveOut.contains(key))
                bytes += key.toUtf8() + "=" + text + "\r\n";
        }
        const QString path = m_dir.filePath(name);
        if (!TestSupport::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    template<class T> static T *child(const QDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1StringView(name));
    }

private slots:
    void init()
    {
        // Clears messages and language state left by the previous test.
        m_messenger.clear();
        m_languages.setLanguageList(LanguageList());
        m_languages.setLanguage(0, m_messenger);
    }

    // A file language in use: the dialog still speaks English; Swedish in use: Swedish.
    void speaksEnglishOrSwedish_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << 0 << "Language File" << "&Description:" << "General";
        QTest::newRow("Swedish") << 1 << "Språkfil" << "&Beskrivning:" << "Allmänt";
        // The file language sets every key to "Xx", yet the dialog keeps its English texts.
        QTest::newRow("a file language") << 2 << "Language File" << "&Description:" << "General";
    }
    void speaksEnglishOrSwedish()
    {
        QFETCH(int, index);
        LanguageList list;
        list.descriptions.append(QStringLiteral("Testish"));
        list.fileNames.append(languageFile(QStringLiteral("testish.lng"), "Xx"));
        m_languages.setLanguageList(list);
        m_languages.setLanguage(index, m_messenger);
        QCOMPARE(m_languages.languageIndex(), index);
        LanguageEditDialog dialog(m_languages, m_saving, m_messenger);
        QTEST(dialog.windowTitle(), "caption");
        QTEST(child<QLabel>(dialog, "lblDescription")->text(), "description");
        QTEST(child<QTabWidget>(dialog, "picTab")->tabText(0), "page");
        // OK reads the same in both languages.
        QCOMPARE(child<QPushButton>(dialog, "pbOk")->text(), QStringLiteral("OK"));
        // No two controls shown together share an accelerator letter.
        QStringList found;
        found += AcceleratorCheck::windowClashes(&dialog);
        // A clash found more than once is reported once.
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Editing: OK stays disabled until a field changes, so Enter does nothing.
    void editingNeedsAChange()
    {
        const QString file = languageFile(QStringLiteral("edit.lng"), "x");
        LanguageEditDialog dialog(m_languages, m_saving, m_messenger);
        // With false, as here, OK starts disabled; faults passes true and its OK click is acted on
        // without any edit.
        dialog.setEntry(QStringLiteral("Testish"), file, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *ok = child<QPushButton>(dialog, "pbOk");
        QVERIFY(!ok->isEnabled());
        // Enter with OK disabled leaves the dialog open.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        auto *description = child<QLineEdit>(dialog, "dfsDescription");
        description->setFocus();
        QTest::keyClick(description, Qt::Key_End);
        // Typing at the end of "Testish" gives "Testish 2".
        QTest::keyClicks(description, QStringLiteral(" 2"));
        QVERIFY(ok->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.description(), QStringLiteral("Testish 2"));
        QCOMPARE(dialog.fileName(), file);
        // A valid file brings no message.
        QVERIFY(m_messenger.records.isEmpty());
    }

    // Each fault keeps the dialog open with its message and the focus on the field to correct.
    void faults_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no description") << "" << "good.lng" << "Description must be entered!" << "dfsDescription";
        QTest::newRow("no file name") << "Testish" << "" << "Filename must be entered!" << "dfsFilename";
        QTest::newRow("keys missing") << "Testish" << "short.lng" << "is not a Vornelle language file" << "dfsFilename";
        QTest::newRow("no such file") << "Testish" << "gone.lng" << "Cannot open the" << "dfsFilename";
    }
    void faults()
    {
        QFETCH(QString, description);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // good.lng has all keys, short.lng lacks MAIN_FileCaption, and gone.lng is never written.
        languageFile(QStringLiteral("good.lng"), "x");
        languageFile(QStringLiteral("short.lng"), "x", {QStringLiteral("MAIN_FileCaption")});
        LanguageEditDialog dialog(m_languages, m_saving, m_messenger);
        // An empty name stays a null string, since filePath would otherwise turn it into a path
        // inside the folder.
        dialog.setEntry(description, file.isEmpty() ? QString() : m_dir.filePath(file), true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The dialog must be the active window for focus to move within it.
        QApplication::setActiveWindow(&dialog);
        child<QPushButton>(dialog, "pbOk")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_messenger.records.size(), 1);
        QVERIFY2(m_messenger.records.first().text.contains(message), qPrintable(m_messenger.records.first().text));
        // Focus may settle only after events are processed, so it is polled.
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    }

    // Browse puts the chosen file's full name in the field and enables OK; it starts on the
    // file named in the field.
    void browse()
    {
        const QString first = languageFile(QStringLiteral("first.lng"), "x");
        const QString second = languageFile(QStringLiteral("second.lng"), "x");
        QString startedOn;
        QString filter;
        LanguageEditDialog dialog(m_languages, m_saving, m_messenger, nullptr,
                                  [&](const QString &, const QString &startFile, const QString &nameFilter) {
                                      startedOn = startFile;
                                      filter = nameFilter;
                                      return second;
                                  });
        dialog.setEntry(QStringLiteral("Testish"), first, false);
        child<QPushButton>(dialog, "pbBrowse")->click();
        QCOMPARE(startedOn, first);
        QVERIFY2(filter.contains(QStringLiteral("*.lng")), qPrintable(filter));
        QCOMPARE(dialog.fileName(), second);
        // Choosing a file counts as a change, so OK is enabled although setEntry passed false.
        QVERIFY(child<QPushButton>(dialog, "pbOk")->isEnabled());
    }
};

QTEST_MAIN(tst_LanguageEditDialog)
#include "tst_LanguageEditDialog.moc"
