#include "gui/mainwindow/MainStatusBar.h"

#include "languages/Languages.h"
#include "core/PathShortener.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>

#include <algorithm>

namespace {
// A panel keeps its design width while there is room and gives way when the window is narrow;
// a larger font widens it to its text.
class SizedPanel : public QLabel
{
public:
    using QLabel::QLabel;
    int designWidth = 0;
    // The lock-key and reminder panels take no room while they have nothing to say, so that the
    // average age fits a narrow window.
    bool collapsesWhenEmpty = false;
    QSize sizeHint() const override
    {
        const QSize text = QLabel::sizeHint();
        if (collapsesWhenEmpty && QLabel::text().isEmpty())
            return {0, text.height()};
        return {std::max(designWidth, text.width()), text.height()};
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
};
} // namespace

MainStatusBar::MainStatusBar(QWidget *parent) : QStatusBar(parent), m_progress(new QProgressBar(this))
{
    static const char *const names[PanelCount] = {"pnlAge", "pnlCount", "pnlReminder", "pnlCaps", "pnlNum", "pnlDate"};
    for (int panel = 0; panel < PanelCount; ++panel) {
        auto *label = new SizedPanel(this);
        label->setSizePolicy(panel == AgePanel ? QSizePolicy::Ignored : QSizePolicy::Maximum, QSizePolicy::Preferred);
        label->setObjectName(QLatin1StringView(names[panel]));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        if (panel == CapsPanel || panel == NumPanel)
            label->setAlignment(Qt::AlignCenter);
        if (panel == ReminderPanel || panel == CapsPanel || panel == NumPanel) {
            label->collapsesWhenEmpty = true;
            label->setFrameShape(QFrame::NoFrame);
        }
        m_panels[panel] = label;
        // Normal (not permanent) widgets: a status text hides them all.
        addWidget(label, panel == AgePanel ? 1 : 0);
    }
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->setTextVisible(false);
    m_progress->hide();
    // The progress bar lies over the right end of the bar instead of taking room in its layout,
    // which would squeeze the average age for the time of a file operation.
    layoutPanels();
}

void MainStatusBar::setPanelText(Panel panel, const QString &text)
{
    auto *label = static_cast<SizedPanel *>(m_panels[panel]);
    if (label->collapsesWhenEmpty)
        label->setFrameShape(text.isEmpty() ? QFrame::NoFrame : QFrame::StyledPanel);
    label->setText(text);
    label->updateGeometry();
}

QString MainStatusBar::panelText(Panel panel) const
{
    return m_panels[panel]->text();
}

void MainStatusBar::setPanelHint(Panel panel, const QString &hint)
{
    m_panels[panel]->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
}

int MainStatusBar::panelWidth(Panel panel) const
{
    const int width = DesignWidths[panel];
    // Large fonts get a quarter more room.
    return logicalDpiX() >= 120 ? width + width / 4 : width;
}

void MainStatusBar::layoutPanels()
{
    for (int panel = CountPanel; panel < PanelCount; ++panel) {
        auto *label = static_cast<SizedPanel *>(m_panels[panel]);
        const int width = panelWidth(static_cast<MainStatusBar::Panel>(panel));
        if (label->designWidth != width) {
            label->designWidth = width;
            label->updateGeometry();
        }
    }
    const int progressWidth = width() / 3 + width() % 3;
    m_progress->setGeometry(width() - progressWidth, 0, progressWidth, height());
    m_progress->raise();
}

void MainStatusBar::resizeEvent(QResizeEvent *event)
{
    layoutPanels();
    QStatusBar::resizeEvent(event);
}

void MainStatusBar::showStatusText(const QString &text)
{
    if (text.isEmpty())
        clearMessage();
    else
        showMessage(QLatin1Char(' ') + text);
}

void MainStatusBar::showStatusPath(const QString &format, const QString &path)
{
    const QFontMetrics metrics(font());
    const int progressWidth = m_progress->isVisible() ? m_progress->width() : 0;
    const int room = width() - progressWidth - 4 * metrics.averageCharWidth();
    const QString frame = Languages::formatText(format, {QString()});
    const QString shown = shortenPath(path, [&](const QString &candidate) {
        return metrics.horizontalAdvance(QLatin1Char(' ') + frame + candidate) <= room;
    });
    showStatusText(Languages::formatText(format, {shown}));
}
