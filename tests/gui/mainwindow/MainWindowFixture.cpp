/*
 * Builds the main window's test surroundings: ISO date formats are set before the registry store
 * opens the hive in the temporary folder. services() then hands the shared parts and any optional
 * hooks to a window.
 */
#include "MainWindowFixture.h"

#include "support/TestSupport.h"

MainWindowFixture::MainWindowFixture()
{
    regional.normaliseRegionalSettings(TestSupport::isoFormats());
    openStore();
}

void MainWindowFixture::openStore()
{
    // The old store is released before the new one opens the same hive, so the new one reads what
    // the old one wrote.
    store.reset();
    store = std::make_unique<RegistryStore>(hivePath(), clock);
}

MainWindowServices MainWindowFixture::services(const ReminderMarks *marks, const PersonPropertiesServices *properties,
                                               ReminderBookkeeping *reminderFiles, FileChooser *chooser)
{
    // The welcome step writes its start entry here, never into the user's session.
    return {languages, regional, settings, *store, listFiles, clock, messenger, marks, properties,
            reminderFiles, chooser, AutostartEntry(path(QStringLiteral("autostart/vornelle.desktop")))};
}
