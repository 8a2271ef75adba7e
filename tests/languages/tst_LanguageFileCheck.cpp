/*
 * Tests Languages::checkLanguageFile, which reads a language file and requires one named section
 * holding every required key. It reports problems through a messenger, in the dialog language
 * given by its index argument. Test files are built from requiredKeys() and written to a temporary
 * folder, while the shipped Template.lng is checked as it stands. A failing file gives a message
 * with details: the missing keys, plus counts of keys found, missing and in total.
 * CaptionRecordingMessenger captures the Cancel caption while each message is shown, which shows
 * the check switching language for its message and back afterwards.
 */
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

// Records, with each message, the caption the message dialog would give its Cancel button.
class CaptionRecordingMessenger : public RecordingMessenger
{
public:
    // Holds only a reference, so the Languages must outlive this messenger. The one test that uses
    // it declares languages first, so it is destroyed last.
    explicit CaptionRecordingMessenger(const Languages &languages) : m_languages(languages) {}
    QStringList cancelCaptions;

    int showMessageForm(const QString &text, MessageKind kind, unsigned buttons) override
    {
        // The caption is read when the message is shown, so it reflects the language active during
        // the message, not the language after the check returns.
        cancelCaptions.append(m_languages.langText(QStringLiteral("BUTTON_Cancel")));
        return RecordingMessenger::showMessageForm(text, kind, buttons);
    }
    int showMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                   const DetailsInfo &details) override
    {
        cancelCaptions.append(m_languages.langText(QStringLiteral("BUTTON_Cancel")));
        return RecordingMessenger::showMessageFormWithDetails(text, kind, buttons, details);
    }

private:
    const Languages &m_languages;
};

class tst_LanguageFileCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void templatePasses();
    void completeFileWithOtherCaseAndExtraKeysPasses();
    void missingKeysAreListedInTheDetails();
    void emptyTextCountsAsPresent();
    void sectionCount_data();
    void sectionCount();
    void unreadableFile();
    void messagesInSwedishThenBackToTheCurrentLanguage();

private:
    // Every required key with a text, in a file of one section, less the keys in `leaveOut`.
    QByteArray completeFile(const QStringList &leaveOut = {}) const;
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    QStringList m_required;
};

void tst_LanguageFileCheck::initTestCase()
{
    // The optional keys are compared case-insensitively because keys in a file match in any letter
    // case.
    m_required = Languages().requiredKeys();
    QCOMPARE(m_required.size(), 487);
    for (const char *builtInOnly : {"EDITLANG_Caption", "EDITLANG_DescriptionCaption", "EDITLANG_FilenameCaption",
                                    "MAIN_HelpHelpCaption", "MAIN_HelpHelpHint"})
        QVERIFY(!m_required.contains(QLatin1StringView(builtInOnly)));
    // Files made before the optional keys stay valid without them.
    QVERIFY(!Languages::optionalKeys().isEmpty());
    for (const QString &optional : Languages::optionalKeys())
        QVERIFY2(!m_required.contains(optional, Qt::CaseInsensitive), qPrintable(optional));
}

QByteArray tst_LanguageFileCheck::completeFile(const QStringList &leaveOut) const
{
    // One section named Testish, with CRLF line ends, and the text "x" for every key so that no
    // text is empty.
    QByteArray bytes = "[Testish]\r\n";
    for (const QString &key : m_required) {
        if (!leaveOut.contains(key))
            bytes += key.toUtf8() + "=x\r\n";
    }
    return bytes;
}

