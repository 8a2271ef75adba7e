/*
 * Tests MessageForm, the modal message window, and MessageDialog, which shows that window on
 * behalf of callers. A form is built from a text, a MessageKind and a bit mask of MessageButton
 * values, with an optional check box caption and DetailsInfo. The tests drive it with keys and
 * clicks and read result(), button(), detailsShown() and clipboardText(). The MessageDialog calls
 * block while the form runs, so whenShown queues a zero-delay timer that fires inside the form's
 * modal loop and finds the form as the active modal widget.
 */
#include "core/RecordingMessenger.h"
#include "gui/dialogs/MessageDialog.h"
#include "gui/dialogs/MessageForm.h"
#include "languages/Languages.h"
#include "support/AcceleratorCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
// Runs `act` on the message form once it is shown modally.
void whenShown(const std::function<void(MessageForm &)> &act)
{
    // A zero-delay timer fires only once an event loop runs, which for a blocking call is the
    // form's own loop, so act runs while that call is still waiting.
    QTimer::singleShot(0, [act] {
        auto *form = qobject_cast<MessageForm *>(QApplication::activeModalWidget());
        // With no form there is nothing to act on, so the whole run ends here.
        if (!form)
            qFatal("no message form is shown");
        act(*form);
    });
}

QStringList captionsOf(const MessageForm &form)
{
    // Collects the captions in the order the buttons were created as children of the form, which
    // buttonsInBitOrderWithCaptionsOfTheLanguage takes as the order of the buttons.
    QStringList captions;
    for (const QPushButton *button : form.findChildren<QPushButton *>())
        captions.append(button->text());
    return captions;
}
} // namespace

class tst_MessageForm : public QObject
{
    Q_OBJECT
private slots:
    void enterAndEscape_data();
    void enterAndEscape();
    void everyButtonGivesItsResult_data();
    void everyButtonGivesItsResult();
    void closingByTheTitleBarGivesCancel();
    void acceleratorsOfTheButtonSets_data();
    void acceleratorsOfTheButtonSets();
    void buttonsInBitOrderWithCaptionsOfTheLanguage();
    void iconPerKind_data();
    void iconPerKind();
    void longTextWrapsAtHalfTheScreen();
    void doubledAmpersandsShowOnce();
    void detailsFoldOutAndBack();
    void ctrlCCopiesTitleTextAndCaptions();
    void messengerReturnsResultAndCheckBoxState();
    void messengerDetailsAddTheDetailsButton();
};

void tst_MessageForm::enterAndEscape_data()
{
    // buttons is a MessageButton mask; enter and escape are the results expected from Return and
    // Esc, and -1 means Esc must leave the form open.
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("escape");
    QTest::newRow("OK") << unsigned(MessageButton::OK) << 1 << 1;
    // With Yes and No only, Esc gives No's code, 7; once Cancel is present, Esc gives Cancel's
    // code, 2.
    QTest::newRow("Yes No") << unsigned(MessageButton::YesNo) << 6 << 7;
    QTest::newRow("OK Cancel") << unsigned(MessageButton::OKCancel) << 1 << 2;
    QTest::newRow("Yes No Cancel") << unsigned(MessageButton::YesNoCancel) << 6 << 2;
    QTest::newRow("Yes Yes-to-all No Cancel") << unsigned(MessageButton::YesYesToAllNoCancel) << 6 << 2;
    QTest::newRow("Retry Cancel") << unsigned(MessageButton::Retry | MessageButton::Cancel) << 4 << 2;
    // Return gives Retry's code, not Abort's, and with neither Cancel nor No Esc has no button to
    // map to.
    QTest::newRow("Abort Retry") << unsigned(MessageButton::Abort | MessageButton::Retry) << 4 << -1;
}

void tst_MessageForm::enterAndEscape()
{
    QFETCH(unsigned, buttons);
    QFETCH(int, enter);
    QFETCH(int, escape);
    Languages languages;
    // Each key gets a fresh form, so the Esc check does not start from a form already closed by
    // Return.
    MessageForm enterForm(languages, QStringLiteral("Question?"), MessageKind::Confirmation, buttons);
    enterForm.show();
    QTest::keyClick(&enterForm, Qt::Key_Return);
    QVERIFY(!enterForm.isVisible());
    QCOMPARE(enterForm.result(), enter);

    MessageForm escapeForm(languages, QStringLiteral("Question?"), MessageKind::Confirmation, buttons);
    escapeForm.show();
    QTest::keyClick(&escapeForm, Qt::Key_Escape);
    if (escape < 0) {
        QVERIFY(escapeForm.isVisible()); // no button to cancel with: Esc does nothing
    } else {
        QVERIFY(!escapeForm.isVisible());
        QCOMPARE(escapeForm.result(), escape);
    }
}

