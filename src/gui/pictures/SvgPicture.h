#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QSvgRenderer>

// A picture of the resources drawn from its SVG: on a transparent pixmap, antialiased, filling
// the size asked for at the screen's pixel ratio. Every window draws its pictures through it.
class SvgPicture
{
public:
    explicit SvgPicture(const QString &fileName);

    // Whether the file could be read as a picture.
    bool isValid() const { return m_renderer.isValid(); }
    QPixmap pixmap(const QSize &size, qreal devicePixelRatio = 1.0);

private:
    QSvgRenderer m_renderer;
};