QString tst_LanguageFileCheck::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    // qFatal stops the run, because every later comparison would otherwise fail for the wrong
    // reason.
    if (!TestSupport::writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_LanguageFileCheck::templatePasses()
{
    Languages languages;
    RecordingMessenger messenger;
    // VORNELLE_SOURCE_DIR and VORNELLE_BINARY_DIR are string macros joined to the literal at
    // compile time. The template's section name becomes check.description.
    const LanguageFileCheck check = languages.checkLanguageFile(
        QStringLiteral(VORNELLE_SOURCE_DIR "/resources/languages/Template.lng"), 0, messenger);
    QVERIFY(messenger.records.isEmpty());
    QVERIFY(check.valid);
    QCOMPARE(check.description, QStringLiteral("English (template)"));
    // The program's folder has a copy for translators.
    QVERIFY(QFileInfo::exists(QStringLiteral(VORNELLE_BINARY_DIR "/bin/Template.lng")));
}

void tst_LanguageFileCheck::completeFileWithOtherCaseAndExtraKeysPasses()
{
    // Lowering the whole file lowers every key, then the section name is put back so the
    // description keeps its case. The unknown key and the comment line containing "=" must not
    // make the file fail.
    QByteArray bytes = completeFile().toLower().replace("[testish]", "[Testish]");
    bytes += "OLD_UnusedKey=whatever\r\n; a comment=with an equals sign\r\n";
    Languages languages;
    RecordingMessenger messenger;
    const LanguageFileCheck check = languages.checkLanguageFile(write(QStringLiteral("lower.lng"), bytes), 0, messenger);
    QVERIFY(messenger.records.isEmpty());
    QVERIFY(check.valid);
    QCOMPARE(check.description, QStringLiteral("Testish"));
}

void tst_LanguageFileCheck::missingKeysAreListedInTheDetails()
{
    const QString path =
        write(QStringLiteral("Half & half.lng"), completeFile({QStringLiteral("MAIN_FileCaption"), QStringLiteral("ZODIAC_Leo")})
                                                     + "MAIN_Extra=not a key\r\n");
    Languages languages;
    RecordingMessenger messenger;
    const LanguageFileCheck check = languages.checkLanguageFile(path, 0, messenger);
    QVERIFY(!check.valid);
    QCOMPARE(messenger.records.size(), 1);
    const RecordingMessenger::Record &record = messenger.records.first();
    QCOMPARE(record.kind, MessageKind::Warning);
    QCOMPARE(record.buttons, unsigned(MessageButton::OK | MessageButton::Help));
    QVERIFY(record.text.startsWith(QStringLiteral("'%1' is not a Vornelle language file.")
                                       .arg(m_dir.filePath(QStringLiteral("Half && half.lng")))));
    QCOMPARE(record.details.heading, QStringLiteral("Language constants missing in the file:"));
    QCOMPARE(record.details.missingList, QStringLiteral("MAIN_FileCaption\r\nZODIAC_Leo"));
    QCOMPARE(record.details.missing, 2);
    QCOMPARE(record.details.found, 486); // 485 required keys and the extra one
    QCOMPARE(record.details.total, 487);
}

void tst_LanguageFileCheck::emptyTextCountsAsPresent()
{
    QByteArray bytes = completeFile();
    // The leading "\n" makes the match cover only the line whose key is exactly MAIN_FileCaption.
    // The empty text passes the check, but once the file is loaded as language 2 (after the two
    // built-in languages at 0 and 1), langText gives back the key itself for that empty text.
    bytes.replace("\nMAIN_FileCaption=x\r\n", "\nMAIN_FileCaption=\r\n");
    const QString path = write(QStringLiteral("empty.lng"), bytes);
    Languages languages;
    RecordingMessenger messenger;
    QVERIFY(languages.checkLanguageFile(path, 0, messenger).valid);
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Testish") + QChar(0x1F) + path}));
    languages.setLanguage(2, messenger);
    QVERIFY(messenger.records.isEmpty());
    QCOMPARE(languages.langText(QStringLiteral("MAIN_FileCaption")), QStringLiteral("MAIN_FileCaption"));
}

void tst_LanguageFileCheck::sectionCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // Zero sections and two sections both give the section-count message, with the count in %1. An
    // empty section name "[]" instead gives the "not a language file" message, and the slot fills
    // %1 with the path.
    QTest::newRow("two sections") << QByteArray("[One]\r\nBUTTON_OK=a\r\n[Two]\r\nBUTTON_No=b\r\n")
                                  << "There are 2 sections in the \"language\" file. Please change to ONE section if "
                                     "you want to use the file.";
    QTest::newRow("no section") << QByteArray("BUTTON_OK=a\r\n")
                                << "There are 0 sections in the \"language\" file. Please change to ONE section if "
                                   "you want to use the file.";
    QTest::newRow("empty section name") << QByteArray("[]\r\nBUTTON_OK=a\r\n")
                                        << "'%1' is not a Vornelle language file.  See the file Template.lng for "
                                           "further details on the correct contents.";
}

void tst_LanguageFileCheck::sectionCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const QString path = write(QStringLiteral("sections.lng"), bytes);
    Languages languages;
    RecordingMessenger messenger;
    // Each row expects exactly one Warning, and its whole text must equal the expected text with
    // the written path put into %1.
    QVERIFY(!languages.checkLanguageFile(path, 0, messenger).valid);
    QCOMPARE(messenger.records.size(), 1);
    QCOMPARE(messenger.records.first().kind, MessageKind::Warning);
    QCOMPARE(messenger.lastText(), expected.arg(path));
}

void tst_LanguageFileCheck::unreadableFile()
{
    Languages languages;
    RecordingMessenger messenger;
    // An unreadable file gives an Error, not a Warning, and a fixed text without the path.
    QVERIFY(!languages.checkLanguageFile(m_dir.filePath(QStringLiteral("absent.lng")), 0, messenger).valid);
    QCOMPARE(messenger.records.size(), 1);
    QCOMPARE(messenger.records.first().kind, MessageKind::Error);
    QCOMPARE(messenger.lastText(), QStringLiteral("Error reading file. Invalid file format."));
}

void tst_LanguageFileCheck::messagesInSwedishThenBackToTheCurrentLanguage()
{
    // Language index 1 makes the check speak Swedish: the message text, the details heading and
    // the Cancel caption seen while the message is up are all Swedish.
    const QString path = write(QStringLiteral("lacking.lng"), completeFile({QStringLiteral("TAB_Report")}));
    Languages languages;
    CaptionRecordingMessenger messenger(languages);
    QVERIFY(!languages.checkLanguageFile(path, 1, messenger).valid);
    QCOMPARE(messenger.records.size(), 1);
    QVERIFY(messenger.records.first().text.startsWith(QStringLiteral("'%1' är ingen språkfil för Vornelle.").arg(path)));
    QCOMPARE(messenger.records.first().details.heading, QStringLiteral("Språkkonstanter som saknas i filen:"));
    QCOMPARE(messenger.cancelCaptions, QStringList{QStringLiteral("Avbryt")});
    QCOMPARE(messenger.records.first().details.missingList, QStringLiteral("TAB_Report"));
    // The check leaves English in use, and says so to nobody.
    QCOMPARE(languages.langText(QStringLiteral("BUTTON_Cancel")), QStringLiteral("Cancel"));
    QCOMPARE(languages.languageIndex(), 0);
}

QTEST_GUILESS_MAIN(tst_LanguageFileCheck)
#include "tst_LanguageFileCheck.moc"
