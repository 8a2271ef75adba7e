#pragma once

#include <QIcon>
#include <QIconEngine>

#include <array>
#include <memory>

class SvgPicture;

// An icon of a picture drawn from its SVG file at 16, 24, 32 and 48 pixels, each size only when it
// is first asked for: the pictures of rows, menus and dialogs nobody has seen yet cost nothing, not
// even the reading of their file. It answers as an icon holding all four sizes does, since those
// are what the drawn ones are picked from.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(const QString &fileName);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool isNull() override;

private:
    static constexpr std::array<int, 4> Sizes{16, 24, 32, 48};

    // The size an icon of all four picks for `wanted`: the smallest that covers it, else the
    // largest.
    static std::size_t pick(const QSize &wanted);
    // That size, drawn now if it was not yet.
    void draw(const QSize &wanted);

    QString m_fileName;
    std::shared_ptr<SvgPicture> m_picture; // read on the first drawing
    QIcon m_drawn; // the sizes drawn so far
    std::array<bool, Sizes.size()> m_isDrawn{};
};
