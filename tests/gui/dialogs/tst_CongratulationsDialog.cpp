/*
 * Checks the birthday congratulations window: five row slots that scroll over longer lists, mail
 * links only for valid addresses when links are on, followed links kept per person, which ways of
 * closing record the shown persons in the reminder bookkeeping, and the helpers for translucency,
 * background pictures, glyph colours and mail. The temporary folder and mail catcher live for the
 * whole run, while init rebuilds the store, settings and bookkeeping before each test, so one
 * test's records do not reach the next.
 */
#include "core/Clock.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "gui/dialogs/CongratulationsDialog.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/LinkLabel.h"
#include "gui/platform/NotificationSound.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/MailCatcher.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
// The day every clock here reads, so dates encoded for 10 June are today's birthdays.
const QDate Today(2026, 6, 10);
const QString FileA = QStringLiteral("/lists/a.vrn");
} // namespace

class tst_CongratulationsDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Clock m_clock{Today};
    Languages m_languages;
    RecordingMessenger m_messenger;
    FormatSettings m_format;
    NotificationSound m_sound;
    MailCatcher m_mail;
    // Rebuilt by init before each test; the bookkeeping is given the store and settings, so those
    // are made first.
    std::unique_ptr<RegistryStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ReminderBookkeeping> m_bookkeeping;

    // Persons named "P1, 31", "P2, 32", ...; those listed in `withEmail` get an address.
    static TodaysBirthdays birthdays(int count, const QList<int> &withEmail = {})
    {
        TodaysBirthdays found;
        for (int i = 1; i <= count; ++i) {
            found.rows.push_back({QStringLiteral("P%1, %2").arg(i).arg(30 + i),
                                  withEmail.contains(i) ? QStringLiteral("p%1@example.se").arg(i) : QString(),
                                  QStringLiteral("a")});
            found.persons.emplace_back(FileA, nameDateOf(QStringLiteral("P%1").arg(i), 0));
        }
        return found;
    }
    CongratulationsDialog *open(TodaysBirthdays found)
    {
        // The dialog owns itself: WA_DeleteOnClose frees it after closing, so tests hold it in a
        // QPointer and either delete it or check that the pointer turns null.
        auto *dialog = new CongratulationsDialog({m_languages, m_format, m_clock, *m_settings, *m_bookkeeping, m_sound},
                                                 std::move(found));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setupAppearance();
        dialog->show();
        return dialog;
    }
    // The texts the slots show, "link:" before a link.
    static QStringList shown(CongratulationsDialog *dialog)
    {
        QStringList texts;
        for (int slot = 0; slot < CongratulationsDialog::SlotCount; ++slot) {
            // A label counts only when visible, so empty or hidden slots add nothing to the list.
            if (dialog->rowLabel(slot)->isVisible())
                texts.append(dialog->rowLabel(slot)->text());
            if (dialog->linkLabel(slot)->isVisible())
                texts.append(QStringLiteral("link:") + dialog->linkLabel(slot)->text());
        }
        return texts;
    }
    static bool visible(CongratulationsDialog *dialog, const char *name)
    {
        return dialog->findChild<QToolButton *>(QLatin1StringView(name))->isVisible();
    }
    // Deletion after closing is posted as a DeferredDelete event; sending posted events of that
    // type frees the dialog without running an event loop.
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:

    void init()
    {
        m_store = std::make_unique<RegistryStore>(m_dir.filePath(QStringLiteral("Vornelle.reg")), m_clock);
        m_settings = std::make_unique<Settings>(QString());
        m_bookkeeping = std::make_unique<ReminderBookkeeping>(*m_store, *m_settings, m_clock, m_languages, m_messenger);
        // Only FileA is a reminder file, matching the persons built by birthdays.
        m_bookkeeping->setReminderFiles({FileA});
        // The mail catcher outlives each test, so its URLs are cleared to keep the counts per
        // test.
        m_mail.urls.clear();
    }

    void threeRowsNoScrolling()
    {
        QPointer<CongratulationsDialog> dialog = open(birthdays(3));
        // Three rows fit the slots, so neither scroll button shows and focus starts on Close.
        QCOMPARE(shown(dialog), (QStringList{"P1, 31", "P2, 32", "P3, 33"}));
        QVERIFY(!visible(dialog, "pbUp"));
        QVERIFY(!visible(dialog, "pbDown"));
        QCOMPARE(dialog->focusWidget(), dialog->findChild<QPushButton *>("pbClose"));
        delete dialog;
    }

    void moreThanFiveRowsScroll()
    {
        QPointer<CongratulationsDialog> dialog = open(birthdays(7));
        QCOMPARE(shown(dialog), (QStringList{"P1, 31", "P2, 32", "P3, 33", "P4, 34", "P5, 35"}));
        QVERIFY(!visible(dialog, "pbUp"));
        // Seven rows over five slots: at the top only Down shows.
        QVERIFY(visible(dialog, "pbDown"));
        QTest::mouseClick(dialog->findChild<QToolButton *>("pbDown"), Qt::LeftButton);
        QCOMPARE(shown(dialog), (QStringList{"P2, 32", "P3, 33", "P4, 34", "P5, 35", "P6, 36"}));
        QVERIFY(visible(dialog, "pbUp"));
        dialog->scrollDown();
        // Two steps down show P3 to P7, the end of the list, so Down hides.
        QCOMPARE(shown(dialog).last(), QStringLiteral("P7, 37"));
        QVERIFY(!visible(dialog, "pbDown"));
        // The wheel scrolls one row back, however far it turns.
        QWheelEvent wheel(QPointF(10, 10), dialog->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 360),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(dialog, &wheel);
        // Before the wheel the last shown index is 6 (P7); 360 is three 120-unit notches, yet it
        // moves back only one row, to 5.
        QCOMPARE(dialog->lastIndex(), 5);
        delete dialog;
    }

    void linksOnlyForValidAddresses_data()
    {
        QTest::addColumn<bool>("useLinks");
        QTest::addColumn<QStringList>("expected");
        // Only Ann's address is valid; Bo's is empty and Cid's is not an address, so both stay
        // plain text even with links on.
        QTest::newRow("links on") << true << QStringList{"link:Ann, 30", "Bo, 40", "Cid, 50"};
        QTest::newRow("links off") << false << QStringList{"Ann, 30", "Bo, 40", "Cid, 50"};
    }

    void linksOnlyForValidAddresses()
    {
        QFETCH(bool, useLinks);
        QFETCH(QStringList, expected);
        m_settings->setValue<Setting::UseEmailLinks>(useLinks);
        TodaysBirthdays found;
        found.rows = {{"Ann, 30", "ann@example.se", "a"}, {"Bo, 40", "", "a"}, {"Cid, 50", "not an address", "a"}};
        QPointer<CongratulationsDialog> dialog = open(found);
        QCOMPARE(shown(dialog), expected);
        delete dialog;
    }

    void ampersandShowsItself()
    {
        TodaysBirthdays found;
        found.rows = {{"Tom & Jerry, 30", "", "a"}};
        QPointer<CongratulationsDialog> dialog = open(found);
        // The shown text keeps the single ampersand as written.
        QCOMPARE(shown(dialog), QStringList{"Tom & Jerry, 30"});
        delete dialog;
    }

    void linkSendsMailAndStaysFollowed()
    {
        // Only P1 has an address, and seven rows allow scrolling P1 out of slot 0 and back.
        QPointer<CongratulationsDialog> dialog = open(birthdays(7, {1}));
        LinkLabel *link = dialog->linkLabel(0);
        QVERIFY(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(m_mail.urls.size(), 1);
        // The subject is percent-encoded into the mailto URL: a space becomes %20 and "!" becomes
        // %21.
        QCOMPARE(m_mail.urls.first().toEncoded(), QByteArray("mailto:p1@example.se?subject=Happy%20Birthday%21"));
        dialog->scrollDown();
        // Slot 0 now shows P2, who has no address, so its link is hidden.
        QVERIFY(!dialog->linkLabel(0)->isVisible());
        dialog->scrollUp();
        // Back on P1 the link is still followed, so the followed state belongs to the person's
        // row, not to the reused label.
        QVERIFY(dialog->linkLabel(0)->isFollowed());
        QCOMPARE(dialog->linkLabel(0)->currentColour(), dialog->linkLabel(0)->followedColour());
        delete dialog;
    }

    void closingMarksShownPersons_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("marked");
        QTest::newRow("Close button") << 0 << true;
        QTest::newRow("Escape") << 1 << true;
        // The Close button and Escape record the shown persons; close() alone records nobody.
        QTest::newRow("close request") << 2 << false;
    }

    void closingMarksShownPersons()
    {
        QFETCH(int, how);
        QFETCH(bool, marked);
        QPointer<CongratulationsDialog> dialog = open(birthdays(2));
        if (how == 0)
            QTest::mouseClick(dialog->findChild<QPushButton *>("pbClose"), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        // Every way closes the dialog; delivering the posted delete shows that it was freed.
        processDeletes();
        QVERIFY(dialog.isNull());
        const QStringList expected =
            marked ? QStringList{nameDateOf("P1", 0), nameDateOf("P2", 0)} : QStringList();
        // Recorded under FileA, one entry for each person shown, in row order.
        QCOMPARE(m_bookkeeping->listShownPersons(FileA), expected);
    }

    void nobodyToday()
    {
        // This file is never written, so no birthdays are found and the call returns false.
        const QString file = m_dir.filePath(QStringLiteral("empty.vrn"));
        m_bookkeeping->setReminderFiles({file});
        NeutralListFileServices listFilesServices(m_languages, m_messenger);
        ListFileModule listFiles(m_languages, m_messenger, listFilesServices.services());
        QVERIFY(!CongratulationsDialog::showCongratulations(
            {m_languages, m_format, m_clock, *m_settings, *m_bookkeeping, m_sound}, listFiles, m_messenger, nullptr));
    }

    // From the reminder file to the window: a birthday without a year is greeted by name alone.
    void withoutAYearNoAge()
    {
        const QString file = m_dir.filePath(QStringLiteral("family.vrn"));
        // Ann turns 36 today (2026 − 1990); Noor's date is encoded with year 1604 and is expected
        // with her name alone; Olle's birthday is 11 June, not today, so he is left out.
        QVERIFY(TestSupport::writeListFile(
            file, {Person(QStringLiteral("Ann"), QString(), DateValues::encode(1990, 6, 10)),
                   Person(QStringLiteral("Noor"), QString(), DateValues::encode(1604, 6, 10)),
                   Person(QStringLiteral("Olle"), QString(), DateValues::encode(1604, 6, 11))}));
        m_bookkeeping->setReminderFiles({file});
        NeutralListFileServices listFilesServices(m_languages, m_messenger);
        ListFileModule listFiles(m_languages, m_messenger, listFilesServices.services());
        QPointer<CongratulationsDialog> opened;
        QStringList texts;
        // The timer fires only once an event loop runs, which this test expects inside
        // showCongratulations; there it reads the shown texts through the pointer that the call
        // fills and closes the window so the call can return.
        QTimer::singleShot(0, this, [&] {
            if (opened) {
                texts = shown(opened);
                opened->close();
            }
        });
        QVERIFY(CongratulationsDialog::showCongratulations(
            {m_languages, m_format, m_clock, *m_settings, *m_bookkeeping, m_sound}, listFiles, m_messenger, nullptr,
            CongratulationsDialog::Greeting::NotYetShown, &opened));
        QCOMPARE(texts, (QStringList{"Ann, 36", "Noor"}));
    }

    void translucencyAlpha_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("alpha");
        // Alpha falls as translucency rises: 0 percent is fully opaque at 255, 50 percent gives
        // 128.
        QTest::newRow("0") << 0 << 255;
        QTest::newRow("10") << 10 << 230;
        QTest::newRow("30") << 30 << 178;
        QTest::newRow("50") << 50 << 128;
        QTest::newRow("90") << 90 << 26;
    }

    void translucencyAlpha()
    {
        QFETCH(int, percent);
        QFETCH(int, alpha);
        QCOMPARE(DialogHelpers::translucencyAlpha(percent), alpha);
    }

    void loadPicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("tile");
        QTest::addColumn<bool>("builtIn");
        // Without a usable file the built-in picture is given instead; a PNG is read by its
        // content even under a .dat name.
        QTest::newRow("no file") << "" << false << true;
        QTest::newRow("missing file") << "missing" << false << true;
        QTest::newRow("not a picture") << "garbage" << false << true;
        QTest::newRow("PNG") << "png" << false << false;
        QTest::newRow("PNG, tiled") << "png" << true << false;
    }

    void loadPicture()
    {
        QFETCH(QString, kind);
        QFETCH(bool, tile);
        QFETCH(bool, builtIn);
        QString path;
        if (kind == "missing")
            path = m_dir.filePath(QStringLiteral("absent.png"));
        if (kind == "garbage") {
            path = m_dir.filePath(QStringLiteral("garbage.png"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
        }
        if (kind == "png") {
            path = m_dir.filePath(QStringLiteral("small.dat"));
            QImage small(10, 8, QImage::Format_RGB32);
            small.fill(Qt::red);
            QVERIFY(small.save(path, "PNG"));
        }
        const QSize size(366, 211);
        const DialogHelpers::LoadedPicture picture = DialogHelpers::loadPicture(path, size, tile);
        QVERIFY(!picture.image.isNull());
        QCOMPARE(picture.builtIn, builtIn);
        QVERIFY(!picture.animated);
        // The built-in picture and a tiled one fill the requested 366 by 211 in device-independent
        // pixels; an untiled PNG keeps its own 10 by 8.
        if (builtIn || tile)
            QCOMPARE(picture.image.deviceIndependentSize().toSize(), size);
        else
            QCOMPARE(picture.image.size(), QSize(10, 8));
    }

    void builtInPictureIsSharpAtScaleTwo()
    {
        const DialogHelpers::LoadedPicture picture = DialogHelpers::loadPicture(QString(), QSize(366, 211), false, 2.0);
        // At ratio 2.0 the built-in picture is made with twice the pixels on each side, 732 by
        // 422.
        QCOMPARE(picture.image.size(), QSize(732, 422));
        QCOMPARE(picture.image.devicePixelRatio(), 2.0);
    }

    void recolourGlyph_data()
    {
        QTest::addColumn<QColor>("pixel");
        QTest::addColumn<bool>("replaceWhite");
        QTest::addColumn<QColor>("buttonText");
        QTest::addColumn<QColor>("expected");
        // Black pixels take the button text colour; white ones become the given blue only when
        // replaceWhite is set; a red pixel becomes dark green when the button text is red too, and
        // stays red otherwise.
        QTest::newRow("black takes the button text") << QColor(Qt::black) << false << QColor(10, 20, 30)
                                                     << QColor(10, 20, 30);
        QTest::newRow("white replaced") << QColor(Qt::white) << true << QColor(Qt::black) << QColor(0, 0, 255);
        QTest::newRow("white kept") << QColor(Qt::white) << false << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("red on red text") << QColor(Qt::red) << false << QColor(Qt::red) << QColor(0, 128, 0);
        QTest::newRow("red kept") << QColor(Qt::red) << false << QColor(Qt::black) << QColor(Qt::red);
    }

    void recolourGlyph()
    {
        QFETCH(QColor, pixel);
        QFETCH(bool, replaceWhite);
        QFETCH(QColor, buttonText);
        QFETCH(QColor, expected);
        QImage glyph(2, 2, QImage::Format_ARGB32);
        glyph.fill(pixel);
        // The glyph is recoloured in place; one pixel stands for all, since the image was filled
        // with one colour.
        DialogHelpers::recolourGlyph(glyph, replaceWhite, QColor(0, 0, 255), buttonText);
        QCOMPARE(glyph.pixelColor(1, 1), expected);
    }

    void sendMailOpensTheEncodedAddress()
    {
        QVERIFY(DialogHelpers::sendMail(QStringLiteral("bo@example.se"), QStringLiteral("Grattis på dagen")));
        QCOMPARE(m_mail.urls.size(), 1);
        // The subject goes into the URL as UTF-8 with percent escapes, so "å" becomes %C3%A5 and
        // each space %20.
        QCOMPARE(m_mail.urls.first().toEncoded(), QByteArray("mailto:bo@example.se?subject=Grattis%20p%C3%A5%20dagen"));
    }
};

QTEST_MAIN(tst_CongratulationsDialog)
#include "tst_CongratulationsDialog.moc"
