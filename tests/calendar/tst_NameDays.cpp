/*
 * Checks how the names of the day are read from an INI file. The key is the day as MMdd in the
 * [Names] section, and the value comes back with one leading space. A missing day, a missing or
 * unreadable file, or the option turned off gives an empty string. A small file written once into
 * a temporary folder serves the data-driven rows. Other slots check which file is chosen by
 * default and that the shipped Swedish file covers every day.
 */
#include "calendar/NameDays.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Built at compile time from the source folder, so the tests read the file as shipped.
const QString ShippedFile = QStringLiteral(VORNELLE_SOURCE_DIR "/resources/names/NamesSv.ini");
}

class tst_NameDays : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_file;

private slots:
    void initTestCase()
    {
        m_file = m_dir.filePath(QStringLiteral("Names.ini"));
        // The [Other] section holds the same key with another name. A result of " Wrong" would
        // show that the wrong section was read.
        QVERIFY(TestSupport::writeFile(m_file, QByteArray("; test names\n[Other]\n0101=Wrong\n[Names]\n"
                                                          "0101=Svea\n0229=Leap\n0301=Albin, Elvira\n")));
    }

    void todaysNames_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one name") << QDate(2026, 1, 1) << true << " Svea";
        QTest::newRow("two names unchanged") << QDate(2026, 3, 1) << true << " Albin, Elvira";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << true << " Leap";
        // 28 Feb has no key in the test file.
        QTest::newRow("day without key") << QDate(2026, 2, 28) << true << "";
        // With the option off nothing is returned, even though the day has a name.
        QTest::newRow("option off") << QDate(2026, 1, 1) << false << "";
    }
    void todaysNames()
    {
        QFETCH(QDate, today);
        QFETCH(bool, show);
        QFETCH(QString, expected);
        QCOMPARE(NameDays::todaysNames(Clock(today), show, m_file), expected);
    }

    void missingOrUnreadableFileGivesNothing()
    {
        const Clock clock(QDate(2026, 1, 1));
        // A deleted file, an empty path and a folder all give an empty string.
        QCOMPARE(NameDays::todaysNames(clock, true, m_dir.filePath(QStringLiteral("deleted.ini"))), QString());
        QCOMPARE(NameDays::todaysNames(clock, true, QString()), QString());
        QCOMPARE(NameDays::todaysNames(clock, true, m_dir.path()), QString());
    }

    void defaultFilePrefersSwedish()
    {
        QTemporaryDir folder;
        // An empty folder yields no file. Names.ini is taken once it is present, and NamesSv.ini
        // is preferred once both exist.
        QCOMPARE(NameDays::defaultNameDayFile(folder.path()), QString());
        QVERIFY(TestSupport::writeFile(folder.filePath(QStringLiteral("Names.ini")), "[Names]\n"));
        QCOMPARE(NameDays::defaultNameDayFile(folder.path()), folder.filePath(QStringLiteral("Names.ini")));
        QVERIFY(TestSupport::writeFile(folder.filePath(QStringLiteral("NamesSv.ini")), "[Names]\n"));
        QCOMPARE(NameDays::defaultNameDayFile(folder.path()), folder.filePath(QStringLiteral("NamesSv.ini")));
    }

    // The shipped Swedish file has a text for every day of a leap year, and nothing else.
    void shippedFileCoversEveryDay()
    {
        IniFile file;
        QVERIFY(file.load(ShippedFile));
        QCOMPARE(file.sectionNames(), QStringList{QStringLiteral("Names")});
        // 366 keys, with none empty for the days of 2024, means each day of a leap year has its
        // own key and there are no other keys.
        QCOMPARE(file.keyNames(QStringLiteral("Names")).size(), 366);
        for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1))
            QVERIFY2(!file.readString(QStringLiteral("Names"), day.toString(QStringLiteral("MMdd"))).isEmpty(),
                     qPrintable(day.toString(Qt::ISODate)));
    }

    void shippedFileWellKnownDays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Knut") << QDate(2026, 1, 13) << " Knut";
        QTest::newRow("Erik") << QDate(2026, 5, 18) << " Erik";
        QTest::newRow("Olof") << QDate(2026, 7, 29) << " Olof";
        QTest::newRow("Lucia") << QDate(2026, 12, 13) << " Lucia";
        // The expected text is built with fromUtf8, so the Swedish letters compare correctly.
        QTest::newRow("Åsa") << QDate(2026, 9, 12) << QString::fromUtf8(" Åsa, Åslög");
    }
    void shippedFileWellKnownDays()
    {
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        QCOMPARE(NameDays::todaysNames(Clock(today), true, ShippedFile), expected);
    }
};

QTEST_GUILESS_MAIN(tst_NameDays)
#include "tst_NameDays.moc"
