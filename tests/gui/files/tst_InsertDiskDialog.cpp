/*
 * Tests the dialog that waits for a medium in a drive: its texts, how it polls, how Cancel stops
 * it, and which picture each media kind gets. FakeDrives overrides probeDriveState to return a
 * state the test sets and to count the calls. The test therefore calls checkDrive itself instead
 * of waiting for the one-second timer.
 */
#include "gui/files/InsertDiskPrompt.h"
#include "gui/files/InsertDiskDialog.h"
#include "languages/Languages.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// A drive whose medium the test puts in.
class FakeDrives : public Drives
{
public:
    // Starts with no medium. Setting it to Ready makes the next checkDrive close the dialog.
    int state = DriveStateValue::NoMedium;
    // Mutable because probeDriveState is const. It counts every probe.
    mutable int probes = 0;

protected:
    // Ignores the drive path and reports the state the test set.
    int probeDriveState(const QString &) const override
    {
        ++probes;
        return state;
    }
};
} // namespace

class tst_InsertDiskDialog : public QObject
{
    Q_OBJECT
    Languages m_languages;

private slots:
    void texts()
    {
        FakeDrives drives;
        InsertDiskDialog dialog(QStringLiteral("/media/stick"), drives, m_languages);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert disk"));
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("Please insert a disk into drive /media/stick.")));
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        // Cancel is the only button.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("Cancel"));
    }

    void closesWhenAMediumArrives()
    {
        FakeDrives drives;
        InsertDiskDialog dialog(QStringLiteral("/media/stick"), drives, m_languages);
        dialog.show();
        // The watch is a one-second timer; the test ticks it itself.
        const QTimer *watch = dialog.findChild<QTimer *>();
        QVERIFY(watch && watch->isActive());
        QCOMPARE(watch->interval(), 1000);
        // The count is taken after show, so the comparison below counts only the manual check.
        const int probes = drives.probes;
        dialog.checkDrive();
        QVERIFY(dialog.isVisible()); // looked, nothing there yet
        QCOMPARE(drives.probes, probes + 1);
        drives.state = DriveStateValue::Ready;
        // A ready medium accepts the dialog and stops the timer.
        dialog.checkDrive();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!watch->isActive());
    }

    void cancelStopsWatching()
    {
        FakeDrives drives;
        InsertDiskDialog dialog(QStringLiteral("/media/stick"), drives, m_languages);
        dialog.show();
        // The first and only push button is Cancel.
        QTest::mouseClick(dialog.findChildren<QPushButton *>().first(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The timer still exists after rejection but is stopped.
        const QTimer *watch = dialog.findChild<QTimer *>();
        QVERIFY(watch);
        QVERIFY(!watch->isActive());
    }

    void everyMediaKindHasItsPicture_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("resource");
        // Each kind number maps to a picture. 11 and 14 share the 5.25 inch picture, and 0 and 8
        // fall back to the unknown picture.
        QTest::newRow("removable") << 2 << ":/insertdisk/removable.svg";
        QTest::newRow("hard disk") << 3 << ":/insertdisk/harddrive.svg";
        QTest::newRow("network") << 4 << ":/insertdisk/network.svg";
        QTest::newRow("CD-ROM") << 5 << ":/insertdisk/cdrom.svg";
        QTest::newRow("RAM disk") << 6 << ":/insertdisk/ram.svg";
        QTest::newRow("DVD") << 7 << ":/insertdisk/dvd.svg";
        QTest::newRow("3.5 inch") << 9 << ":/insertdisk/floppy3.svg";
        QTest::newRow("5.25 inch") << 11 << ":/insertdisk/floppy5.svg";
        QTest::newRow("5.25 inch, high density") << 14 << ":/insertdisk/floppy5.svg";
        QTest::newRow("unknown") << 0 << ":/insertdisk/unknown.svg";
        QTest::newRow("other") << 8 << ":/insertdisk/unknown.svg";
    }

    void everyMediaKindHasItsPicture()
    {
        QFETCH(int, kind);
        QFETCH(QString, resource);
        QCOMPARE(InsertDiskDialog::iconResourceOf(kind), resource);
        // Also checks that the resource is compiled in and renders at 32 by 32.
        QVERIFY(!QIcon(resource).pixmap(32, 32).isNull());
    }
};

QTEST_MAIN(tst_InsertDiskDialog)
#include "tst_InsertDiskDialog.moc"
