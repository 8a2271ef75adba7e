/*
 * Keeps a link's look in step with its state. Each setter, and each enter, leave or follow, stores
 * its flag and calls updateLook, which repaints the colour and underline from the stored values.
 * Following, by mouse or by key, sets the followed flag before clicked is emitted, so slots
 * already see isFollowed as true.
 */
#include "gui/dialogs/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setTextFormat(Qt::PlainText);
    updateLook();
}

void LinkLabel::setColours(const QColor &normal, const QColor &hover, const QColor &followed)
{
    m_normal = normal;
    m_hover = hover;
    m_followedColour = followed;
    updateLook();
}

void LinkLabel::setUnderline(bool always, bool onHover)
{
    m_underlineAlways = always;
    m_underlineOnHover = onHover;
    updateLook();
}

void LinkLabel::setFollowed(bool followed)
{
    m_followed = followed;
    updateLook();
}

QColor LinkLabel::currentColour() const
{
    if (m_hovered)
        return m_hover;
    return m_followed ? m_followedColour : m_normal;
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    updateLook();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    m_hovered = false;
    updateLook();
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left button released inside the label follows it; pressing on the label and releasing
    // elsewhere does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        follow();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        follow();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::follow()
{
    m_followed = true;
    updateLook();
    emit clicked();
}

void LinkLabel::updateLook()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, currentColour());
    setPalette(colours);
    QFont look = font();
    // The text is underlined when underlining is always on, or when the mouse is over it and hover
    // underlining is on.
    look.setUnderline(m_underlineAlways || (m_hovered && m_underlineOnHover));
    setFont(look);
}
