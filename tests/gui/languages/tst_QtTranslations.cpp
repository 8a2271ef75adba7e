#include "core/RecordingMessenger.h"
#include "gui/languages/QtTranslations.h"
#include "languages/Languages.h"

#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The file name label of Qt's own file dialog, as the open and save commands show it.
QString fileNameLabel()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto *label = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    return label ? label->text() : QString();
}
} // namespace

// Qt's own dialogs follow the program's language.
class tst_QtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void followsTheLanguage()
    {
        Languages languages;
        RecordingMessenger messenger;
        const QString english = fileNameLabel();
        QCOMPARE(english, QStringLiteral("File &name:"));
        QtTranslations translations(languages);
        QCOMPARE(fileNameLabel(), english);
        languages.setLanguage(1, messenger);
        QCOMPARE(fileNameLabel(), QStringLiteral("Fil&namn:"));
        languages.setLanguage(0, messenger);
        QCOMPARE(fileNameLabel(), english);
    }

    // Started in Swedish, the texts are Swedish from the first window on.
    void startsInTheChosenLanguage()
    {
        Languages languages;
        RecordingMessenger messenger;
        languages.setLanguage(1, messenger);
        {
            QtTranslations translations(languages);
            QCOMPARE(fileNameLabel(), QStringLiteral("Fil&namn:"));
        }
        QCOMPARE(fileNameLabel(), QStringLiteral("File &name:"));
    }

    // Without Qt's catalogues the program keeps Qt's English.
    void missingCatalogue()
    {
        Languages languages;
        RecordingMessenger messenger;
        QTemporaryDir empty;
        QtTranslations translations(languages, empty.path());
        languages.setLanguage(1, messenger);
        QCOMPARE(fileNameLabel(), QStringLiteral("File &name:"));
    }
};

QTEST_MAIN(tst_QtTranslations)
#include "tst_QtTranslations.moc"
