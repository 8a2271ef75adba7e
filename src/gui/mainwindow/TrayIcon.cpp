/*
 * Builds the notification-area icon and its menu. The Options, reminder and About items are mirror
 * copies that trigger the main window's own actions. Their enabled state is not tracked live:
 * aboutToShow copies it from the source actions and the commandsAllowed callback each time the
 * menu opens. Open and Exit only emit signals, and clicks on the icon become signals too, all
 * gated by commandsAllowed. Texts come from Languages and are set again on every language change.
 */
#include "gui/mainwindow/TrayIcon.h"

#include "languages/Languages.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(const Languages &languages, const Commands &commands, std::function<bool()> commandsAllowed,
                   QObject *parent)
    : QObject(parent), m_languages(languages), m_commands(commands), m_commandsAllowed(std::move(commandsAllowed)),
      m_menu(new QMenu), m_reminderMenu(new QMenu(m_menu)), m_icon(new QSystemTrayIcon(this))
{
    m_menu->setObjectName(QStringLiteral("popupTray"));
    m_options = mirror(m_menu, commands.options, "popupTrayOptions");
    m_menu->addSeparator();
    m_reminderMenu->setObjectName(QStringLiteral("popupTrayReminder"));
    m_menu->addMenu(m_reminderMenu);
    m_today = mirror(m_reminderMenu, commands.reminderToday, "popupTrayReminderToday");
    m_coming = mirror(m_reminderMenu, commands.reminderComing, "popupTrayReminderComing");
    m_reminderMenu->addSeparator();
    m_passed = mirror(m_reminderMenu, commands.reminderPassed, "popupTrayReminderPassed");
    m_menu->addSeparator();
    m_about = mirror(m_menu, commands.about, "popupTrayAbout");
    // The about box is shown once per opening of the menu.
    connect(m_about, &QAction::triggered, m_about, [this] { m_about->setEnabled(false); });
    m_menu->addSeparator();
    m_open = m_menu->addAction(QString());
    m_open->setObjectName(QStringLiteral("popupTrayOpen"));
    m_menu->setDefaultAction(m_open);
    connect(m_open, &QAction::triggered, this, &TrayIcon::openRequested);
    m_exit = m_menu->addAction(QString());
    m_exit->setObjectName(QStringLiteral("popupTrayClose"));
    connect(m_exit, &QAction::triggered, this, &TrayIcon::exitRequested);
    connect(m_menu, &QMenu::aboutToShow, this, &TrayIcon::aboutToShow);

    m_icon->setIcon(QApplication::windowIcon());
    m_icon->setToolTip(QStringLiteral("Vornelle"));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A double-click runs Open, as far as Open may run now.
        if (!m_commandsAllowed())
            return;
        // Other activation reasons, such as a context-menu request, emit nothing here; the icon
        // shows its context menu by itself.
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
        else if (reason == QSystemTrayIcon::DoubleClick)
            emit openRequested();
    });
    connect(&m_languages, &Languages::languageChanged, this, &TrayIcon::retranslate);
    // Called once here so the items have text before any language change.
    retranslate();
}

TrayIcon::~TrayIcon()
{
    // The menu was created without a parent, so it is deleted here, and the reminder submenu goes
    // with it as its child; the icon is a child of this object.
    delete m_menu;
}

void TrayIcon::setToolTip(const QString &text)
{
    m_icon->setToolTip(text);
}

bool TrayIcon::showIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_icon->show();
    return true;
}

bool TrayIcon::isIconVisible() const
{
    // Also false when the notification area has gone away after the icon was shown.
    return m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

QAction *TrayIcon::mirror(QMenu *menu, QAction *source, const char *name)
{
    QAction *item = menu->addAction(QString());
    item->setObjectName(QLatin1StringView(name));
    // The source is the connection context, so the mirror does nothing once the source is
    // destroyed; the isEnabled check covers a source disabled after the menu was opened.
    connect(item, &QAction::triggered, source, [source] {
        if (source->isEnabled())
            source->trigger();
    });
    return item;
}

void TrayIcon::aboutToShow()
{
    const bool allowed = m_commandsAllowed();
    // Options and About need both the callback's permission and their own source action to be
    // enabled.
    m_options->setEnabled(allowed && m_commands.options->isEnabled());
    m_about->setEnabled(allowed && m_commands.about->isEnabled());
    m_open->setEnabled(allowed);
    m_exit->setEnabled(allowed);
    // The reminder items follow the main menu's reminder items.
    m_today->setEnabled(m_commands.reminderToday->isEnabled());
    m_coming->setEnabled(m_commands.reminderComing->isEnabled());
    m_passed->setEnabled(m_commands.reminderPassed->isEnabled());
    // The submenu is disabled when none of its three items can run.
    m_reminderMenu->setEnabled(m_today->isEnabled() || m_coming->isEnabled() || m_passed->isEnabled());
}

void TrayIcon::retranslate()
{
    // Looks up each caption key in the current language.
    const auto text = [this](const char *key) { return m_languages.langText(QLatin1StringView(key)); };
    m_options->setText(text("MAIN_ViewOptionsCaption"));
    m_reminderMenu->setTitle(text("MAIN_SearchReminderCaption"));
    m_today->setText(text("MAIN_ReminderTodayCaption"));
    m_coming->setText(text("MAIN_ReminderComingCaption"));
    m_passed->setText(text("MAIN_ReminderPassedCaption"));
    m_about->setText(text("MAIN_HelpAboutCaption"));
    m_open->setText(text("MAIN_TrayOpenCaption"));
    m_exit->setText(text("MAIN_TrayCloseCaption"));
}
