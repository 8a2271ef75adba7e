#pragma once

#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "gui/mainwindow/MainWindow.h"
#include "languages/Languages.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <memory>

// What a main window works with: a settings store in a temporary folder, ISO dates, and a fixed
// day (10 May 2026). Tests of the window's parts add what those parts need.
struct MainWindowFixture
{
    MainWindowFixture();

    QString path(const QString &name) const { return folder.filePath(name); }
    QString hivePath() const { return path(QStringLiteral("Vornelle.reg")); }
    // The store on the hive file anew, as the next run of the program opens it.
    void openStore();
    MainWindowServices services(const ReminderMarks *marks = nullptr, const PersonPropertiesServices *properties = nullptr,
                                ReminderBookkeeping *reminderFiles = nullptr, FileChooser *chooser = nullptr);

    QTemporaryDir folder;
    Clock clock{QDate(2026, 5, 10)};
    Languages languages;
    RecordingMessenger messenger;
    RegionalSettings regional{languages};
    Settings settings{QString()};
    NeutralListFileServices listFilesServices{languages, messenger};
    ListFileModule listFiles{languages, messenger, listFilesServices.services()};
    std::unique_ptr<RegistryStore> store;
};
