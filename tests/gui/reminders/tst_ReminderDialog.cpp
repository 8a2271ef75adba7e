/*
 * Tests ReminderDialog against real bookkeeping stored in a registry file in a temporary folder,
 * with the clock fixed at 10 June 2026. Hits are built as day offsets from that date in one list
 * file. Each test opens a dialog, drives it by mouse, keys or selection, and checks the rows,
 * labels, buttons, and which people the bookkeeping records as already shown. A dialog closed
 * through its buttons or Escape deletes itself, so those tests flush deferred deletes and watch a
 * QPointer; the others delete the dialog themselves.
 */
#include "core/Clock.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "gui/listview/SortableListView.h"
#include "gui/pictures/MainPictures.h"
#include "gui/reminders/ReminderDialog.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderHit.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/AcceleratorCheck.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Offsets count from this day, so 1 means 11 June 2026 and -3 means 7 June.
const QDate Today(2026, 6, 10);
const QString FileA = QStringLiteral("/lists/a.vrn");

// The occurrence is Today plus offset, and every hit belongs to FileA.
ReminderHit hit(int offset, const QString &name, const QDate &birthdate, const QString &email = QString())
{
    return {DateValues::fromDate(Today.addDays(offset)), name, DateValues::fromDate(birthdate), email, FileA};
}

// The key under which the bookkeeping stores a shown person.
QString key(const QString &name, const QDate &birthdate)
{
    return nameDateOf(name, DateValues::fromDate(birthdate));
}

// Compares against the 32 × 32 picture at the label's pixel ratio, converted to the label's image
// format so that equal pixels compare equal. A label without a pixmap never matches.
bool samePicture(const QLabel *label, const QString &name)
{
    const QImage shown = label->pixmap().toImage();
    const QImage expected =
        MainPictures::picture(name).pixmap(QSize(32, 32), label->devicePixelRatioF()).toImage().convertToFormat(shown.format());
    return !shown.isNull() && shown == expected;
}
} // namespace

