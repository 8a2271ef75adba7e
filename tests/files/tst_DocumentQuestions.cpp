/*
 * Checks DocumentQuestions' two prompts against a RecordingMessenger, which hands out queued
 * answers and keeps a record of each message shown. askSaveChanges decides whether a document may
 * be closed: it asks only when asking is on and the document is modified, and it calls the given
 * save function on Yes. openFirstDroppedFile decides whether to open the first of several dropped
 * files. The tests check both the returned decision and the kind, buttons and text of the single
 * message, if there is one.
 */
#include "core/RecordingMessenger.h"
#include "files/DocumentQuestions.h"
#include "languages/Languages.h"

#include <QTest>

class tst_DocumentQuestions : public QObject
{
    Q_OBJECT
    Languages m_languages;

private slots:
    // Yes saves (and agrees when the save left nothing modified), No drops, Cancel keeps.
    void askSaveChanges_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("result");
        // An unmodified document needs no question and may be closed whether or not asking is on.
        QTest::newRow("unmodified") << true << false << 0 << false << false << false << true;
        QTest::newRow("not asking, unmodified") << false << false << 0 << false << false << false << true;
        // With asking off, a modified document is neither saved nor allowed to close.
        QTest::newRow("not asking, modified") << false << true << 0 << false << false << false << false;
        QTest::newRow("yes, saved") << true << true << int(MessageResult::Yes) << true << true << true << true;
        QTest::newRow("yes, save failed") << true << true << int(MessageResult::Yes) << false << true << true << false;
        QTest::newRow("no") << true << true << int(MessageResult::No) << false << true << false << true;
        QTest::newRow("cancel") << true << true << int(MessageResult::Cancel) << false << true << false << false;
    }

    void askSaveChanges()
    {
        QFETCH(bool, ask);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, saveSucceeds);
        RecordingMessenger messenger;
        // An answer is queued in every row, including rows where no question is expected; there it
        // is left unused.
        messenger.answers.enqueue(answer);
        bool saved = false;
        const bool result = DocumentQuestions::askSaveChanges(ask, modified, QStringLiteral("/l/Tom & Ann.vrn"),
                                                              m_languages, messenger, [&]() {
                                                                  saved = true;
                                                                  return !saveSucceeds;
                                                              });
        QTEST(result, "result");
        QTEST(saved, "saved");
        QTEST(!messenger.records.isEmpty(), "asked");
        if (messenger.records.isEmpty())
            return;
        QCOMPARE(messenger.records.size(), 1);
        QCOMPARE(messenger.records[0].kind, MessageKind::Warning);
        QCOMPARE(messenger.records[0].buttons, unsigned(MessageButton::YesNoCancel));
        // The ampersand in the path is doubled in the text, and the lines are separated by CR LF.
        QCOMPARE(messenger.records[0].text, QStringLiteral("The contents of the /l/Tom && Ann.vrn file have changed.\r\n\r\n"
                                                           "Do you want to save the changes?"));
    }

    void untitledListIsNamedSo()
    {
        RecordingMessenger messenger;
        messenger.answers.enqueue(MessageResult::Cancel);
        // The save function is never called on Cancel, so its return value plays no part here.
        QVERIFY(!DocumentQuestions::askSaveChanges(true, true, QString(), m_languages, messenger, []() { return true; }));
        // An empty path makes the text name the list Untitled.
        QVERIFY(messenger.lastText().startsWith(QStringLiteral("The contents of the Untitled file have changed.")));
    }

    void droppedFiles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("open");
        // No file opens nothing, one file opens without a question, and more than one file brings
        // a Yes and No question whose answer decides.
        QTest::newRow("none") << 0 << 0 << false << false;
        QTest::newRow("one") << 1 << 0 << false << true;
        QTest::newRow("two, yes") << 2 << int(MessageResult::Yes) << true << true;
        QTest::newRow("three, no") << 3 << int(MessageResult::No) << true << false;
    }

    void droppedFiles()
    {
        QFETCH(int, count);
        QFETCH(int, answer);
        RecordingMessenger messenger;
        messenger.answers.enqueue(answer);
        QTEST(DocumentQuestions::openFirstDroppedFile(count, m_languages, messenger), "open");
        QTEST(!messenger.records.isEmpty(), "asked");
        if (!messenger.records.isEmpty()) {
            QCOMPARE(messenger.records[0].buttons, unsigned(MessageButton::YesNo));
            QVERIFY(messenger.lastText().startsWith(QStringLiteral("Vornelle can only handle one file at a time.")));
        }
    }
};

QTEST_GUILESS_MAIN(tst_DocumentQuestions)
#include "tst_DocumentQuestions.moc"