void tst_MessageForm::everyButtonGivesItsResult_data()
{
    QTest::addColumn<unsigned>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Yes") << unsigned(MessageButton::Yes) << 6;
    QTest::newRow("Yes to all") << unsigned(MessageButton::YesToAll) << 12;
    QTest::newRow("No") << unsigned(MessageButton::No) << 7;
    QTest::newRow("OK") << unsigned(MessageButton::OK) << 1;
    QTest::newRow("Abort") << unsigned(MessageButton::Abort) << 3;
    QTest::newRow("Retry") << unsigned(MessageButton::Retry) << 4;
    QTest::newRow("Cancel") << unsigned(MessageButton::Cancel) << 2;
}

void tst_MessageForm::everyButtonGivesItsResult()
{
    QFETCH(unsigned, button);
    QFETCH(int, result);
    Languages languages;
    // The mask 0x7F must include every button of the data rows; the QVERIFY below fails the row if
    // the looked-up button is absent.
    MessageForm form(languages, QStringLiteral("Pick one"), MessageKind::Plain, 0x7Fu);
    form.show();
    QVERIFY(form.button(button));
    // Clicking any button closes the form with that button's own code, as listed in the data rows.
    QTest::mouseClick(form.button(button), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), result);
}

void tst_MessageForm::acceleratorsOfTheButtonSets_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<unsigned>("buttons");
    for (int language : {0, 1}) {
        const char *name = language == 0 ? "English" : "Swedish";
        QTest::addRow("%s, Yes, Yes to All, No, Cancel", name) << language << unsigned(MessageButton::YesYesToAllNoCancel);
        QTest::addRow("%s, Retry, Cancel", name) << language << unsigned(MessageButton::Retry | MessageButton::Cancel);
        QTest::addRow("%s, OK, Cancel", name) << language << unsigned(MessageButton::OKCancel);
    }
}

// The button sets the program asks with, and the check box: no two share an accelerator letter.
void tst_MessageForm::acceleratorsOfTheButtonSets()
{
    QFETCH(int, language);
    QFETCH(unsigned, buttons);
    Languages languages;
    RecordingMessenger messenger;
    languages.setLanguage(language, messenger);
    // The check box uses the program's "don't show next time" caption, so its accelerator is
    // checked against the buttons as well.
    MessageForm form(languages, QStringLiteral("Pick one"), MessageKind::Plain, buttons,
                     languages.langText(QStringLiteral("TEXT_DontShowNextTime")));
    QStringList found;
    found += AcceleratorCheck::windowClashes(&form);
    // Duplicates are dropped so that each clash appears only once in the failure message.
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void tst_MessageForm::closingByTheTitleBarGivesCancel()
{
    Languages languages;
    MessageForm form(languages, QStringLiteral("Save?"), MessageKind::Confirmation, MessageButton::YesNo);
    form.show();
    // close() stands in for the title bar, and the form gives Cancel's code, 2, even though YesNo
    // has no Cancel button.
    form.close();
    QCOMPARE(form.result(), 2);
}

void tst_MessageForm::buttonsInBitOrderWithCaptionsOfTheLanguage()
{
    Languages languages;
    RecordingMessenger messenger;
    MessageForm english(languages, QStringLiteral("x"), MessageKind::Plain, MessageButton::YesYesToAllNoCancel);
    // The caption is the program name whatever the language.
    QCOMPARE(english.windowTitle(), QStringLiteral("Vornelle"));
    // Cancel has no accelerator letter in either language, while the other three do.
    QCOMPARE(captionsOf(english), (QStringList{"&Yes", "Yes to &All", "&No", "Cancel"}));
    languages.setLanguage(1, messenger);
    MessageForm swedish(languages, QStringLiteral("x"), MessageKind::Plain, MessageButton::YesYesToAllNoCancel);
    QCOMPARE(captionsOf(swedish), (QStringList{"&Ja", "Ja till &alla", "&Nej", "Avbryt"}));
    QCOMPARE(swedish.windowTitle(), QStringLiteral("Vornelle"));
    // All buttons are as wide as the widest.
    swedish.show();
    const QList<QPushButton *> buttons = swedish.findChildren<QPushButton *>();
    for (const QPushButton *button : buttons)
        QCOMPARE(button->width(), buttons.first()->width());
}

void tst_MessageForm::iconPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("icon");
    QTest::newRow("warning") << 0 << true;
    QTest::newRow("error") << 1 << true;
    QTest::newRow("information") << 2 << true;
    QTest::newRow("confirmation") << 3 << true;
    QTest::newRow("plain") << 4 << false;
}

