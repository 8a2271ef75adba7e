#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The colour example's panel: the background picture, stretched or tiled, and the header drawn
// over its shadow with a line under it.
class ExamplePanel : public QWidget
{
    Q_OBJECT
public:
    explicit ExamplePanel(QWidget *parent = nullptr);

    void setBackground(const QImage &picture, bool stretched);
    void setHeader(const QString &text, const QColor &textColour, const QColor &shadowColour);
    // The height the header takes at the top of the panel.
    int headerHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_stretched = true;
    QString m_header;
    QColor m_textColour;
    QColor m_shadowColour;
    QFont m_headerFont;
};
