#pragma once

#include "gui/internet/WebUpdateDialog.h"
#include "internet/ConnectionCheck.h"

#include <QObject>
#include <memory>

class SystemSounds;

// "Check for updates": tests the connection, offering to retry while offline, then opens the
// update dialog.
class UpdateCommand : public QObject
{
    Q_OBJECT
public:
    // Without sounds in the services the command plays its own.
    UpdateCommand(const WebUpdateServices &services, QWidget *parent, ConnectionCheck connection = ConnectionCheck());
    ~UpdateCommand() override;

    void checkForUpdates();

signals:
    // The update dialog is about to show; tests and callers reach it here.
    void dialogOpened(WebUpdateDialog *dialog);

private:
    std::unique_ptr<SystemSounds> m_ownSounds;
    WebUpdateServices m_services;
    QWidget *m_parent;
    ConnectionCheck m_connection;
};