void tst_MessageForm::iconPerKind()
{
    QFETCH(int, kind);
    QFETCH(bool, icon);
    Languages languages;
    // The kind is cast from int, so the rows depend on the enum's order, from warning as 0 to
    // plain as 4.
    MessageForm form(languages, QStringLiteral("Short"), static_cast<MessageKind>(kind), MessageButton::OK);
    form.show();
    auto *image = form.findChild<QLabel *>(QStringLiteral("Image"));
    QCOMPARE(image != nullptr, icon);
    auto *message = form.findChild<QLabel *>(QStringLiteral("Message"));
    if (icon) {
        // With an icon, the image is 32 by 32 pixels and left of the text, and the text label is
        // at least as tall as the icon.
        QVERIFY(!image->pixmap().isNull());
        QCOMPARE(image->size(), QSize(32, 32));
        QVERIFY(message->geometry().left() > image->geometry().right());
        QVERIFY(message->height() >= 32);
    }
}

void tst_MessageForm::longTextWrapsAtHalfTheScreen()
{
    Languages languages;
    // 200 copies of "word " trimmed to 999 characters, with spaces to wrap at.
    const QString text = QStringLiteral("word ").repeated(200).trimmed();
    MessageForm form(languages, text, MessageKind::Information, MessageButton::OK);
    form.show();
    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    auto *message = form.findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(message->width() <= halfScreen);
    // More than three quarters of the half screen, so the text wraps near the limit and not in a
    // narrow column.
    QVERIFY(message->width() > halfScreen * 3 / 4);
    // More than five lines high, so the text really wraps.
    QVERIFY(message->height() > 5 * message->fontMetrics().height());
    // Nothing of the text is cut off.
    QVERIFY(message->height() >= message->heightForWidth(message->width()));
}

void tst_MessageForm::doubledAmpersandsShowOnce()
{
    Languages languages;
    // The label shows && as a single &, CR LF as LF, and drops the lone & before Really instead of
    // turning it into an accelerator.
    MessageForm form(languages, QStringLiteral("Cannot open the /tmp/R&&D.vrn file.\r\n&Really?"), MessageKind::Error,
                      MessageButton::OK);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Message"))->text(),
             QStringLiteral("Cannot open the /tmp/R&D.vrn file.\nReally?"));
    // The clipboard gets the text as it was given.
    QVERIFY(form.clipboardText().contains(QStringLiteral("/tmp/R&&D.vrn file.\r\n&Really?\r\n")));
}

void tst_MessageForm::detailsFoldOutAndBack()
{
    Languages languages;
    DetailsInfo details;
    // Here found plus missing equals total, 485 + 2 = 487; the test only checks that each number
    // appears in its own label.
    details.found = 485;
    details.missing = 2;
    details.total = 487;
    details.heading = QStringLiteral("Language constants missing in the file:");
    details.missingList = QStringLiteral("MAIN_FileCaption\r\nZODIAC_Leo");
    // With DetailsInfo given, the Help bit becomes the details button.
    MessageForm form(languages, QStringLiteral("Bad"), MessageKind::Warning, MessageButton::OK | MessageButton::Help,
                      {}, details);
    form.show();
    QPushButton *detailsButton = form.button(MessageButton::Help);
    QVERIFY(detailsButton);
    QCOMPARE(detailsButton->text(), QStringLiteral("Show &Details"));
    QVERIFY(!form.detailsShown());
    // The folded form must give its content at least 313 pixels of width once the left and right
    // margins are taken off.
    const int margin = form.layout()->contentsMargins().left() + form.layout()->contentsMargins().right();
    QVERIFY(form.width() - margin >= 313);
    const QSize folded = form.size();

    QTest::mouseClick(detailsButton, Qt::LeftButton);
    QVERIFY(form.isVisible()); // the details button does not close
    QVERIFY(form.detailsShown());
    QCOMPARE(detailsButton->text(), QStringLiteral("Hide &Details"));
    // Folding out adds more than 50 pixels of height; folding back must restore exactly the folded
    // size.
    QVERIFY(form.height() > folded.height() + 50);
    // The CR LF pairs of the list show as plain line breaks.
    QCOMPARE(form.findChild<QPlainTextEdit *>(QStringLiteral("DetailInfo"))->toPlainText(),
             QStringLiteral("MAIN_FileCaption\nZODIAC_Leo"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("DetailMsg"))->text(), details.heading);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("DetailFound"))->text(),
             QStringLiteral("Constants found in the file (incl. invalid): 485"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("DetailMissing"))->text(),
             QStringLiteral("Constants missing in the file: 2"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("DetailTotal"))->text(),
             QStringLiteral("Constants used in Vornelle: 487"));
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("LineTop")));

    QTest::mouseClick(detailsButton, Qt::LeftButton);
    QVERIFY(!form.detailsShown());
    QCOMPARE(detailsButton->text(), QStringLiteral("Show &Details"));
    QCOMPARE(form.size(), folded);
}

