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
        values.saveSettings = false;
        values.historyCount = 9;
        values.openRecentFile = false;
        values.useRecycleBin = false;
        values.country = 10;
        values.showNameDays = true;
        values.nameDayFile = existingFile(QStringLiteral("names.ini"));
        values.playCongratSound = true;
        values.congratSoundFile = existingFile(QStringLiteral("a.wav"));
        values.executeDaily = false;
        values.executeTimeText = QStringLiteral("07:45");
        values.dialogAtStartup = false;
        values.reminderFileWarning = false;
        values.showReminderFileQuestion = false;
        values.desktopNotifications = false;
        values.remindEverybody = true;
        values.remindPersons = true;
        values.daysInAdvance = 30;
        values.daysOverdue = 5;
        values.overdueAtStartup = true;
        values.playReminderSound = true;
        values.reminderSoundFile = existingFile(QStringLiteral("b.wav"));
        values.customColors = QStringLiteral("ColorA=ffffff");
        values.textColor = 0x123456;
        values.shadowColor = 0x654321;
        values.useEmailLinks = true;
        values.linkColor = 0x111111;
        values.visitedLinkColor = 0x222222;
        values.hoverLinkColor = 0x333333;
        values.useHoverLinkColor = true;
        values.underlineMode = 1;
        values.translucency = 40;
        values.userBackgroundChecked = true;
        values.userBackground = existingFile(QStringLiteral("back.png"));
        values.backgroundStretched = false;
        values.reportSortColumn = 1;
        values.reportSortAscending = false;

        Settings settings{QString()};
        values.applyTo(settings, isoFormat());
        QCOMPARE(OptionsValues::fromSettings(settings, isoFormat(), false), values);
        QCOMPARE(settings.executeTime(), (7 * 60 + 45) / 1440.0);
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
        values.playCongratSound = values.playReminderSound = values.showNameDays = true;
        values.userBackgroundChecked = true;
        values.congratSoundFile = values.reminderSoundFile = values.nameDayFile = values.userBackground =
            existingFile(QStringLiteral("there.file"));
        if (which == QLatin1StringView("congrat"))
            values.congratSoundFile = gone;
        else if (which == QLatin1StringView("reminder"))
            values.reminderSoundFile = gone;
        else if (which == QLatin1StringView("namedays"))
            values.nameDayFile = gone;
        else
            values.userBackground = gone;
        Settings settings{QString()};
        values.applyTo(settings, isoFormat());
        QCOMPARE(settings.playCongratSound(), which != QLatin1StringView("congrat"));
        QCOMPARE(settings.playReminderSound(), which != QLatin1StringView("reminder"));
        QCOMPARE(settings.showNameDays(), which != QLatin1StringView("namedays"));
        QCOMPARE(settings.defaultBackground(), which == QLatin1StringView("background"));
        QCOMPARE(settings.congratSoundFile(), values.congratSoundFile);
        QCOMPARE(settings.reminderSoundFile(), values.reminderSoundFile);
        QCOMPARE(settings.nameDayFile(), values.nameDayFile);
        QCOMPARE(settings.userBackground(), values.userBackground);
    }

    void daysAreClamped_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("stored");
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
        QCOMPARE(OptionsValues::checkedDays(typed), stored);
        OptionsValues values;
        values.daysInAdvance = values.daysOverdue = typed;
        Settings settings{QString()};
        values.applyTo(settings, isoFormat());
        QCOMPARE(settings.daysInAdvance(), stored);
        QCOMPARE(settings.daysOverdue(), stored);
    }

    // Reset shows the built-in defaults, whatever the settings hold now.
    void resetShowsTheDefaults()
    {
        Settings changed{QString()};
        changed.setSaveSettings(false);
        changed.setDaysInAdvance(40);
        changed.setTextColor(0x00ABCDEF);
        changed.setUseRecycleBin(false);
        changed.setUnderlineMode(2);
        changed.setUserBackground(QStringLiteral("/x.png"));
        changed.setDesktopNotifications(false);
        const OptionsValues reset = OptionsValues::fromSettings(changed, isoFormat(), true);
        QCOMPARE(reset, OptionsValues::fromSettings(Settings(QString()), isoFormat(), false));
        QVERIFY(reset.saveSettings);
        QVERIFY(reset.useRecycleBin); // the trash box is reset too
        QCOMPARE(reset.daysInAdvance, 7);
        QCOMPARE(reset.executeTimeText, QStringLiteral("00:00"));
    }

    void executeTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("valid") << "7:5" << true << true << int(ExecuteTimeCheck::Valid) << "07:05";
        QTest::newRow("empty while daily") << "" << true << true << int(ExecuteTimeCheck::MustEnter) << "";
        QTest::newRow("empty not daily") << " " << true << false << int(ExecuteTimeCheck::Valid) << "";
        QTest::newRow("empty disabled") << "" << false << true << int(ExecuteTimeCheck::Valid) << "";
        QTest::newRow("letters") << "abc" << true << true << int(ExecuteTimeCheck::Invalid) << "";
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
            RegistryStore store(hive, clock);
            Settings settings{QString()};
            settings.setSaveSettings(save);
            settings.setDaysInAdvance(12);
            QVERIFY(writeOptions(store, settings, 1, LanguageList()));
        }
        const QStringList dump = dumpHive(readFile(hive));
        QVERIFY2(dump.contains(QStringLiteral("General|Save Settings=dword:%1").arg(save ? 1 : 0)),
                 qPrintable(dump.join(QLatin1Char('\n'))));
        QCOMPARE(dump.contains(QStringLiteral("Reminder|Days=dword:12")), save);
        QCOMPARE(dump.contains(QStringLiteral("General|Language=dword:1")), save);
    }

    void firstRunAnswers_data()
    {
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("question");
        QTest::newRow("both left on") << true << true;
        QTest::newRow("warning off") << false << true;
        QTest::newRow("question off") << true << false;
    }
    void firstRunAnswers()
    {
        QFETCH(bool, warning);
        QFETCH(bool, question);
        Settings settings{QString()};
        settings.setReminderFileWarning(warning);
        settings.setShowReminderFileQuestion(question);
        OptionsValues::settleFirstRunAnswers(settings);
        QCOMPARE(settings.reminderFileWarningAnswer(), warning);
        QCOMPARE(settings.reminderFileAnswer(), question);
    }
};

QTEST_GUILESS_MAIN(tst_OptionsValues)
#include "tst_OptionsValues.moc"
