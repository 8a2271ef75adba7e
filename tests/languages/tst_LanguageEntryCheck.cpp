/*
 * Tests checkLanguageEntry, which checks the description and file name typed for a language entry
 * and returns the field at fault. Also tests languageEditorLanguage, which picks the dialog
 * language of the entry editor. Each check row writes one complete language file and one lacking
 * ABOUT_Caption into a temporary folder. File access is tested through
 * SafeSaving::isFileAccessible, passed in as a callback. Messages go to a RecordingMessenger so
 * the test can count and read them.
 */
#include "core/RecordingMessenger.h"
#include "files/SafeSaving.h"
#include "languages/LanguageEntryCheck.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(LanguageEntryField)

class tst_LanguageEntryCheck : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Shared by every row and slot, which is why editorSpeaksEnglishOrSwedish puts the language
    // back to index 0 when it is done.
    Languages m_languages;
    RecordingMessenger m_messenger;
    Drives m_drives;

    // A language file with every required key, less those in `leaveOut`.
    QString languageFile(const QString &name, const QStringList &leaveOut = {})
    {
        // The keys come from requiredKeys(), so the file stays complete if that list changes, and
        // "=x" gives every key a non-empty text.
        QByteArray bytes = "[Testish]\r\n";
        for (const QString &key : m_languages.requiredKeys()) {
            if (!leaveOut.contains(key))
                bytes += key.toUtf8() + "=x\r\n";
        }
        const QString path = m_dir.filePath(name);
        if (!TestSupport::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void check_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("dialogLanguage");
        QTest::addColumn<LanguageEntryField>("field");
        QTest::addColumn<QString>("message");

        // A description of blanks counts as missing. dialogLanguage 1 gives the Swedish message.
        // message holds a case-insensitive part of the one message expected, and an empty message
        // means none is expected at all. A missing file and an incomplete file both blame
        // FileName.
        QTest::newRow("complete file") << "Testish" << "complete.lng" << 0 << LanguageEntryField::None << QString();
        QTest::newRow("no description") << "  " << "complete.lng" << 0 << LanguageEntryField::Description
                                        << "Description must be entered!";
        QTest::newRow("no description, Swedish") << "" << "complete.lng" << 1 << LanguageEntryField::Description
                                                 << "Du måste ange en beskrivning!";
        QTest::newRow("no file name") << "Testish" << "" << 0 << LanguageEntryField::FileName
                                      << "Filename must be entered!";
        QTest::newRow("missing file") << "Testish" << "gone.lng" << 0 << LanguageEntryField::FileName
                                      << "Cannot open the";
        QTest::newRow("keys missing") << "Testish" << "short.lng" << 0 << LanguageEntryField::FileName
                                      << "is not a Vornelle language file";
    }
    void check()
    {
        QFETCH(QString, description);
        QFETCH(QString, file);
        QFETCH(int, dialogLanguage);
        QFETCH(LanguageEntryField, field);
        QFETCH(QString, message);

        // Both files are rewritten for every row, so the rows do not depend on their order. The
        // messenger is cleared after SafeSaving is built, so only messages from the check itself
        // are counted.
        languageFile(QStringLiteral("complete.lng"));
        languageFile(QStringLiteral("short.lng"), {QStringLiteral("ABOUT_Caption")});
        const SafeSaving saving(m_drives, m_languages, m_messenger, m_dir.path());
        m_messenger.clear();
        // An empty file column is passed as an empty path instead of being joined to the folder,
        // so the "no file name" case is reached.
        const QString path = file.isEmpty() ? QString() : m_dir.filePath(file);

        const auto isFileAccessible = [&saving](const QString &name) { return saving.isFileAccessible(name); };
        QCOMPARE(checkLanguageEntry(description, path, dialogLanguage, m_languages, isFileAccessible, m_messenger), field);
        if (message.isEmpty()) {
            QVERIFY(m_messenger.records.isEmpty());
        } else {
            QCOMPARE(m_messenger.records.size(), 1);
            QVERIFY2(m_messenger.records.first().text.contains(message, Qt::CaseInsensitive),
                     qPrintable(m_messenger.records.first().text));
        }
    }

    void editorSpeaksEnglishOrSwedish_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("editorLanguage");
        QTest::newRow("English") << 0 << 0;
        QTest::newRow("Swedish") << 1 << 1;
    }
    void editorSpeaksEnglishOrSwedish()
    {
        QFETCH(int, index);
        // Indexes 0 and 1 are expected to give editor languages 0 and 1. The index is reset to 0
        // afterwards because m_languages outlives this slot.
        m_languages.setLanguage(index, m_messenger);
        QTEST(languageEditorLanguage(m_languages), "editorLanguage");
        m_languages.setLanguage(0, m_messenger);
    }
};

QTEST_GUILESS_MAIN(tst_LanguageEntryCheck)
#include "tst_LanguageEntryCheck.moc"
