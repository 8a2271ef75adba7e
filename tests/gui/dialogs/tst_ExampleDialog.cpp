/*
 * Checks the colour example dialog built from a set of setting values: its texts and text colour,
 * that the e-mail link exists only when mail links are on, how the link changes colour and
 * underline on click and hover, and how a user background sets the window opacity and warns
 * through the messenger when the picture cannot be used.
 */
#include "core/RecordingMessenger.h"
#include "gui/dialogs/ExampleDialog.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class tst_ExampleDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;

    // A shared starting set that tests copy and change one value at a time. Colours are stored
    // with red in the lowest byte, so 0x000000FF is red and 0x00FF0000 is blue.
    static SettingValues settings()
    {
        SettingValues chosen;
        chosen.setValue<Setting::TextColor>(0x000000FF); // red
        chosen.setValue<Setting::ShadowColor>(0x00808080);
        chosen.setValue<Setting::LinkColor>(0x00FF0000);        // blue
        chosen.setValue<Setting::VisitedLinkColor>(0x00800080); // purple
        chosen.setValue<Setting::UseHoverLinkColor>(true);
        chosen.setValue<Setting::HoverLinkColor>(0x0000FF00); // green
        chosen.setValue<Setting::UseEmailLinks>(true);
        chosen.setValue<Setting::UnderlineMode>(2); // never
        return chosen;
    }

private slots:
    void texts()
    {
        RecordingMessenger messenger;
        ExampleDialog dialog(m_languages, messenger, settings());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Color Example"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblText"))->text(), QStringLiteral("This is plain text"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblText"))->palette().color(QPalette::WindowText),
                 QColor(Qt::red));
        QCOMPARE(dialog.link()->text(), QStringLiteral("This is an e-mail link"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pbClose"))->text(), QStringLiteral("Close"));
        // Building the dialog from these values sends no message.
        QVERIFY(messenger.records.isEmpty());
    }

    void noLinkWithoutEmailLinks()
    {
        RecordingMessenger messenger;
        SettingValues chosen = settings();
        chosen.setValue<Setting::UseEmailLinks>(false);
        ExampleDialog dialog(m_languages, messenger, chosen);
        // With mail links off no link label is made at all, not just hidden.
        QVERIFY(!dialog.link());
        QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("lblEmail")));
    }

    // A click only marks the link as visited: it takes the visited colour.
    void linkColours()
    {
        RecordingMessenger messenger;
        SettingValues chosen = settings();
        // Underline on hover, so the link starts without an underline.
        chosen.setValue<Setting::UnderlineMode>(1); // on hover
        ExampleDialog dialog(m_languages, messenger, chosen);
        dialog.show();
        // The link is shown on screen before it is clicked and before any enter or leave event is
        // sent.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLabel *link = dialog.link();
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(!link->font().underline());
        QTest::mouseClick(link, Qt::LeftButton);
        QVERIFY(dialog.linkVisited());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        // Once left after a click, the link takes the visited colour, purple 0x00800080.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(128, 0, 128));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(link, &enter);
        // On entering, the hover colour is on, so the link turns green and, in hover mode, gains
        // its underline.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::green));
        QVERIFY(link->font().underline());
    }

    void background_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a picture") << "picture.png" << QString();
        // Expected message starts: none for a readable picture, a cannot-open warning for a file
        // that does not exist, and a format warning for a file that is not a picture.
        QTest::newRow("deleted") << "deleted.png" << "Cannot open the %1 file.";
        QTest::newRow("not a picture") << "text.png" << "Selected picture format is not supported by Vornelle.";
    }
    void background()
    {
        QFETCH(QString, file);
        QFETCH(QString, warning);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        // Only picture.png and text.png are written; deleted.png never exists.
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("picture.png"))));
        QVERIFY(TestSupport::writeFile(m_dir.filePath(QStringLiteral("text.png")), "not a picture"));
        RecordingMessenger messenger;
        SettingValues chosen = settings();
        chosen.setValue<Setting::DefaultBackground>(false);
        chosen.setValue<Setting::UserBackground>(m_dir.filePath(file));
        // Translucency 30 gives an opacity near 0.7; held in 8 bits it lands at, for example,
        // 178/255, about 0.698, inside the 0.005 tolerance.
        chosen.setValue<Setting::Translucency>(30);
        ExampleDialog dialog(m_languages, messenger, chosen);
        // The opacity is kept in 8 bits.
        QVERIFY2(qAbs(dialog.windowOpacity() - 0.7) < 0.005, qPrintable(QString::number(dialog.windowOpacity())));
        if (warning.isEmpty()) {
            QVERIFY(messenger.records.isEmpty());
        } else {
            QCOMPARE(messenger.records.size(), 1);
            QCOMPARE(messenger.records.first().kind, MessageKind::Warning);
            // The warning's %1 takes the full chosen path, and only the start of the text is
            // compared.
            QVERIFY2(messenger.records.first().text.startsWith(warning.arg(chosen.value<Setting::UserBackground>())),
                     qPrintable(messenger.records.first().text));
        }
    }
};

QTEST_MAIN(tst_ExampleDialog)
#include "tst_ExampleDialog.moc"
