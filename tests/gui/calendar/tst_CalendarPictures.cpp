/*
 * Checks the picture routines: each flag, zodiac and animal picture is drawn at its size and
 * mostly opaque, a device pixel ratio doubles the pixels, numbers out of range give null pixmaps,
 * and the flag label shows only on a country's flag day.
 */
#include "gui/calendar/CalendarPictures.h"
#include "calendar/FlagDay.h"
#include "core/Clock.h"
#include "languages/Languages.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {
// How many pixels of the picture are not transparent.
int paintedPixels(const QPixmap &pixmap)
{
    // Converting first lets qAlpha read a real alpha channel whatever format the pixmap came in;
    // an opaque format then counts every pixel as painted.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}
} // namespace

class tst_CalendarPictures : public QObject
{
    Q_OBJECT
private slots:
    void everyPictureIsDrawn()
    {
        // Walks every country value from Sweden through BelgiumFlemish as plain ints.
        for (int country = Country::Sweden; country <= Country::BelgiumFlemish; ++country) {
            const QPixmap flag = CalendarPictures::flagPicture(country);
            QCOMPARE(flag.size(), QSize(22, 14));
            // A flag fills its whole rectangle.
            QCOMPARE(paintedPixels(flag), 22 * 14);
        }
        for (int number = 1; number <= 12; ++number) {
            for (const QPixmap &picture : {CalendarPictures::zodiacPicture(number), CalendarPictures::animalPicture(number)}) {
                QCOMPARE(picture.size(), QSize(48, 48));
                // More than half of the 2304 pixels must be painted; the message names the picture
                // number that failed.
                QVERIFY2(paintedPixels(picture) > 48 * 48 / 2, qPrintable(QString::number(number)));
            }
        }
    }

    void highResolutionPictures()
    {
        const QPixmap flag = CalendarPictures::flagPicture(Country::UnitedKingdom, CalendarPictures::flagSize, 2.0);
        // At ratio 2.0 the flag has 44 by 28 device pixels, twice each side of the 22 by 14 flag.
        QCOMPARE(flag.size(), QSize(44, 28));
        QCOMPARE(flag.devicePixelRatio(), 2.0);
    }

    void unknownNumbersGiveEmptyPictures()
    {
        QVERIFY(CalendarPictures::flagPicture(Country::None).isNull());
        QVERIFY(CalendarPictures::flagPicture(11).isNull());
        // Zodiac and animal pictures run from 1 to 12, so 0 and 13 fall outside.
        QVERIFY(CalendarPictures::zodiacPicture(0).isNull());
        QVERIFY(CalendarPictures::animalPicture(13).isNull());
    }

    void flagShownOnlyOnFlagDays()
    {
        const Languages languages;
        QLabel picture;
        // The call returns whether a flag was shown and sets the label's visibility, tooltip and
        // picture to match; 14 June is a flag day for the United States, 15 June is not.
        QVERIFY(CalendarPictures::showFlagPicture(&picture, Clock(QDate(2026, 6, 14)), Country::UnitedStates, languages));
        QVERIFY(!picture.isHidden());
        QCOMPARE(picture.toolTip(), QStringLiteral("Official flag day (Flag Day (249 years))"));
        QCOMPARE(picture.pixmap().size(), QSize(22, 14));
        QVERIFY(!CalendarPictures::showFlagPicture(&picture, Clock(QDate(2026, 6, 15)), Country::UnitedStates, languages));
        QVERIFY(picture.isHidden());
        // With no country nothing is shown, whatever the date.
        QVERIFY(!CalendarPictures::showFlagPicture(&picture, Clock(QDate(2026, 6, 6)), Country::None, languages));
        QVERIFY(picture.isHidden());
    }
};

QTEST_MAIN(tst_CalendarPictures)
#include "tst_CalendarPictures.moc"
