/*
 * Runs the web-update dialog against a local HTTP server that serves an update description at
 * /vrnnew.ini and, where a test needs it, a download file. Each test builds a Fixture, opens the
 * dialog on that description and waits until the dialog reaches Finished or hides itself. It then
 * checks the shown information, the questions RecordingMessenger recorded, the buttons and the
 * files left in a temporary folder. The save-file choice comes from a callback that counts its
 * calls and returns a preset path. The offline test drives UpdateCommand instead, which asks its
 * questions before any dialog opens.
 */
#include "LocalHttpServer.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/SafeSaving.h"
#include "gui/internet/UpdateCommand.h"
#include "gui/internet/WebUpdateDialog.h"
#include "languages/Languages.h"
#include "platform/Drives.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class tst_WebUpdateDialog : public QObject
{
    Q_OBJECT
private slots:
    void endsWithoutDownload_data();
    void endsWithoutDownload();
    void downloadsTheNewerVersion();
    void questionCancelledClosesTheDialog();
    void failedDownloadLeavesNoFile_data();
    void failedDownloadLeavesNoFile();
    void cancelInTheSaveDialogAborts();
    void abortDuringTheDownloadWithoutTotal();
    void offlineCheckOffersRetry();
    void namesEachFailure_data();
    void namesEachFailure();
    void cancelWhileChecking();
};

namespace {
// Each copy takes 20 bytes and there are 2048 copies, making 40960 bytes. At 1024 bytes a kB that
// is 40.0, shown as "40,0 kB" with the comma separator set in formats().
const QByteArray Zip = QByteArray("PK\x03\x04 release bytes", 20).repeated(2048);

// Fixed locale formats, so size and time texts compare the same on any machine; the comma
// separator is what the kB checks expect.
RegionalSettings::LocaleFormats formats()
{
    RegionalSettings::LocaleFormats result;
    result.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    result.longDateFormat = QStringLiteral("dddd d MMMM yyyy");
    result.shortTimeFormat = QStringLiteral("HH:mm");
    result.longTimeFormat = QStringLiteral("HH:mm:ss");
    result.decimalSeparator = QStringLiteral(",");
    return result;
}

// Builds a [vrn] section with CRLF line ends; the tests pass a size of -1 when the size should
// read as unknown.
QByteArray description(qint64 version, qint64 size, const QUrl &url)
{
    return "[vrn]\r\nversion=" + QByteArray::number(version) + "\r\nname=Vornelle 3.51\r\nurl=" + url.toEncoded()
           + "\r\nsize=" + QByteArray::number(size) + "\r\n";
}

// Members are built in declaration order, so folder exists before saving and target use its path,
// and languages before regional. They are destroyed in reverse order, so the dialog goes before
// the server and the services it was given.
struct Fixture
{
    QTemporaryDir folder;
    LocalHttpServer server;
    Languages languages;
    RecordingMessenger messenger;
    RegionalSettings regional{languages};
    Drives drives;
    SafeSaving saving{drives, languages, messenger, folder.path()};
    std::unique_ptr<WebUpdateDialog> dialog;
    // Path the save callback hands back; cancelInTheSaveDialogAborts clears it so the callback
    // answers as if the save dialog had been cancelled.
    QString target = folder.filePath(QStringLiteral("vrn351.zip"));
    int saveDialogs = 0;
    QString proposed;

    // Normalising once puts these formats into regional, which the dialog receives through
    // services().
    Fixture() { regional.normaliseRegionalSettings(formats()); }
    // The save callback records the proposed name and counts its calls, so tests can tell whether
    // the dialog got as far as choosing a file.
    WebUpdateServices services()
    {
        return {languages, regional, messenger, saving, nullptr, [this](const QString &name) {
                    ++saveDialogs;
                    proposed = name;
                    return target;
                }};
    }
    void open(const QByteArray &ini, int status = 200) { open(LocalHttpServer::Response{status, ini}); }
    void open(const LocalHttpServer::Response &response)
    {
        // The description is served before the dialog is built, since the dialog requests it from
        // the URL it is given.
        server.serve(QStringLiteral("/vrnnew.ini"), response);
        dialog = std::make_unique<WebUpdateDialog>(services(), server.url(QStringLiteral("/vrnnew.ini")));
        dialog->show();
    }
    template <typename T> T *child(const char *name) const { return dialog->findChild<T *>(QLatin1StringView(name)); }
    bool waitUntilFinished()
    {
        // True once the dialog has finished or hidden itself; it gives up after 30 seconds so a
        // hang fails the QVERIFY instead of blocking.
        return QTest::qWaitFor([this]() { return dialog->state() == WebUpdateDialog::State::Finished || !dialog->isVisible(); },
                               30000);
    }
    // Hidden files count too, so a leftover partial or temporary download also fails this check.
    bool noFile() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(); }
};
} // namespace

