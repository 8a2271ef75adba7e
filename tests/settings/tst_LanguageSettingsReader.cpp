/*
 * Tests readLanguageSettings against a registry store. One test uses a hive with a language index
 * and numbered language-file values, the other a store whose file does not exist yet. The first
 * checks that value names are ordered as numbers, so "10" comes after "2" rather than before it.
 */
#include "SettingsTestSupport.h"
#include "core/Clock.h"
#include "settings/LanguageSettingsReader.h"
#include "settings/RegistryStore.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SettingsTestSupport;

class tst_LanguageSettingsReader : public QObject
{
    Q_OBJECT
private slots:
    void readsIndexAndFilesInNumberOrder()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Vornelle.reg"));
        // The file values are written in the order 10, 2, 1, and each holds two parts separated by
        // a 0x1f character.
        QVERIFY(TestSupport::writeFile(path, hiveText(QStringLiteral("[General]\n\"Language\"=dword:00000003\n"
                                                                     "[General\\Language Files]\n"
                                                                     "\"10\"=\"J\x1f/j.lng\"\n\"2\"=\"B\x1f/b.lng\"\n"
                                                                     "\"1\"=\"A\x1f/a.lng\"\n"))));
        const Clock clock(QDate(2026, 3, 14));
        RegistryStore store(path, clock, RegistryStore::Access::ReadOnly);
        const LanguageSettings settings = readLanguageSettings(store);
        QCOMPARE(settings.languageIndex, 3);
        QCOMPARE(settings.languageFileValues,
                 (QStringList{"A\x1f/a.lng", "B\x1f/b.lng", "J\x1f/j.lng"}));
    }

    void freshAccountHasEnglishAndNoFiles()
    {
        QTemporaryDir folder;
        const Clock clock(QDate(2026, 3, 14));
        // The fresh folder holds no hive file and the store opens with its default access; the
        // reader then reports index 0 and no files.
        RegistryStore store(folder.filePath(QStringLiteral("Vornelle.reg")), clock);
        const LanguageSettings settings = readLanguageSettings(store);
        QCOMPARE(settings.languageIndex, 0);
        QVERIFY(settings.languageFileValues.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_LanguageSettingsReader)
#include "tst_LanguageSettingsReader.moc"
