#include "ReminderTestSupport.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "reminders/DaySearchFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ReminderTestSupport;

Q_DECLARE_METATYPE(std::optional<bool>)

namespace {
// Three list files, two of them reminder files.
struct Fixture
{
    Fixture()
    {
        session.settings.setValue<Setting::ShowReminderFileQuestion>(false);
        session.settings.setValue<Setting::ReminderFileAnswer>(true);
        for (const char *name : {"a.vrn", "b.vrn", "c.vrn"}) {
            if (!writeListFile(path(name), {person(QStringLiteral("Ann"), 1980, 1, 1)}))
                qFatal("The list file could not be written");
        }
        session.reminders.addReminderFile(path("b.vrn"));
        session.reminders.addReminderFile(path("c.vrn"));
    }
    QString path(const char *name) const { return folder.filePath(QLatin1StringView(name)); }

    QTemporaryDir folder;
    Clock clock{QDate(2026, 12, 15)};
    Languages languages;
    RecordingMessenger messenger;
    Session session{folder.filePath(QStringLiteral("Vornelle.reg")), clock, languages, messenger};
    RecordingMessenger quiet;
    NeutralListFileServices checkerServices{languages, quiet};
    ListFileModule checker{languages, quiet, checkerServices.services()};
    DaySearchFiles files{languages, messenger, checker, session.reminders};
};
} // namespace

class tst_DaySearchFiles : public QObject
{
    Q_OBJECT
private slots:
    // The open list's entry is there only while no file is.
    void openListEntry()
    {
        Fixture f;
        f.files.setOpenListEntry(QStringLiteral("** list **"));
        QVERIFY(f.files.holdsOnlyOpenList());
        QVERIFY(!f.files.canRemove({0}));
        QCOMPARE(f.files.files(), QStringList());
        QCOMPARE(f.files.addFiles({f.path("c.vrn"), f.path("a.vrn")}), 2);
        QCOMPARE(f.files.entries(), (QStringList{f.path("a.vrn"), f.path("c.vrn")}));
        QVERIFY(f.files.canRemove({1}));
        QVERIFY(!f.files.canRemove({}));
        f.files.removeEntries({0, 1});
        QCOMPARE(f.files.entries(), QStringList{"** list **"});
    }

    void reminderFilesState_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<std::optional<bool>>("state");
        QTest::newRow("none") << QStringList{"a.vrn"} << std::optional<bool>();
        QTest::newRow("some") << QStringList{"a.vrn", "b.vrn"} << std::optional<bool>(false);
        QTest::newRow("all") << QStringList{"b.vrn", "c.vrn"} << std::optional<bool>(true);
    }
    void reminderFilesState()
    {
        QFETCH(QStringList, listed);
        QFETCH(std::optional<bool>, state);
        Fixture f;
        QStringList paths;
        for (const QString &name : listed)
            paths << f.folder.filePath(name);
        f.files.addFiles(paths);
        QCOMPARE(f.files.reminderFilesState(), state);
    }

    // Including adds every reminder file once; leaving out takes only the reminder files out.
    void includeReminderFiles()
    {
        Fixture f;
        f.files.addFiles({f.path("a.vrn"), f.path("b.vrn")});
        f.files.includeReminderFiles(true);
        QCOMPARE(f.files.entries(), (QStringList{f.path("a.vrn"), f.path("b.vrn"), f.path("c.vrn")}));
        f.files.includeReminderFiles(false);
        QCOMPARE(f.files.entries(), QStringList{f.path("a.vrn")});
        QVERIFY(f.messenger.records.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_DaySearchFiles)
#include "tst_DaySearchFiles.moc"
