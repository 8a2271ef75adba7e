#pragma once

#include <QColor>
#include <QLabel>

// A text that acts as a link: its colour, a colour under the mouse, a "followed" colour it takes
// once clicked, and underlining always or only under the mouse. Clicked by mouse, or by Enter or
// Space while it has the focus.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    void setColours(const QColor &normal, const QColor &hover, const QColor &followed);
    void setUnderline(bool always, bool onHover);
    bool isFollowed() const { return m_followed; }
    void setFollowed(bool followed);
    QColor followedColour() const { return m_followedColour; }
    // The colour shown now.
    QColor currentColour() const;

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void follow();
    void updateLook();

    QColor m_normal = Qt::blue;
    QColor m_hover = Qt::blue;
    QColor m_followedColour = Qt::darkMagenta;
    bool m_underlineAlways = true;
    bool m_underlineOnHover = true;
    bool m_followed = false;
    bool m_hovered = false;
};
