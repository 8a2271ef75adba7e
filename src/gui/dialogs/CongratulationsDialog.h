#pragma once

#include "gui/dialogs/DialogHelpers.h"
#include "reminders/TodaysBirthdays.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>

class Clock;
class LinkLabel;
class ListFileModule;
class Messenger;
class Languages;
class Messenger;
class NotificationSound;
class QFrame;
class QLabel;
class QMovie;
class QPushButton;
class QToolButton;
class ReminderBookkeeping;
class Settings;
struct FormatSettings;

// What the congratulations window works with; all of it outlives the window.
struct CongratulationsServices
{
    const Languages &languages;
    const FormatSettings &format;
    const Clock &clock;
    const Settings &settings;
    ReminderBookkeeping &bookkeeping;
    NotificationSound &sound;
};

// The congratulations window, dlgCongratulations: "Happy Birthday!" over a festive picture, the
// flag and names of the day, and a row "name, age" for everybody of the reminder files born
// today, five at a time, a row with an e-mail address as a link that starts a message. Closed
// with its button (or Enter or Escape) it marks today's persons as shown; closed from outside it
// does not. It can be dragged by its surface.
class CongratulationsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 5;

    CongratulationsDialog(const CongratulationsServices &services, TodaysBirthdays birthdays,
                          QWidget *parent = nullptr);
    ~CongratulationsDialog() override;

    // Whom the birthday check greets: everybody born today (the user asked), or only those not
    // yet greeted and dismissed (the automatic checks), so that a restart on the same day does
    // not greet them again.
    enum class Greeting { Everybody, NotYetShown };

    // The birthday check's window: today's persons of the reminder files, shown modally with its
    // sound; false, and nothing shown, when nobody has a birthday today. `found` learns who before
    // the window opens; `opened` holds the window while it is open, so that it can be closed from
    // outside.
    using Found = std::function<void(const TodaysBirthdays &)>;
    static bool showCongratulations(const CongratulationsServices &services, ListFileModule &listFiles,
                                    Messenger &messenger, QWidget *parent, Greeting greeting = Greeting::Everybody,
                                    QPointer<CongratulationsDialog> *opened = nullptr, const Found &found = {});

    // Colours, underlining, flag and names of the day, from the settings.
    void setupAppearance();

    int lastIndex() const { return m_lastIndex; }
    void scrollUp();
    void scrollDown();
    // What pbClose, Enter and Escape do.
    void closeByButton();

    QLabel *rowLabel(int slot) const { return m_rows[static_cast<std::size_t>(slot)]; }
    LinkLabel *linkLabel(int slot) const { return m_links[static_cast<std::size_t>(slot)]; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    void buildControls();
    void fillSlots();
    void linkClicked(int slot);
    void loadBackground();
    void elideNameDay();
    bool dragsWindow(const QPoint &at) const;

    const Languages &m_languages;
    const FormatSettings &m_format;
    const Clock &m_clock;
    const Settings &m_settings;
    ReminderBookkeeping &m_bookkeeping;
    NotificationSound &m_sound;
    TodaysBirthdays m_birthdays;
    // The colour each row's link shows, kept while the rows scroll.
    std::vector<bool> m_followed;
    int m_lastIndex = SlotCount - 1;
    bool m_closedByButton = false;

    QLabel *m_shadow;
    QLabel *m_header;
    QFrame *m_line;
    QLabel *m_flag;
    QLabel *m_nameDay;
    QLabel *m_currentDate;
    std::array<QLabel *, SlotCount> m_rows{};
    std::array<LinkLabel *, SlotCount> m_links{};
    QToolButton *m_up;
    QToolButton *m_down;
    QPushButton *m_close;
    QLabel *m_copyright;
    QLabel *m_error;
    QString m_names;

    DialogHelpers::LoadedPicture m_background;
    QPointer<QMovie> m_movie;
    bool m_userPicture = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
