/*
 * Tests the dialog that asks whether to replace a listed person's birth date with the date of an
 * added person whose name differs only in case. Each test builds its own RegionalSettings from the
 * shared m_languages. The accelerator test switches language and switches back to 0 at the end, so
 * the later tests can compare against the English texts. Clicks and keys are checked to close the
 * dialog with a ReplaceAnswer and a QDialog result.
 */
#include "core/DateValue.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "gui/dialogs/ReplaceDialog.h"
#include "languages/Languages.h"
#include "support/AcceleratorCheck.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Registers ReplaceAnswer with the meta-type system so QTest data columns can hold it and QTEST
// can compare it.
Q_DECLARE_METATYPE(ReplaceAnswer)

namespace {
// Only the short date pattern varies. The long date, the times and the decimal separator are
// fixed, so any date text in the dialog depends on the given pattern alone.
RegionalSettings::LocaleFormats formatsOf(const QString &shortDate)
{
    RegionalSettings::LocaleFormats formats;
    formats.shortDateFormat = shortDate;
    formats.longDateFormat = QStringLiteral("dddd d MMMM yyyy");
    formats.shortTimeFormat = QStringLiteral("HH:mm");
    formats.longTimeFormat = QStringLiteral("HH:mm:ss");
    formats.decimalSeparator = QStringLiteral(".");
    return formats;
}
} // namespace

class tst_ReplaceDialog : public QObject
{
    Q_OBJECT
    Languages m_languages;
    // The listed person has an email and the added one has none, so the "new" label shows only a
    // date. The ampersand in the name checks that a label shows it literally and does not turn it
    // into an accelerator.
    const Person m_listed{QStringLiteral("Anna & Co"), QStringLiteral("anna@example.org"), DateValues::encode(1980, 3, 7)};
    const Person m_added{QStringLiteral("ANNA & CO"), QString(), DateValues::encode(1981, 11, 23)};

private slots:
    // No two buttons share an accelerator letter, in either language.
    void accelerators_data()
    {
        TestSupport::addLanguageRows();
    }
    void accelerators()
    {
        QFETCH(int, language);
        RecordingMessenger messenger;
        m_languages.setLanguage(language, messenger);
        RegionalSettings regional(m_languages);
        // A fixed ISO short date keeps the dialog's date texts independent of the machine's
        // locale.
        regional.normaliseRegionalSettings(formatsOf(QStringLiteral("yyyy-MM-dd")));
        QStringList found;
        {
            // The dialog lives in an inner block so it is destroyed before the language is
            // switched back below.
            ReplaceDialog dialog(m_languages, regional, m_listed, m_added);
            found += AcceleratorCheck::windowClashes(&dialog);
        }
        // Restores language 0 on the shared m_languages so tests that run afterwards see the texts
        // they expect.
        m_languages.setLanguage(0, messenger);
        // One clash can be reported more than once, so duplicates are dropped before the list is
        // printed.
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void showsBothPersons()
    {
        RegionalSettings regional(m_languages);
        regional.normaliseRegionalSettings(formatsOf(QStringLiteral("yyyy-MM-dd")));
        ReplaceDialog dialog(m_languages, regional, m_listed, m_added);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Confirm Birth Date Replace"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblName"))->text(), QStringLiteral("Anna & Co"));
        // The existing side joins the formatted date and the email with a newline, giving
        // 1980-03-07 on the first line and the email on the second.
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblExisting"))->text(),
                 QStringLiteral("1980-03-07\nanna@example.org"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblNew"))->text(), QStringLiteral("1981-11-23"));
        // Yes is the default button, which is why Enter in the keys test gives Replace.
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pbYes"))->isDefault());
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pbYesToAll"))->text(), QStringLiteral("Yes to &All"));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ReplaceAnswer>("answer");
        QTest::addColumn<int>("result");
        // Every button but Cancel accepts the dialog. No also accepts, with Keep as its answer, so
        // a caller must read answer() to tell Yes from No.
        QTest::newRow("yes") << "pbYes" << ReplaceAnswer::Replace << int(QDialog::Accepted);
        QTest::newRow("yes to all") << "pbYesToAll" << ReplaceAnswer::ReplaceAll << int(QDialog::Accepted);
        QTest::newRow("no") << "pbNo" << ReplaceAnswer::Keep << int(QDialog::Accepted);
        QTest::newRow("cancel") << "pbCancel" << ReplaceAnswer::Cancel << int(QDialog::Rejected);
    }
    void answers()
    {
        QFETCH(QString, button);
        // Regional settings are left as constructed, since only the answer and the result are
        // compared.
        RegionalSettings regional(m_languages);
        ReplaceDialog dialog(m_languages, regional, m_listed, m_added);
        dialog.show();
        dialog.findChild<QPushButton *>(button)->click();
        QTEST(dialog.answer(), "answer");
        QTEST(dialog.result(), "result");
        QVERIFY(!dialog.isVisible());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<ReplaceAnswer>("answer");
        QTest::newRow("Enter replaces") << int(Qt::Key_Return) << ReplaceAnswer::Replace;
        QTest::newRow("Esc stops") << int(Qt::Key_Escape) << ReplaceAnswer::Cancel;
    }
    void keys()
    {
        QFETCH(int, key);
        RegionalSettings regional(m_languages);
        ReplaceDialog dialog(m_languages, regional, m_listed, m_added);
        dialog.show();
        // Waits until the window is exposed so the key press reaches a shown dialog.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key(key));
        QTEST(dialog.answer(), "answer");
        QVERIFY(!dialog.isVisible());
    }

    // Uses its own Languages, so switching to language 1 leaves m_languages as the other tests
    // expect.
    void swedish()
    {
        Languages languages;
        RecordingMessenger messenger;
        languages.setLanguage(1, messenger);
        RegionalSettings regional(languages);
        ReplaceDialog dialog(languages, regional, m_listed, m_added);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Bekräfta ersättning av födelsedatum"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pbNo"))->text(), QStringLiteral("&Nej"));
    }
};

QTEST_MAIN(tst_ReplaceDialog)
#include "tst_ReplaceDialog.moc"