void tst_WebUpdateDialog::endsWithoutDownload_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("information");
    // Version 350088 is not offered as newer, while 350089 in downloadsTheNewerVersion is; the
    // malformed answers and the 404 all end in the same generic error line.
    QTest::newRow("same version") << QByteArray("[vrn]\nversion=350088\n") << 200 << "No updated version available.";
    QTest::newRow("no section vrn") << QByteArray("[update]\nversion=350100\n") << 200
                                    << "Web Update error! Try again later.";
    QTest::newRow("no version") << QByteArray("[vrn]\nname=Vornelle\n") << 200 << "Web Update error! Try again later.";
    QTest::newRow("404") << QByteArray("gone") << 404 << "Web Update error! Try again later.";
}

void tst_WebUpdateDialog::endsWithoutDownload()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, status);
    QFETCH(QString, information);
    Fixture fixture;
    fixture.open(ini, status);
    QVERIFY(fixture.waitUntilFinished());
    // Only the first line is compared, since an error text may carry further lines with details.
    QCOMPARE(fixture.dialog->information().section(QLatin1Char('\n'), 0, 0), information);
    // No recorded message means no download question was asked.
    QVERIFY(fixture.messenger.records.isEmpty());
    QCOMPARE(fixture.saveDialogs, 0);
    auto *close = fixture.child<QPushButton>("pbCancel");
    QVERIFY(close->isEnabled());
    // Once finished, the cancel button reads Close and hides the dialog when clicked.
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QVERIFY(!fixture.child<QPushButton>("pbOpen")->isEnabled());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!fixture.dialog->isVisible());
}

void tst_WebUpdateDialog::downloadsTheNewerVersion()
{
    Fixture fixture;
    fixture.server.serve(QStringLiteral("/vrn351.zip"), {200, Zip});
    // No answer is queued, so the question gets RecordingMessenger's default reply, which this
    // test expects to let the download go ahead.
    fixture.open(description(350089, Zip.size(), fixture.server.url(QStringLiteral("/vrn351.zip"))));
    QVERIFY(fixture.waitUntilFinished());
    QCOMPARE(fixture.messenger.records.size(), 1);
    QCOMPARE(fixture.messenger.records.constFirst().buttons, unsigned(MessageButton::OKCancel));
    QVERIFY(fixture.messenger.lastText().contains(QStringLiteral("Vornelle 3.51")));
    QVERIFY(fixture.messenger.lastText().contains(QStringLiteral("(40,0 kB)")));
    QCOMPARE(fixture.dialog->information(), QStringLiteral("Download complete"));
    QCOMPARE(fixture.dialog->savedPath(), fixture.target);
    QFile file(fixture.target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Zip);
    QVERIFY(fixture.child<QPushButton>("pbOpen")->isEnabled());
    QCOMPARE(fixture.child<QProgressBar>("pbProgress")->value(), 100);
    // The server records each request's user agent; the first request, for the description, must
    // carry the program's name.
    QCOMPARE(fixture.server.userAgents.constFirst(), QByteArray("Vornelle"));
}

void tst_WebUpdateDialog::questionCancelledClosesTheDialog()
{
    Fixture fixture;
    fixture.messenger.answers.enqueue(MessageResult::Cancel);
    // The download URL is never fetched: Cancel on the question rejects the dialog before a file
    // is chosen.
    fixture.open(description(350100, -1, QUrl(QStringLiteral("https://vornelle.example/vrn.zip"))));
    QVERIFY(QTest::qWaitFor([&]() { return !fixture.dialog->isVisible(); }, 30000));
    QCOMPARE(fixture.dialog->result(), int(QDialog::Rejected));
    // An unknown size reads "??? kB".
    QVERIFY(fixture.messenger.lastText().contains(QStringLiteral("(??? kB)")));
    QCOMPARE(fixture.saveDialogs, 0);
}

