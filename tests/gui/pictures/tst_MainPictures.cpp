/*
 * Tests MainPictures::picture against a QIcon that is given all four SVG sizes up front. The test
 * icon is asked for actual sizes, pixmaps and painted images across many sides, pixel ratios,
 * modes and states, once with sides ascending and once descending, and every answer must equal the
 * reference's. An unknown or empty name must give a null icon.
 */
#include "gui/pictures/MainPictures.h"
#include "gui/pictures/SvgPicture.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {
// The pictures of the main window and of the dialogs that take theirs from it.
const QStringList pictureNames{QStringLiteral("USER"),       QStringLiteral("CAKE"),  QStringLiteral("REMINDER"),
                               QStringLiteral("NEW"),        QStringLiteral("OPEN"),  QStringLiteral("SAVE"),
                               QStringLiteral("PRINT"),      QStringLiteral("QUERY"), QStringLiteral("REMOVE"),
                               QStringLiteral("PROPERTIES"), QStringLiteral("ADD"),   QStringLiteral("VIEWS"),
                               QStringLiteral("GLOBE"),      QStringLiteral("WEBDOWN")};

// The icon as Qt's own engine keeps it when it is given the picture at all four sizes at once.
QIcon allSizesAtOnce(const QString &name)
{
    // Each picture is an SVG resource named after it, rendered at 16, 24, 32 and 48 pixels.
    SvgPicture svg(QStringLiteral(":/icons/%1.svg").arg(name));
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addPixmap(svg.pixmap(QSize(size, size)));
    return icon;
}

QImage painted(const QIcon &icon, const QRect &rect, qreal ratio, QIcon::Mode mode)
{
    // The image is 64 × 64 logical pixels at the given ratio, so it is 128 × 128 physical pixels
    // at 2.0. Filling it with transparent first keeps untouched pixels equal in both images.
    QImage image(QSize(64, 64) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode);
    return image;
}
} // namespace

class tst_MainPictures : public QObject
{
    Q_OBJECT
private slots:
    void answersAsAllSizesAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("smallestFirst");
        for (const QString &name : pictureNames) {
            // Two rows per picture, so each order of first requests is tried.
            QTest::addRow("%s, small sizes first", qPrintable(name)) << name << true;
            QTest::addRow("%s, large sizes first", qPrintable(name)) << name << false;
        }
    }

    // Each size is drawn when it is first asked for, yet whatever a widget asks of the icon, in
    // whatever order, gets what the icon holding all sizes gives.
    void answersAsAllSizesAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(bool, smallestFirst);
        const QIcon reference = allSizesAtOnce(name);
        const QIcon icon = MainPictures::picture(name);
        QVERIFY(!icon.isNull());
        // The sides fall below, between, on and above the four stored sizes, for example 1, 17, 33
        // and 96.
        QList<int> sides{1, 8, 12, 16, 17, 20, 22, 24, 25, 30, 32, 33, 40, 48, 49, 64, 96};
        if (!smallestFirst)
            std::reverse(sides.begin(), sides.end());
        for (const int side : std::as_const(sides)) {
            const QSize size(side, side);
            // A request with a shorter height is also made; side 17 asks for 17 × 9.
            for (const QSize &asked : {size, QSize(side, side / 2 + 1)}) {
                QCOMPARE(icon.actualSize(asked), reference.actualSize(asked));
                for (const qreal ratio : {1.0, 1.5, 2.0}) {
                    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                            const QPixmap shown = icon.pixmap(asked, ratio, mode, state);
                            const QPixmap expected = reference.pixmap(asked, ratio, mode, state);
                            // The pixel ratio must match as well as the pixels, since equal images
                            // at different ratios would be drawn at different sizes.
                            QCOMPARE(shown.devicePixelRatio(), expected.devicePixelRatio());
                            QCOMPARE(shown.toImage(), expected.toImage());
                        }
                    }
                }
            }
        }
        // The available sizes are checked last, after every size has been asked for.
        QCOMPARE(icon.availableSizes(), reference.availableSizes());
        QCOMPARE(icon.availableSizes(QIcon::Disabled), reference.availableSizes(QIcon::Disabled));
    }

    // Same rows as above: each picture in both orders.
    void paintsAsAllSizesAtOnce_data() { answersAsAllSizesAtOnce_data(); }

    // Painted straight away, as the views paint their rows, on screens of either pixel ratio.
    void paintsAsAllSizesAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(bool, smallestFirst);
        const QIcon reference = allSizesAtOnce(name);
        QList<int> sides{8, 16, 20, 24, 32, 40, 48, 64};
        if (!smallestFirst)
            std::reverse(sides.begin(), sides.end());
        for (const qreal ratio : {1.0, 2.0}) {
            // The icon is fetched again for each ratio and painted at every side straight away,
            // with no pixmap requests made first.
            const QIcon icon = MainPictures::picture(name);
            for (const int side : std::as_const(sides)) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                    const QRect rect(0, 0, side, side);
                    QCOMPARE(painted(icon, rect, ratio, mode), painted(reference, rect, ratio, mode));
                }
            }
        }
    }

    void unknownNameGivesEmptyIcon()
    {
        QVERIFY(MainPictures::picture(QStringLiteral("NOSUCHPICTURE")).isNull());
        QVERIFY(MainPictures::picture(QString()).isNull());
    }
};

QTEST_MAIN(tst_MainPictures)
#include "tst_MainPictures.moc"