void tst_MessageForm::ctrlCCopiesTitleTextAndCaptions()
{
    Languages languages;
    MessageForm form(languages, QStringLiteral("Do You want to save the changes?\r\nR&D.vrn"),
                      MessageKind::Confirmation, MessageButton::YesNo);
    form.show();
    // Cleared so the comparison below sees only what the key produced.
    QGuiApplication::clipboard()->clear();
    // The form sees the keys first, also when a button has the focus.
    QTest::keyClick(form.button(MessageButton::No), Qt::Key_C, Qt::ControlModifier);
    const QString dashes = QStringLiteral("---------------------------");
    QCOMPARE(dashes.size(), 27);
    // Each block ends in CR LF after a line of 27 dashes; the text keeps its own CR LF and &, and
    // the captions lose their & and are each followed by three spaces.
    const QString expected = dashes + "\r\nVornelle\r\n" + dashes + "\r\nDo You want to save the changes?\r\nR&D.vrn\r\n"
        + dashes + "\r\nYes   No   \r\n" + dashes + "\r\n";
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QVERIFY(form.isVisible());
    // Ctrl with another modifier copies nothing.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void tst_MessageForm::messengerReturnsResultAndCheckBoxState()
{
    Languages languages;
    MessageDialog dialog(languages);
    QString checkText;
    // Queued before the blocking call below: it ticks the box and leaves with Esc, which on Yes
    // and No gives No's code, 7.
    whenShown([&](MessageForm &form) {
        auto *check = form.findChild<QCheckBox *>(QStringLiteral("CheckBox"));
        checkText = check->text();
        QTest::mouseClick(check, Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    bool ticked = false;
    const int result =
        dialog.showMessageFormWithCheck(QStringLiteral("Date before the reform"), MessageKind::Warning,
                                        MessageButton::YesNo, languages.langText(QStringLiteral("TEXT_DontShowNextTime")),
                                        ticked);
    QCOMPARE(result, 7);
    // The box state comes back through the bool reference even though the form was left by Esc.
    QVERIFY(ticked);
    QCOMPARE(checkText, QStringLiteral("Don't show this message next time"));

    // Return on a Yes/No question gives Yes, so askYesNo returns true.
    whenShown([](MessageForm &form) { QTest::keyClick(&form, Qt::Key_Return); });
    QVERIFY(dialog.askYesNo(QStringLiteral("Sure?")));
    // Closing the form gives 2, the same code as the Cancel button.
    whenShown([](MessageForm &form) { form.close(); });
    QCOMPARE(dialog.showMessageForm(QStringLiteral("Sure?"), MessageKind::Confirmation, MessageButton::YesNoCancel), 2);
}

void tst_MessageForm::messengerDetailsAddTheDetailsButton()
{
    Languages languages;
    MessageDialog dialog(languages);
    bool hadDetailsButton = false;
    whenShown([&](MessageForm &form) {
        hadDetailsButton = form.button(MessageButton::Help) != nullptr;
        // toggleDetails runs with empty DetailsInfo before Return, and the call still returns OK's
        // code, 1.
        form.toggleDetails();
        QTest::keyClick(&form, Qt::Key_Return);
    });
    // Only OK is asked for, yet the form gets the Help button as its details button, as
    // hadDetailsButton shows.
    QCOMPARE(dialog.showMessageFormWithDetails(QStringLiteral("Bad file"), MessageKind::Warning, MessageButton::OK, {}),
             1);
    QVERIFY(hadDetailsButton);
}

QTEST_MAIN(tst_MessageForm)
#include "tst_MessageForm.moc"
