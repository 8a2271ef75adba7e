/*
 * Runs "Check for updates": tests the connection to the update description's address, asks Retry
 * or Cancel while there is none, and then shows the update dialog modally. When the services bring
 * no sounds, the command makes its own SystemSounds and passes them on through its copy of the
 * services.
 */
#include "gui/internet/UpdateCommand.h"

#include "core/Messenger.h"
#include "gui/platform/SystemSounds.h"
#include "internet/UpdateAddress.h"
#include "languages/Languages.h"

UpdateCommand::UpdateCommand(const WebUpdateServices &services, QWidget *parent, ConnectionCheck connection)
    : QObject(parent), m_ownSounds(services.sounds ? nullptr : std::make_unique<SystemSounds>()),
      m_services(services), m_parent(parent), m_connection(std::move(connection))
{
    // Points the services at the command's own sounds, which live as long as the command.
    if (!m_services.sounds)
        m_services.sounds = m_ownSounds.get();
}

UpdateCommand::~UpdateCommand() = default;

void UpdateCommand::checkForUpdates()
{
    const QUrl url = UpdateAddress::descriptionUrl();
    // Loaded once before the loop; each retry only asks the connection again.
    m_connection.loadNetworkInformation();
    while (!m_connection.isConnectedToInternet(url)) {
        // Any answer but Retry ends the command without opening the dialog.
        if (m_services.messenger.showMessageForm(
                m_services.languages.langText(QStringLiteral("MSG_NotConnectedToInternet")), MessageKind::Warning,
                MessageButton::Retry | MessageButton::Cancel)
            != MessageResult::Retry)
            return;
    }
    WebUpdateDialog dialog(m_services, url, m_parent);
    // Emitted before exec, while the dialog exists on the stack; the pointer is no longer usable
    // after checkForUpdates returns.
    emit dialogOpened(&dialog);
    dialog.exec();
}
