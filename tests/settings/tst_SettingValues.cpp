/*
 * Data-driven checks that run over every entry of SettingDeclarations and test SettingValues and
 * Settings against it. Each setting starts at its default, and an out-of-range number read from a
 * hive file comes out as its range says. A single value written alone reads back unchanged, and
 * the change signal fires only for real changes. Each test writes or reads a hive file in one
 * temporary folder through a RegistryStore driven by a fixed Clock, and Settings reads from or
 * writes to that store. init deletes the hive before every test, so no test sees another's file.
 */
#include "SettingsTestSupport.h"
#include "core/Clock.h"
#include "settings/RegistryStore.h"
#include "settings/SettingValues.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace SettingsTestSupport;

// Registering the variant type lets changeIsAnnouncedOnce use SettingVariant as a data column and
// fetch it with QFETCH.
Q_DECLARE_METATYPE(SettingVariant)

namespace {
// A value of the setting's type other than its default, inside its range.
SettingVariant otherValue(const SettingDeclaration &declaration)
{
    // The branch is chosen by the alternative held in defaultValue, so a boolean default gets a
    // boolean back and a number default gets a number.
    return std::visit(
        [&](auto declared) -> SettingVariant {
            using Declared = decltype(declared);
            if constexpr (std::is_same_v<Declared, bool>) {
                return !declared;
            } else if constexpr (std::is_same_v<Declared, qint32>) {
                // Without a range any shifted number differs from the default; for example, a
                // default of 4 gives 9.
                if (!declaration.range)
                    return declared + 5;
                // With a range the result is an end point, so it can't leave the range: the
                // maximum, or the minimum when the default already is the maximum. For example,
                // Days with a default of 7 gets 60.
                return declared == declaration.range->maximum ? declaration.range->minimum : declaration.range->maximum;
            } else if constexpr (std::is_same_v<Declared, DateValue>) {
                return 0.75; // 18:00
            } else {
                // The non-ASCII letters and the embedded quotes make the round trip go through the
                // store's text escaping.
                return QStringLiteral("/home/u/Ärtor och \"fläsk\".txt");
            }
        },
        declaration.defaultValue);
}

// Gives row tags such as "Reminder|Days". The section is dereferenced without a check, so every
// declaration passed here must have one.
QString rowName(const SettingDeclaration &declaration)
{
    return *declaration.section + QLatin1Char('|') + QLatin1StringView(declaration.name);
}
} // namespace

class tst_SettingValues : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // A fixed clock gives every RegistryStore the same current date on every run.
    Clock m_clock{QDate(2026, 3, 14)};

    // The hive lives in the temporary folder, which is kept for the whole test object; only the
    // file is removed between tests.
    QString hivePath() const { return m_folder.filePath(QStringLiteral("Vornelle.reg")); }

    // One data row per declaration, carrying its Setting, for the tests that must cover all
    // settings.
    static void everySetting()
    {
        QTest::addColumn<Setting>("key");
        for (const SettingDeclaration &declaration : SettingDeclarations)
            QTest::newRow(qPrintable(rowName(declaration))) << declaration.key;
    }