class tst_ReminderDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Clock m_clock{Today};
    Languages m_languages;
    RecordingMessenger m_messenger;
    FormatSettings m_format;
    // These are held by pointer so that init can build fresh objects for every test. The
    // bookkeeping refers to the store and settings, so it is made after them.
    std::unique_ptr<RegistryStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ReminderBookkeeping> m_bookkeeping;

    // The dialog gets no parent, so it must be deleted by the test or by itself when it closes.
    ReminderDialog *open(const ReminderHits &hits, bool manual)
    {
        auto *dialog = new ReminderDialog({m_languages, m_format, m_clock, *m_bookkeeping}, hits, manual);
        dialog->show();
        return dialog;
    }
    static QStringList names(ReminderDialog *dialog)
    {
        QStringList result;
        // Rows are read in the model's order, which is the order the dialog sorted them into.
        for (int row = 0; row < dialog->list()->items()->count(); ++row)
            result.append(dialog->list()->items()->text(row, ReminderDialog::NameColumn));
        return result;
    }
    static QPushButton *button(ReminderDialog *dialog, const char *name)
    {
        return dialog->findChild<QPushButton *>(QLatin1StringView(name));
    }
    // Delivers the queued deferred deletions now, so a dialog that closed itself is gone before
    // its QPointer is checked.
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        // Each test starts with a newly built store, settings and bookkeeping, with FileA as the
        // only reminder file.
        m_store = std::make_unique<RegistryStore>(m_dir.filePath(QStringLiteral("Vornelle.reg")), m_clock);
        m_settings = std::make_unique<Settings>(QString());
        m_bookkeeping = std::make_unique<ReminderBookkeeping>(*m_store, *m_settings, m_clock, m_languages, m_messenger);
        m_bookkeeping->setReminderFiles({FileA});
    }

    // No two controls or pop-up items shown together share an accelerator letter, in either
    // language, in the automatic and the user's own form.
    void accelerators_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("manual");
        // 0 is English and 1 is Swedish, as the row names show.
        QTest::newRow("English") << 0 << false;
        QTest::newRow("English, by hand") << 0 << true;
        QTest::newRow("Swedish") << 1 << false;
        QTest::newRow("Swedish, by hand") << 1 << true;
    }
    void accelerators()
    {
        QFETCH(int, language);
        QFETCH(bool, manual);
        m_languages.setLanguage(language, m_messenger);
        QPointer<ReminderDialog> dialog = open({hit(1, "Bo", QDate(1980, 6, 11))}, manual);
        QStringList found;
        found += AcceleratorCheck::windowClashes(dialog);
        for (const QMenu *menu : dialog->findChildren<QMenu *>())
            found += AcceleratorCheck::clashes(AcceleratorCheck::menuCaptions(menu));
        found.removeDuplicates();
        // The dialog is deleted and the language reset before the check, so a failure leaves
        // neither behind for later tests.
        delete dialog;
        m_languages.setLanguage(0, m_messenger);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void rowsOrderAndSelection()
    {
        QPointer<ReminderDialog> dialog = open(
            {hit(5, "Cid", QDate(2000, 6, 15)), hit(-3, "Ann", QDate(1990, 6, 7)), hit(1, "Bo", QDate(1980, 6, 11))},
            false);
        // Rows are sorted by days due (-3, 1, 5), whatever order the hits came in.
        QCOMPARE(names(dialog), (QStringList{"Ann", "Bo", "Cid"}));
        SortableListModel *items = dialog->list()->items();
        QCOMPARE(items->text(0, ReminderDialog::DueColumn), QStringLiteral("-3 days"));
        QCOMPARE(items->text(1, ReminderDialog::DueColumn), QStringLiteral("1 day"));
        QCOMPARE(items->text(2, ReminderDialog::DueColumn), QStringLiteral("5 days"));
        // The first coming birthday, Bo in 1 day, is selected rather than the passed one at the
        // top. His label gives the age he turns: 2026 − 1980 = 46.
        QCOMPARE(dialog->selectedRow(), 1);
        QVERIFY(button(dialog, "pbDismiss")->isEnabled());
        QCOMPARE(dialog->findChild<QLabel *>("lblName")->text(), QStringLiteral("Bo, 46 years"));
        QVERIFY(samePicture(dialog->findChild<QLabel *>("imgReminder"), "CAKE"));
        // Restore shows only in a manual scan.
        QVERIFY(!button(dialog, "pbRestore")->isVisible());
        for (int row = 0; row < items->count(); ++row)
            QCOMPARE(items->image(row), 1);
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!dialog->parentWidget());
        delete dialog;
    }

    // A screen reader finds the list by its name and reads the four columns the window shows,
    // each under its header; the texts the rows keep for the window are not read out.
    void screenReadersReadTheShownColumns()
    {
        QPointer<ReminderDialog> dialog =
            open({hit(1, "Bo", QDate(1980, 6, 11), QStringLiteral("bo@example.se"))}, false);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(dialog->list());
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Reminder"));
        QAccessibleTableInterface *table = list->tableInterface();
        QVERIFY(table);
        // The e-mail is not one of the four columns, and the document is read as its file name:
        // a.vrn from /lists/a.vrn.
        QCOMPARE(table->columnCount(), 4);
        QStringList headers;
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            headers << table->columnDescription(column);
            cells << table->cellAt(0, column)->text(QAccessible::Name);
        }
        QCOMPARE(headers, (QStringList{"Name", "Age", "Due in", "Document"}));
        QCOMPARE(cells, (QStringList{"Bo", "46 years", "1 day", "a.vrn"}));
        delete dialog;
    }

    void allPassedSelectsTheFirst()
    {
        QPointer<ReminderDialog> dialog =
            open({hit(-1, "Bo", QDate(1980, 6, 9)), hit(-2, "Ann", QDate(1990, 6, 8))}, false);
        // With every birthday passed, the first row, Ann at -2 days, is selected, and the REMINDER
        // picture replaces CAKE.
        QCOMPARE(dialog->selectedRow(), 0);
        QCOMPARE(names(dialog).first(), QStringLiteral("Ann"));
        QVERIFY(samePicture(dialog->findChild<QLabel *>("imgReminder"), "REMINDER"));
        delete dialog;
    }

    void dismissTheOnlyRowCloses()
    {
        QPointer<ReminderDialog> dialog = open({hit(2, "Ann", QDate(1990, 6, 12))}, false);
        QTest::mouseClick(button(dialog, "pbDismiss"), Qt::LeftButton);
        processDeletes();
        QVERIFY(dialog.isNull());
        // Dismissing records the person as shown in FileA.
        QVERIFY(m_bookkeeping->isAlreadyShownPerson(FileA, key("Ann", QDate(1990, 6, 12))));
    }

    void dismissTheLastRowSelectsTheNewLast()
    {
        QPointer<ReminderDialog> dialog = open(
            {hit(1, "Ann", QDate(1990, 6, 11)), hit(2, "Bo", QDate(1990, 6, 12)), hit(3, "Cid", QDate(1990, 6, 13))},
            false);
        // Selects Cid, the last row.
        dialog->list()->selectionModel()->setCurrentIndex(dialog->list()->items()->index(2, 0),
                                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Enter presses the default button.
        QTest::keyClick(dialog->list(), Qt::Key_Return);
        // Cid is removed and recorded, and the selection moves to the new last row, Bo, aged 2026
        // − 1990 = 36. Bo stays unrecorded.
        QCOMPARE(names(dialog), (QStringList{"Ann", "Bo"}));
        QCOMPARE(dialog->selectedRow(), 1);
        QCOMPARE(dialog->findChild<QLabel *>("lblName")->text(), QStringLiteral("Bo, 36 years"));
        QVERIFY(m_bookkeeping->isAlreadyShownPerson(FileA, key("Cid", QDate(1990, 6, 13))));
        QVERIFY(!m_bookkeeping->isAlreadyShownPerson(FileA, key("Bo", QDate(1990, 6, 12))));
        delete dialog;
    }

    void escapeSnoozesAndRecordsNothing_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Escape") << true;
        QTest::newRow("Snooze") << false;
    }

    void escapeSnoozesAndRecordsNothing()
    {
        QFETCH(bool, byKey);
        QPointer<ReminderDialog> dialog =
            open({hit(1, "Ann", QDate(1990, 6, 11)), hit(2, "Bo", QDate(1990, 6, 12))}, false);
        if (byKey)
            QTest::keyClick(dialog->list(), Qt::Key_Escape);
        else
            QTest::mouseClick(button(dialog, "pbSnooze"), Qt::LeftButton);
        // Escape and Snooze both close the dialog without recording anyone.
        processDeletes();
        QVERIFY(dialog.isNull());
        QVERIFY(m_bookkeeping->listShownPersons(FileA).isEmpty());
    }

    void dismissAllRecordsEveryone()
    {
        QPointer<ReminderDialog> dialog =
            open({hit(1, "Ann", QDate(1990, 6, 11)), hit(2, "Bo", QDate(1990, 6, 12))}, false);
        QTest::mouseClick(button(dialog, "pbDismissAll"), Qt::LeftButton);
        processDeletes();
        QVERIFY(dialog.isNull());
        // Both people are recorded in one go.
        QCOMPARE(m_bookkeeping->listShownPersons(FileA).size(), 2);
    }

    void restoreInManualScans()
    {
        // Bo is recorded as shown before the dialog opens.
        m_bookkeeping->changeShownPerson(FileA, key("Bo", QDate(1990, 6, 12)), true);
        QPointer<ReminderDialog> dialog =
            open({hit(1, "Ann", QDate(1990, 6, 11)), hit(2, "Bo", QDate(1990, 6, 12))}, true);
        QPushButton *restore = button(dialog, "pbRestore");
        QVERIFY(restore->isVisible());
        SortableListModel *items = dialog->list()->items();
        QCOMPARE(items->image(0), 1);
        // In a manual scan the recorded person still appears, with image 0.
        QCOMPARE(items->image(1), 0);
        QCOMPARE(dialog->selectedRow(), 0);
        // Ann, selected at first, is not recorded, so there is nothing to restore.
        QVERIFY(!restore->isEnabled());
        dialog->list()->selectionModel()->setCurrentIndex(items->index(1, 0), QItemSelectionModel::ClearAndSelect
                                                                                  | QItemSelectionModel::Rows);
        QVERIFY(restore->isEnabled());
        QTest::mouseClick(restore, Qt::LeftButton);
        // Restoring removes Bo's record, sets his image back to 1 and disables the button again;
        // the row itself stays.
        QVERIFY(!m_bookkeeping->isAlreadyShownPerson(FileA, key("Bo", QDate(1990, 6, 12))));
        QCOMPARE(items->image(1), 1);
        QVERIFY(!restore->isEnabled());
        QCOMPARE(items->count(), 2);
        delete dialog;
    }

    void twentyNinthOfFebruaryInACommonYear()
    {
        // 2027 has no 29 February. The hit falls on the 28th, three days after 25 February, and
        // the age counted is 2027 − 2000 = 27.
        Clock clock(QDate(2027, 2, 25));
        auto *dialog = new ReminderDialog(
            {m_languages, m_format, clock, *m_bookkeeping},
            {ReminderHit{DateValues::fromDate(QDate(2027, 2, 28)), "Dag", DateValues::fromDate(QDate(2000, 2, 29)),
                         QString(), FileA}},
            false);
        QCOMPARE(dialog->list()->items()->text(0, ReminderDialog::AgeColumn), QStringLiteral("27 years"));
        QCOMPARE(dialog->list()->items()->text(0, ReminderDialog::DueColumn), QStringLiteral("3 days"));
        delete dialog;
    }

    // A birthday without a year: its day and due days as any other, no age in the row or the
    // name line.
    void withoutAYear_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("occurrence");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QString>("due");
        QTest::newRow("coming") << Today << Today.addDays(2) << QDate(1604, 6, 12) << "2 days";
        QTest::newRow("29 February in a common year") << QDate(2027, 2, 25) << QDate(2027, 2, 28) << QDate(1604, 2, 29)
                                                       << "3 days";
    }
    void withoutAYear()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, occurrence);
        QFETCH(QDate, birthdate);
        Clock clock(today);
        auto *dialog = new ReminderDialog(
            {m_languages, m_format, clock, *m_bookkeeping},
            {ReminderHit{DateValues::fromDate(occurrence), "Eva", DateValues::fromDate(birthdate), QString(), FileA}},
            false);
        QCOMPARE(dialog->list()->items()->text(0, ReminderDialog::AgeColumn), QString());
        // QTEST compares against the row's "due" column.
        QTEST(dialog->list()->items()->text(0, ReminderDialog::DueColumn), "due");
        QCOMPARE(dialog->selectedRow(), 0);
        QCOMPARE(dialog->findChild<QLabel *>("lblName")->text(), QStringLiteral("Eva"));
        delete dialog;
    }

    void propertiesOnlyWithAHandler()
    {
        QPointer<ReminderDialog> dialog =
            open({hit(1, "Ann", QDate(1990, 6, 11), "ann@example.se"), hit(2, "Bo", QDate(1990, 6, 12))}, false);
        // Without a handler the list offers no context menu; setting one switches it to a custom
        // menu.
        QCOMPARE(dialog->list()->contextMenuPolicy(), Qt::NoContextMenu);
        QList<Person> opened;
        dialog->setPropertiesHandler([&opened](const Person &person) { opened.append(person); });
        QCOMPARE(dialog->list()->contextMenuPolicy(), Qt::CustomContextMenu);
        const QRect cell = dialog->list()->visualRect(dialog->list()->items()->index(0, 0));
        // A double click is a press and release followed by the double-click event.
        QTest::mouseClick(dialog->list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // The double click on the first row, Ann, must open her exactly once, as a Person with her
        // name, e-mail and birth date.
        QTest::mouseDClick(dialog->list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first(), Person("Ann", "ann@example.se", DateValues::fromDate(QDate(1990, 6, 11))));
        delete dialog;
    }
};

QTEST_MAIN(tst_ReminderDialog)
#include "tst_ReminderDialog.moc"
