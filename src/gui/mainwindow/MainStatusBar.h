#pragma once

#include <QStatusBar>

#include <array>

class QLabel;
class QProgressBar;

// The main window's status bar: six panels (average age, count or selection, reminder mode,
// CAPS, NUM, today's date), or a single text that hides them; a progress bar over its right third
// for file operations.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    enum Panel { AgePanel, CountPanel, ReminderPanel, CapsPanel, NumPanel, DatePanel, PanelCount };
    // Design widths of panels 1 to 5; panel 0 takes the rest.
    static constexpr std::array<int, PanelCount> DesignWidths{118, 140, 60, 40, 40, 90};

    explicit MainStatusBar(QWidget *parent = nullptr);

    void setPanelText(Panel panel, const QString &text);
    QString panelText(Panel panel) const;
    // The tooltip of a panel: the short part of a hint text (before "|").
    void setPanelHint(Panel panel, const QString &hint);
    QLabel *panelLabel(Panel panel) const { return m_panels[panel]; }
    // The width panels 1 to 5 have at the screen's resolution.
    int panelWidth(Panel panel) const;

    // A text shows alone, after a blank; an empty one brings the panels back.
    void showStatusText(const QString &text);
    bool isSinglePanel() const { return !currentMessage().isEmpty(); }
    // Shows `format` with %1 replaced by `path`, shortened to what fits beside the progress bar.
    void showStatusPath(const QString &format, const QString &path);

    QProgressBar *progressBar() const { return m_progress; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanels();

    std::array<QLabel *, PanelCount> m_panels{};
    QProgressBar *m_progress;
};
