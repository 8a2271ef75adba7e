#include "gui/pictures/SvgIconEngine.h"

#include "gui/pictures/SvgPicture.h"

#include <QGuiApplication>
#include <QPainter>

SvgIconEngine::SvgIconEngine(const QString &fileName) : m_fileName(fileName) {}

std::size_t SvgIconEngine::pick(const QSize &wanted)
{
    const qint64 area = qint64(wanted.width()) * wanted.height();
    for (std::size_t at = 0; at < Sizes.size(); ++at) {
        if (qint64(Sizes[at]) * Sizes[at] >= area)
            return at;
    }
    return Sizes.size() - 1;
}

void SvgIconEngine::draw(const QSize &wanted)
{
    // An icon of several sizes picks among those it holds the way it would among all four, as
    // long as the one it would pick among all four is among them.
    const std::size_t at = pick(wanted);
    if (m_isDrawn[at])
        return;
    if (!m_picture)
        m_picture = std::make_shared<SvgPicture>(m_fileName);
    m_drawn.addPixmap(m_picture->pixmap(QSize(Sizes[at], Sizes[at])));
    m_isDrawn[at] = true;
}

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // The icon fills the rectangle with its pixmap for the pixel ratio of the device painted on.
    draw(rect.size() * (painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio()));
    m_drawn.paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize SvgIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const int side = Sizes[pick(size)];
    QSize actual(side, side);
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    draw(size);
    // At the ratio 1 the icon hands over the pixmap of the size asked for as its engine makes it.
    return m_drawn.pixmap(size, 1.0, mode, state);
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off) {
        for (const int side : Sizes)
            sizes << QSize(side, side);
    }
    return sizes;
}

QString SvgIconEngine::key() const
{
    return QStringLiteral("SvgIconEngine");
}

QIconEngine *SvgIconEngine::clone() const
{
    return new SvgIconEngine(*this);
}

bool SvgIconEngine::isNull()
{
    return false;
}