void tst_WebUpdateDialog::failedDownloadLeavesNoFile_data()
{
    QTest::addColumn<LocalHttpServer::Response>("response");
    QTest::addColumn<qint64>("announced");
    // The announced size is one byte more than is served, so the finished download must be
    // rejected.
    QTest::newRow("size does not match") << LocalHttpServer::Response{200, Zip} << qint64(Zip.size() + 1);
    // The server sends half the file and stops, so the download ends early.
    QTest::newRow("server closes half-way") << LocalHttpServer::Response{200, Zip, -1, Zip.size() / 2}
                                            << qint64(Zip.size());
    QTest::newRow("404") << LocalHttpServer::Response{404, "gone"} << qint64(Zip.size());
}

void tst_WebUpdateDialog::failedDownloadLeavesNoFile()
{
    QFETCH(LocalHttpServer::Response, response);
    QFETCH(qint64, announced);
    Fixture fixture;
    fixture.server.serve(QStringLiteral("/vrn351.zip"), response);
    fixture.open(description(350100, announced, fixture.server.url(QStringLiteral("/vrn351.zip"))));
    QVERIFY(fixture.waitUntilFinished());
    // QVERIFY2 prints the actual text when it does not match.
    QVERIFY2(fixture.dialog->information().startsWith(QStringLiteral("Web Update error! Try again later.\n(Error ")),
             qPrintable(fixture.dialog->information()));
    QVERIFY(!fixture.child<QPushButton>("pbOpen")->isEnabled());
    // A failed download must not leave a partial file behind.
    QVERIFY(fixture.noFile());
}

void tst_WebUpdateDialog::cancelInTheSaveDialogAborts()
{
    Fixture fixture;
    // An empty path from the save callback makes the dialog act as if saving was cancelled.
    fixture.target.clear();
    fixture.open(description(350100, 10, QUrl(QStringLiteral("https://vornelle.example/vrn.zip"))));
    QVERIFY(QTest::qWaitFor([&]() { return !fixture.dialog->isVisible(); }, 30000));
    QCOMPARE(fixture.saveDialogs, 1);
    // The proposal is the address's last part in the document folder.
    QVERIFY2(fixture.proposed.endsWith(QStringLiteral("/vrn.zip")), qPrintable(fixture.proposed));
    QCOMPARE(fixture.dialog->information(), QStringLiteral("Aborted..."));
    QCOMPARE(fixture.dialog->result(), int(QDialog::Rejected));
    // Only the description was requested, so no download started after the save was cancelled.
    QCOMPARE(fixture.server.requests, QStringList{QStringLiteral("/vrnnew.ini")});
}

void tst_WebUpdateDialog::abortDuringTheDownloadWithoutTotal()
{
    Fixture fixture;
    // No total announced by the server, and half the file before it waits.
    fixture.server.serve(QStringLiteral("/vrn351.zip"), {200, Zip, -2, Zip.size() / 2, true});
    fixture.open(description(350100, Zip.size(), fixture.server.url(QStringLiteral("/vrn351.zip"))));
    auto *status = fixture.child<QLabel>("lblStatus");
    // A non-empty status marks the first progress report, so the download is under way and the
    // server is holding the rest.
    QVERIFY(QTest::qWaitFor([&]() { return !status->text().isEmpty(); }, 30000));
    QCOMPARE(fixture.dialog->state(), WebUpdateDialog::State::Downloading);
    // With no total from the server, progress stays at 0 and the estimation at zero.
    QCOMPARE(fixture.child<QProgressBar>("pbProgress")->value(), 0);
    QCOMPARE(fixture.child<QLabel>("lblEstimation")->text(), QStringLiteral("00:00:00"));
    QVERIFY(status->text().endsWith(QStringLiteral("of ??? kB copied")));

    // Cancel during a download aborts it but, unlike cancelling earlier, leaves the dialog open
    // showing "Aborted...".
    QTest::mouseClick(fixture.child<QPushButton>("pbCancel"), Qt::LeftButton);
    QVERIFY(fixture.waitUntilFinished());
    QCOMPARE(fixture.dialog->information(), QStringLiteral("Aborted..."));
    QVERIFY(fixture.dialog->isVisible());
    QVERIFY(fixture.noFile());
}

