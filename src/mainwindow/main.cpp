#include "core/DebugLog.h"
#include "dialogs/MessageDialog.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PlatformCheck.h"
#include "mainwindow/SingleInstance.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setQuitOnLastWindowClosed(false);

    DebugLog::LoadDebugLog(QApplication::applicationDirPath());

    const PlatformVerdict platform = CheckPlatform(PlatformVersionInfo::current());
    if (!platform.refusal.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Vornelle"), platform.refusal);
        DebugLog::UnloadDebugLog();
        return 2;
    }

    const CommandLine commandLine = CommandLine::parse(QApplication::arguments().mid(1));

    SingleInstance instance;
    if (!instance.tryBecomeFirst()) {
        DEBUG_LOG(QStringLiteral("Previous instance found, forward parameters to that instance..."));
        instance.sendHandOver(SingleInstance::handOverText(commandLine.OnlyDialog, commandLine.fileName));
        DebugLog::UnloadDebugLog();
        return 0;
    }

    Languages languages;
    MessageDialog messenger(languages);
    languages.ChooseLanguage(LanguageSettings{}, messenger);
    ListFileModule listFiles(languages, messenger);

    MainWindow window(languages, listFiles);
    QObject::connect(&instance, &SingleInstance::handOverReceived, &window, &MainWindow::handleHandOver);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    if (!commandLine.fileName.isEmpty())
        window.openFile(commandLine.fileName);
    window.show();

    const int result = QApplication::exec();
    DebugLog::UnloadDebugLog();
    return result;
}
