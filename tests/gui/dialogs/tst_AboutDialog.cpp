#include "gui/dialogs/AboutDialog.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

class tst_AboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("English") << 0 << "About Vornelle" << "Sends e-mail to %1.";
        QTest::newRow("Swedish") << 1 << "Om Vornelle" << "Skickar e-post till %1.";
    }
    void texts()
    {
        QFETCH(int, language);
        Languages languages;
        RecordingMessenger messenger;
        languages.setLanguage(language, messenger);
        AboutDialog about(languages);
        QTEST(about.windowTitle(), "caption");
        QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblProduct"))->text(), QStringLiteral("Vornelle 3.50 (Build 88)"));
        // The address and the years are values of the build.
        QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblCopyright"))->text(),
                 QStringLiteral("Copyright © ") + AboutDialog::copyrightYears());
        QFETCH(QString, hint);
        QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblAuthor"))->toolTip(), hint.arg(AboutDialog::supportAddress()));
        QVERIFY(!about.findChild<QLabel *>(QStringLiteral("lblRights"))->text().isEmpty());
        QVERIFY(about.findChild<QPushButton *>(QStringLiteral("pbOk"))->isDefault());
    }

    // The link writes to the support address and then shows as visited.
    void linkStartsAnEmail()
    {
        Languages languages;
        AboutDialog about(languages);
        QList<QUrl> opened;
        about.openUrl = [&opened](const QUrl &url) {
            opened.append(url);
            return true;
        };
        auto *link = about.findChild<QLabel *>(QStringLiteral("lblAuthor"));
        QVERIFY(!about.linkVisited());
        emit link->linkActivated(QStringLiteral("mailto:") + AboutDialog::supportAddress());
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:") + AboutDialog::supportAddress())});
        QVERIFY(about.linkVisited());
        QVERIFY(link->text().contains(about.palette().color(QPalette::LinkVisited).name()));
    }

    void okClosesAndFrees()
    {
        Languages languages;
        QPointer<AboutDialog> about = new AboutDialog(languages);
        about->show();
        QTest::keyClick(about, Qt::Key_Return);
        QTRY_VERIFY(!about);
    }
};

QTEST_MAIN(tst_AboutDialog)
#include "tst_AboutDialog.moc"
