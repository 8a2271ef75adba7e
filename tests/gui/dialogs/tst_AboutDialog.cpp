#include "gui/dialogs/AboutDialog.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {
// The address and the years are values of the build, given to the test as the build has them.
const QString SupportAddress = QStringLiteral(VORNELLE_SUPPORT_ADDRESS);
} // namespace

class tst_AboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        // Columns: language index, window title, and a tooltip pattern whose %1 takes the support
        // address.
        QTest::newRow("English") << 0 << "About Vornelle" << "Sends e-mail to %1.";
        QTest::newRow("Swedish") << 1 << "Om Vornelle" << "Skickar e-post till %1.";
    }
    void texts()
    {
        QFETCH(int, language);
        Languages languages;
        RecordingMessenger messenger;
        // The language is switched before the dialog is built, so the dialog is made with that
        // language's texts.
        languages.setLanguage(language, messenger);
        AboutDialog about(languages);
        QTEST(about.windowTitle(), "caption");
        QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblProduct"))->text(), QStringLiteral("Vornelle 3.50 (Build 88)"));
        QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblCopyright"))->text(),
                 QStringLiteral("Copyright © " VORNELLE_COPYRIGHT_YEARS));
        QFETCH(QString, hint);
        auto *link = about.findChild<QLabel *>(QStringLiteral("lblAuthor"));
        QCOMPARE(link->toolTip(), hint.arg(SupportAddress));
        QCOMPARE(link->accessibleName(), SupportAddress);
        // The address appears HTML-escaped in the label's markup, so the check escapes it the same
        // way.
        QVERIFY(link->text().contains(QStringLiteral("href=\"mailto:") + SupportAddress.toHtmlEscaped() + QLatin1Char('"')));
        QVERIFY(!about.findChild<QLabel *>(QStringLiteral("lblRights"))->text().isEmpty());
        QVERIFY(about.findChild<QPushButton *>(QStringLiteral("pbOk"))->isDefault());
    }

    // The link writes to the support address and then shows as visited.
    void linkStartsAnEmail()
    {
        Languages languages;
        QList<QUrl> opened;
        // The third argument opens URLs in place of the system; this one records each URL it is
        // given and reports success.
        AboutDialog about(languages, nullptr, [&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        auto *link = about.findChild<QLabel *>(QStringLiteral("lblAuthor"));
        QVERIFY(!about.linkVisited());
        emit link->linkActivated(QStringLiteral("mailto:") + SupportAddress);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:") + SupportAddress)});
        QVERIFY(about.linkVisited());
        // After a visit the label's text carries the name of the palette's visited-link colour.
        QVERIFY(link->text().contains(about.palette().color(QPalette::LinkVisited).name()));
    }

    void okClosesAndFrees()
    {
        Languages languages;
        QPointer<AboutDialog> about = new AboutDialog(languages);
        about->show();
        // Return presses the default OK button; the dialog then deletes itself, and QTRY_VERIFY
        // runs the event loop until the guarded pointer turns null.
        QTest::keyClick(about, Qt::Key_Return);
        QTRY_VERIFY(!about);
    }
};

QTEST_MAIN(tst_AboutDialog)
#include "tst_AboutDialog.moc"