private slots:
    // Removing the hive here means each test starts from no stored values at all.
    void init() { QFile::remove(hivePath()); }

    void startsAtItsDefault_data() { everySetting(); }
    // A fresh SettingValues must hold the default under the same variant alternative, and a ranged
    // default must lie inside its range.
    void startsAtItsDefault()
    {
        QFETCH(Setting, key);
        const SettingDeclaration &declaration = declarationOf(key);
        const SettingValues values(m_folder.path());
        QVERIFY(values.value(key) == values.defaultValue(key));
        // Equality of the variants alone would not show which alternative holds the value; the
        // index comparison does.
        QCOMPARE(values.value(key).index(), declaration.defaultValue.index());
        if (declaration.range)
            QVERIFY(declaration.range->contains(std::get<qint32>(values.value(key))));
    }

    // A number out of its range read from the store comes out as the declaration says, below and
    // above; one that is kept as stored goes back to the store unchanged.
    void outOfRangeReadIsCorrected_data()
    {
        QTest::addColumn<Setting>("key");
        QTest::addColumn<qint32>("stored");
        QTest::addColumn<qint32>("expected");
        for (const SettingDeclaration &declaration : SettingDeclarations) {
            // Settings without a range get no rows here.
            if (!declaration.range)
                continue;
            const SettingRange &range = *declaration.range;
            // One under the minimum must read as range.below, which need not be the minimum
            // itself; History Files reads -1 as 4 in tst_Settings.
            QTest::addRow("%s below", qPrintable(rowName(declaration)))
                << declaration.key << range.minimum - 1 << range.below;
            // Well above the maximum must read as range.above.
            QTest::addRow("%s above", qPrintable(rowName(declaration)))
                << declaration.key << range.maximum + 7 << range.above;
            // The maximum is inside the range and must come back untouched.
            QTest::addRow("%s highest", qPrintable(rowName(declaration)))
                << declaration.key << range.maximum << range.maximum;
        }
    }
    void outOfRangeReadIsCorrected()
    {
        QFETCH(Setting, key);
        QFETCH(qint32, stored);
        QFETCH(qint32, expected);
        const SettingDeclaration &declaration = declarationOf(key);
        // The expected dump line with %3 still open; .arg with two strings fills only %1 and %2,
        // and %3 gets the written number at the end.
        const QString line = QStringLiteral("%1|%2=dword:%3").arg(*declaration.section, QLatin1StringView(declaration.name));
        // The cast to quint32 makes a negative stored number come out as its eight-digit dword bit
        // pattern; for example, -1 is written as ffffffff.
        QVERIFY(TestSupport::writeFile(
            hivePath(), hiveText(QStringLiteral("[%1]\n\"%2\"=dword:%3\n")
                                     .arg(*declaration.section, QLatin1StringView(declaration.name))
                                     .arg(static_cast<quint32>(stored), 8, 16, QLatin1Char('0')))));
        Settings settings(m_folder.path());
        {
            // The store is opened inside a block and closed when the block ends, before the file
            // is read back at the end of the test.
            RegistryStore store(hivePath(), m_clock);
            settings.readSettings(store);
            QCOMPARE(std::get<qint32>(settings.values().value(key)), expected);
            // Only this one key is written back, so the dump line checked below comes from this
            // write.
            QVERIFY(settings.writeValues(store, {key}));
        }
        // A range marked keptAsStored writes the raw stored number back even though the record
        // holds the corrected one; otherwise the corrected number reaches the file. For example,
        // Translucent 95 reads as 0 but stays 95 on disk.
        const qint32 written = declaration.range->keptAsStored ? stored : expected;
        QVERIFY(dumpHive(TestSupport::readFile(hivePath())).contains(line.arg(written)));
    }

    // Every setting written alone and read back into a fresh record has the value written.
    void writtenAndReadBack_data() { everySetting(); }
    void writtenAndReadBack()
    {
        QFETCH(Setting, key);
        // A non-default value means the read-back can't pass just by falling back to the default.
        const SettingVariant value = otherValue(declarationOf(key));
        Settings settings(m_folder.path());
        settings.setValue(key, value);
        {
            RegistryStore store(hivePath(), m_clock);
            QVERIFY(settings.writeValues(store, {key}));
            // Persons are read as on only while some reminder file has chosen persons.
            QVERIFY(store.openKey(StoreKeys::ReminderNames + QStringLiteral("\\family"), true));
            QVERIFY(store.closeKey());
        }
        // The first store has been closed by the end of its block; a second store reads what it
        // left in the file.
        RegistryStore store(hivePath(), m_clock);
        Settings back(m_folder.path());
        back.readSettings(store);
        QVERIFY(back.values().value(key) == value);
        // Whole-record equality also shows that writing one key left every other value where it
        // was.
        QVERIFY(back == settings);
    }

    // The change signal comes once for a value that really changes, not for the same value again
    // nor for one that its range brings back to the value held.
    void changeIsAnnouncedOnce_data()
    {
        QTest::addColumn<Setting>("key");
        QTest::addColumn<SettingVariant>("changed");
        QTest::addColumn<SettingVariant>("sameAfterRange");
        // Days has 60 as its maximum, so 75 is brought back to 60, the value already held, and
        // must not announce. The other rows repeat the changed value.
        QTest::newRow("days ahead") << Setting::DaysInAdvance << SettingVariant(qint32(60)) << SettingVariant(qint32(75));
        QTest::newRow("history") << Setting::HistoryCount << SettingVariant(qint32(10)) << SettingVariant(qint32(10));
        QTest::newRow("daily check") << Setting::ExecuteDaily << SettingVariant(false) << SettingVariant(false);
        QTest::newRow("time") << Setting::ExecuteTime << SettingVariant(0.5) << SettingVariant(0.5);
        QTest::newRow("name-day file") << Setting::NameDayFile << SettingVariant(QStringLiteral("/n.ini"))
                                       << SettingVariant(QStringLiteral("/n.ini"));
    }
    void changeIsAnnouncedOnce()
    {
        QFETCH(Setting, key);
        QFETCH(SettingVariant, changed);
        QFETCH(SettingVariant, sameAfterRange);
        Settings settings(m_folder.path());
        QSignalSpy spy(&settings.notifier(), &SettingsNotifier::changed);
        // Setting the value already held must not emit.
        settings.setValue(key, settings.values().value(key));
        QCOMPARE(spy.size(), 0);
        settings.setValue(key, changed);
        QCOMPARE(spy.size(), 1);
        // The signal's first argument carries the Setting that changed.
        QCOMPARE(spy.first().first().value<Setting>(), key);
        settings.setValue(key, changed);
        settings.setValue(key, sameAfterRange);
        QCOMPARE(spy.size(), 1);
        // A copy announces on its own notifier; assigning announces what the assignment changed.
        Settings copy = settings;
        QSignalSpy copySpy(&copy.notifier(), &SettingsNotifier::changed);
        // The copy differs from a fresh record only in this key, so the assignment emits once on
        // the copy's notifier and nothing on the original's.
        copy = Settings(m_folder.path());
        QCOMPARE(copySpy.size(), 1);
        QCOMPARE(spy.size(), 1);
    }

    // Reading the store announces the settings whose values it changed, and only those.
    void readAnnouncesWhatChanged()
    {
        // Days becomes 12, while Days Overdue is stored as 2, its default, so reading changes only
        // DaysInAdvance and emits exactly one signal.
        QVERIFY(TestSupport::writeFile(hivePath(), hiveText(QStringLiteral("[Reminder]\n\"Days\"=dword:0000000c\n"
                                                                           "\"Days Overdue\"=dword:00000002\n"))));
        Settings settings(m_folder.path());
        QSignalSpy spy(&settings.notifier(), &SettingsNotifier::changed);
        RegistryStore store(hivePath(), m_clock);
        settings.readSettings(store);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<Setting>(), Setting::DaysInAdvance);
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(tst_SettingValues)
#include "tst_SettingValues.moc"