void tst_WebUpdateDialog::offlineCheckOffersRetry()
{
    Fixture fixture;
    int attempts = 0;
    // The first callback reports the connection state, here offline; the second counts connection
    // attempts, which must stay at zero while offline.
    UpdateCommand command(fixture.services(), nullptr,
                          ConnectionCheck([]() { return std::optional<bool>(false); }, [&](const QUrl &) {
                              ++attempts;
                              return ConnectionCheck::Attempt{};
                          }));
    // Retry repeats the offline check and its message, then Cancel ends it, giving two messages in
    // all.
    fixture.messenger.answers.enqueue(MessageResult::Retry);
    fixture.messenger.answers.enqueue(MessageResult::Cancel);
    bool opened = false;
    connect(&command, &UpdateCommand::dialogOpened, this, [&]() { opened = true; });
    // checkForUpdates asks both questions before it returns, since the counts are checked straight
    // after with no wait.
    command.checkForUpdates();
    QCOMPARE(fixture.messenger.records.size(), 2);
    QCOMPARE(fixture.messenger.lastText(), QStringLiteral("Not connected to the Internet!"));
    QCOMPARE(fixture.messenger.records.constLast().buttons, unsigned(MessageButton::Retry | MessageButton::Cancel));
    QCOMPARE(attempts, 0);
    QVERIFY(!opened);
}

void tst_WebUpdateDialog::namesEachFailure_data()
{
    QTest::addColumn<LocalHttpServer::Response>("response");
    QTest::addColumn<QString>("named");
    // The third field and streamBytes are both 100 MiB (104857600 bytes), an answer the dialog
    // must stop as too large.
    LocalHttpServer::Response huge{200, {}, 100 * 1024 * 1024};
    huge.streamBytes = 100 * 1024 * 1024;
    QTest::newRow("no version") << LocalHttpServer::Response{200, "[vrn]\nname=Vornelle\n"}
                                << "The update server's answer holds no version.";
    // The Location header points back at the same path, so every redirect leads to another.
    QTest::newRow("redirect loop") << LocalHttpServer::Response{302, "", -1, -1, false, {"Location: /vrnnew.ini"}}
                                   << "The update server redirects the request too many times.";
    QTest::newRow("100 MB answer") << huge << "The update server's answer is larger than it may be.";
}

void tst_WebUpdateDialog::namesEachFailure()
{
    QFETCH(LocalHttpServer::Response, response);
    QFETCH(QString, named);
    Fixture fixture;
    fixture.open(response);
    QVERIFY(fixture.waitUntilFinished());
    // value() gives an empty string for a missing line, so a short text fails the comparison
    // instead of reading past the list.
    const QStringList lines = fixture.dialog->information().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Web Update error! Try again later."));
    QCOMPARE(lines.value(1), named);
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("(Error ")), qPrintable(lines.value(2)));
    // None of these failures reaches the file choice.
    QCOMPARE(fixture.saveDialogs, 0);
}

// A server that does not answer can be left at once: Cancel closes the dialog while it checks.
void tst_WebUpdateDialog::cancelWhileChecking()
{
    Fixture fixture;
    LocalHttpServer::Response silent;
    // The server takes the request but never answers it.
    silent.silent = true;
    fixture.open(silent);
    // Waiting for the request makes sure the dialog is really checking before Cancel is pressed.
    QVERIFY(QTest::qWaitFor([&]() { return !fixture.server.requests.isEmpty(); }, 30000));
    QCOMPARE(fixture.dialog->state(), WebUpdateDialog::State::Checking);
    auto *cancel = fixture.child<QPushButton>("pbCancel");
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!fixture.dialog->isVisible());
    QCOMPARE(fixture.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(fixture.dialog->information(), QStringLiteral("Aborted..."));
}

// QTEST_MAIN builds the QApplication that these widgets need.
QTEST_MAIN(tst_WebUpdateDialog)
#include "tst_WebUpdateDialog.moc"
