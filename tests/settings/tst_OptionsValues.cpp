/*
 * Tests OptionsValues, which holds what the options dialog shows, converting it to Settings with
 * applyTo and back with fromSettings under the default FormatSettings. The cases are a full round
 * trip, boxes switched off when their file is gone, day counts clamped to a range, reset to the
 * built-in defaults, checks on the execute-time text, and writeOptions obeying Save Settings.
 */
#include "SettingsTestSupport.h"

#include "core/Clock.h"
#include "languages/LanguageList.h"
#include "settings/OptionsValues.h"
#include "settings/RegistryStore.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SettingsTestSupport;
using namespace TestSupport;

namespace {
FormatSettings isoFormat()
{
    return FormatSettings(); // yyyy/mm/dd with "-", hh:nn with ":"
}
} // namespace

class tst_OptionsValues : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes a one-byte file in the fixture's folder so settings that need an existing file keep
    // their boxes on; returns an empty string if writing fails.
    QString existingFile(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        if (!writeFile(path, "x"))
            return QString();
        return path;
    }

private slots:
    // Everything the dialog shows comes back unchanged when its files exist.
    void roundTripThroughTheSettings()
    {
        OptionsValues values;
        values.setValue<Setting::SaveSettings>(false);
        values.setValue<Setting::HistoryCount>(9);
        values.setValue<Setting::OpenRecentFile>(false);
        values.setValue<Setting::UseRecycleBin>(false);
        values.setValue<Setting::Country>(10);
        values.setValue<Setting::ShowNameDays>(true);
        values.setValue<Setting::NameDayFile>(existingFile(QStringLiteral("names.ini")));
        values.setValue<Setting::PlayCongratSound>(true);
        values.setValue<Setting::CongratSoundFile>(existingFile(QStringLiteral("a.wav")));
        values.setValue<Setting::ExecuteDaily>(false);
        // The execute time is given only as text; applyTo parses it, and the ExecuteTime value
        // itself is not set before the conversion.
        values.executeTimeText = QStringLiteral("07:45");
        values.setValue<Setting::DialogAtStartup>(false);
        values.setValue<Setting::ReminderFileWarning>(false);
        values.setValue<Setting::ShowReminderFileQuestion>(false);
        values.setValue<Setting::DesktopNotifications>(false);
        values.setValue<Setting::RemindEverybody>(true);
        values.setValue<Setting::RemindPersons>(true);
        values.setValue<Setting::DaysInAdvance>(30);
        values.setValue<Setting::DaysOverdue>(5);
        values.setValue<Setting::OverdueAtStartup>(true);
        values.setValue<Setting::PlayReminderSound>(true);
        values.setValue<Setting::ReminderSoundFile>(existingFile(QStringLiteral("b.wav")));
        values.setValue<Setting::CustomColors>(QStringLiteral("ColorA=ffffff"));
        values.setValue<Setting::TextColor>(0x123456);
        values.setValue<Setting::ShadowColor>(0x654321);
        values.setValue<Setting::UseEmailLinks>(true);
        values.setValue<Setting::LinkColor>(0x111111);
        values.setValue<Setting::VisitedLinkColor>(0x222222);
        values.setValue<Setting::HoverLinkColor>(0x333333);
        values.setValue<Setting::UseHoverLinkColor>(true);
        values.setValue<Setting::UnderlineMode>(1);
        values.setValue<Setting::Translucency>(40);
        values.setValue<Setting::DefaultBackground>(false);
        values.setValue<Setting::UserBackground>(existingFile(QStringLiteral("back.png")));
        values.setValue<Setting::BackgroundStretched>(false);
        values.setValue<Setting::ReportSortColumn>(1);
        values.setValue<Setting::ReportSortAscending>(false);

        Settings settings{QString()};
        values.applyTo(settings, isoFormat());
        // The time comes from its field's text.
        values.setValue<Setting::ExecuteTime>((7 * 60 + 45) / 1440.0);
        QCOMPARE(OptionsValues::fromSettings(settings, isoFormat()), values);
        QCOMPARE(settings.value<Setting::ExecuteTime>(), (7 * 60 + 45) / 1440.0);
    }

    // A box whose file is gone is stored off; the file name stays.
    void missingFilesSwitchTheirBoxOff_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("birthday sound") << "congrat";
        QTest::newRow("reminder sound") << "reminder";
        QTest::newRow("name days") << "namedays";
        QTest::newRow("background") << "background";
    }
    void missingFilesSwitchTheirBoxOff()
    {
        QFETCH(QString, which);
        const QString gone = m_dir.filePath(QStringLiteral("gone.file"));
        OptionsValues values;
        // Every box starts on and every file exists, so only the file replaced by the missing path
        // changes anything.
        for (Setting box : {Setting::PlayCongratSound, Setting::PlayReminderSound, Setting::ShowNameDays})
            values.setValue(box, true);
        // DefaultBackground false means the user background is in use; a missing background file
        // turns DefaultBackground on rather than switching a box off.
        values.setValue<Setting::DefaultBackground>(false);
        const QString there = existingFile(QStringLiteral("there.file"));
        for (Setting file : {Setting::CongratSoundFile, Setting::ReminderSoundFile, Setting::NameDayFile, Setting::UserBackground})
            values.setValue(file, there);
        if (which == QLatin1StringView("congrat"))
            values.setValue<Setting::CongratSoundFile>(gone);
        else if (which == QLatin1StringView("reminder"))
            values.setValue<Setting::ReminderSoundFile>(gone);
        else if (which == QLatin1StringView("namedays"))
            values.setValue<Setting::NameDayFile>(gone);
        else
            values.setValue<Setting::UserBackground>(gone);
        Settings settings{QString()};
        values.applyTo(settings, isoFormat());
        // Only the box of the missing file is stored as false; the others stay true.
        QCOMPARE(settings.value<Setting::PlayCongratSound>(), which != QLatin1StringView("congrat"));
        QCOMPARE(settings.value<Setting::PlayReminderSound>(), which != QLatin1StringView("reminder"));
        QCOMPARE(settings.value<Setting::ShowNameDays>(), which != QLatin1StringView("namedays"));
        QCOMPARE(settings.value<Setting::DefaultBackground>(), which == QLatin1StringView("background"));
        // File names are stored as given, the missing one included.
        QCOMPARE(settings.value<Setting::CongratSoundFile>(), values.value<Setting::CongratSoundFile>());
        QCOMPARE(settings.value<Setting::ReminderSoundFile>(), values.value<Setting::ReminderSoundFile>());
        QCOMPARE(settings.value<Setting::NameDayFile>(), values.value<Setting::NameDayFile>());
        QCOMPARE(settings.value<Setting::UserBackground>(), values.value<Setting::UserBackground>());
    }

    void daysAreClamped_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("stored");
        // Day counts are held to 1 through 60: 0 and -4 become 1, 75 becomes 60, and values inside
        // the range are kept.
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -4 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("inside") << 33 << 33;
        QTest::newRow("sixty") << 60 << 60;
        QTest::newRow("seventy-five") << 75 << 60;
    }
    void daysAreClamped()
    {
        QFETCH(int, typed);
        QFETCH(int, stored);
        // The declaration's range gives the same corrected value that applyTo stores for both
        // DaysInAdvance and DaysOverdue.
        QCOMPARE(declarationOf(Setting::DaysInAdvance).range->corrected(typed), stored);
        OptionsValues values;
        values.setValue<Setting::DaysInAdvance>(typed);
        values.setValue<Setting::DaysOverdue>(typed);
        Settings settings{QString()};
        values.applyTo(settings, isoFormat());
        QCOMPARE(settings.value<Setting::DaysInAdvance>(), stored);
        QCOMPARE(settings.value<Setting::DaysOverdue>(), stored);
    }

    // Reset shows the built-in defaults, whatever the settings hold now.
    void resetShowsTheDefaults()
    {
        Settings changed{QString()};
        changed.setValue<Setting::SaveSettings>(false);
        changed.setValue<Setting::DaysInAdvance>(40);
        changed.setValue<Setting::TextColor>(0x00ABCDEF);
        changed.setValue<Setting::UseRecycleBin>(false);
        changed.setValue<Setting::UnderlineMode>(2);
        changed.setValue<Setting::UserBackground>(QStringLiteral("/x.png"));
        changed.setValue<Setting::DesktopNotifications>(false);
        // defaults takes the changed settings yet must equal what a fresh Settings reads back, so
        // none of the changes leak through.
        const OptionsValues reset = OptionsValues::defaults(changed, isoFormat());
        QCOMPARE(reset, OptionsValues::fromSettings(Settings(QString()), isoFormat()));
        QVERIFY(reset.value<Setting::SaveSettings>());
        QVERIFY(reset.value<Setting::UseRecycleBin>()); // the trash box is reset too
        // 7 days in advance and an execute time of "00:00" are the built-in defaults.
        QCOMPARE(reset.value<Setting::DaysInAdvance>(), 7);
        QCOMPARE(reset.executeTimeText, QStringLiteral("00:00"));
    }

    void executeTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("normalised");
        // "7:5" is accepted and padded to two digits in each part: "07:05".
        QTest::newRow("valid") << "7:5" << true << true << int(ExecuteTimeCheck::Valid) << "07:05";
        // An empty time is refused only while the field is enabled and daily running is on;
        // whitespace-only " " counts as empty.
        QTest::newRow("empty while daily") << "" << true << true << int(ExecuteTimeCheck::MustEnter) << "";
        QTest::newRow("empty not daily") << " " << true << false << int(ExecuteTimeCheck::Valid) << "";
        QTest::newRow("empty disabled") << "" << false << true << int(ExecuteTimeCheck::Valid) << "";
        QTest::newRow("letters") << "abc" << true << true << int(ExecuteTimeCheck::Invalid) << "";
        // "25:00" is rejected just as letters are.
        QTest::newRow("hour too large") << "25:00" << true << true << int(ExecuteTimeCheck::Invalid) << "";
    }
    void executeTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(bool, daily);
        QFETCH(int, result);
        QFETCH(QString, normalised);
        QString rewritten;
        QCOMPARE(int(checkExecuteTime(text, enabled, daily, isoFormat(), rewritten)), result);
        // The rewritten text is checked only for valid input.
        if (result == int(ExecuteTimeCheck::Valid))
            QCOMPARE(rewritten, normalised);
    }

    // "Save Settings" is always written, the rest only while saving is on.
    void writeOptionsObeysSaveSettings_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saving on") << true;
        QTest::newRow("saving off") << false;
    }
    void writeOptionsObeysSaveSettings()
    {
        QFETCH(bool, save);
        const QString hive = m_dir.filePath(save ? QStringLiteral("on.reg") : QStringLiteral("off.reg"));
        const Clock clock(QDate(2026, 5, 10));
        {
            // The store lives in its own block so it is destroyed before the hive file is read
            // back.
            RegistryStore store(hive, clock);
            Settings settings{QString()};
            settings.setValue<Setting::SaveSettings>(save);
            settings.setValue<Setting::DaysInAdvance>(12);
            // Writes with language index 1 and an empty language list.
            QVERIFY(writeOptions(store, settings, 1, LanguageList()));
        }
        const QStringList dump = dumpHive(readFile(hive));
        // On failure the whole dump is printed to show what was written.
        QVERIFY2(dump.contains(QStringLiteral("General|Save Settings=dword:%1").arg(save ? 1 : 0)),
                 qPrintable(dump.join(QLatin1Char('\n'))));
        // Days and the language index appear only while saving is on, whereas Save Settings itself
        // is written either way, as 1 or 0.
        QCOMPARE(dump.contains(QStringLiteral("Reminder|Days=dword:12")), save);
        QCOMPARE(dump.contains(QStringLiteral("General|Language=dword:1")), save);
    }
};

QTEST_GUILESS_MAIN(tst_OptionsValues)
#include "tst_OptionsValues.moc"
