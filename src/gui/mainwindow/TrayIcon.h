#pragma once

#include <QObject>
#include <functional>

class Languages;
class QAction;
class QMenu;
class QSystemTrayIcon;

// The program's icon in the notification area, with its tooltip and its menu:
// Options, the Reminder submenu, About, Open (the default item) and Exit. A click on the icon
// shows or hides the window, as the desktop's other programs in the notification area do. Options, the reminder
// items and About run the main window's own items and follow their enabled state; when the menu
// opens, everything but the reminder items is disabled while `commandsAllowed` says no (a modal
// dialog or the congratulations window is open).
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    // The main window's items the menu runs.
    struct Commands
    {
        QAction *options;
        QAction *reminderToday;
        QAction *reminderComing;
        QAction *reminderPassed;
        QAction *about;
    };

    TrayIcon(const Languages &languages, const Commands &commands, std::function<bool()> commandsAllowed,
             QObject *parent = nullptr);
    ~TrayIcon() override;

    // Shows the icon where the desktop has a notification area; false where it has none.
    bool showIcon();
    bool isIconVisible() const;
    QMenu *menu() const { return m_menu; }
    // "Vornelle", or what the program wants the user to see on pointing at the icon.
    void setToolTip(const QString &text);

signals:
    // Open, or a double-click on the icon.
    void openRequested();
    // A click on the icon, which shows or hides the window.
    void clicked();
    void exitRequested();

private:
    void retranslate();
    void aboutToShow();
    // An item of the tray menu that runs `source` and follows its state.
    QAction *mirror(QMenu *menu, QAction *source, const char *name);

    const Languages &m_languages;
    Commands m_commands;
    std::function<bool()> m_commandsAllowed;
    QMenu *m_menu;
    QMenu *m_reminderMenu;
    QSystemTrayIcon *m_icon;
    QAction *m_options, *m_today, *m_coming, *m_passed, *m_about, *m_open, *m_exit;
};
