/*
 * Runs the update check and the download in one dialog. Showing it starts the download of the
 * update description; descriptionReceived reads it and either reports no version, reports no newer
 * version, or, after the user agrees, asks for a destination and starts the file download.
 * Progress, elapsed time and time left update while the file arrives; any end goes through
 * showFinished, which turns Cancel into Close. m_state picks what Cancel and Esc do: while
 * checking they stop and close, while downloading they stop and wait for the failure report, and
 * afterwards they close.
 */
#include "gui/internet/WebUpdateDialog.h"

#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/PathShortener.h"
#include "core/RegionalSettings.h"
#include "files/SafeSaving.h"
#include "gui/pictures/MainPictures.h"
#include "gui/platform/SystemSounds.h"
#include "internet/Download.h"
#include "internet/SizeText.h"
#include "internet/UpdateLimits.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Amount the bar moves for each step of the check.
constexpr int ProgressStep = 2;
constexpr int IconSize = 32;
} // namespace

// The labels and panels are made without a parent; the layouts below give them this dialog.
WebUpdateDialog::WebUpdateDialog(const WebUpdateServices &services, const QUrl &descriptionUrl, QWidget *parent)
    : QDialog(parent), m_services(services), m_descriptionUrl(descriptionUrl),
      m_descriptionDownload(new Download(m_network, UpdateLimits::Description, this)),
      m_fileDownload(new Download(m_network, UpdateLimits::File, this)),
      m_icon(new QLabel), m_info(new QLabel), m_infoPanel(new QWidget), m_downloadPanel(new QWidget),
      m_animation(new QProgressBar), m_savingCaption(new QLabel), m_releaseName(new QLabel), m_status(new QLabel),
      m_progress(new QProgressBar), m_statusPanel(new QWidget), m_estimateCaption(new QLabel), m_estimate(new QLabel),
      m_elapsedCaption(new QLabel), m_elapsed(new QLabel), m_destinationCaption(new QLabel), m_destination(new QLabel),
      m_cancel(new QPushButton), m_open(new QPushButton)
{
    setObjectName(QStringLiteral("dlgWebUpdate"));
    // Without a save question in the services, the dialog asks with its own file dialog.
    if (!m_services.askSaveFileName)
        m_services.askSaveFileName = [this](const QString &proposed) { return askSaveFileNameInDialog(proposed); };

    // Information panel: the picture and the bold message.
    auto *infoLayout = new QHBoxLayout(m_infoPanel);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    m_icon->setObjectName(QStringLiteral("imgInfo"));
    m_icon->setFixedSize(IconSize, IconSize);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    QFont bold = m_info->font();
    bold.setBold(true);
    m_info->setFont(bold);
    m_info->setWordWrap(true);
    m_info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    infoLayout->addWidget(m_icon, 0, Qt::AlignTop);
    infoLayout->addWidget(m_info, 1);

    // Download panel: the running indicator and what is being saved.
    auto *downloadLayout = new QGridLayout(m_downloadPanel);
    downloadLayout->setContentsMargins(0, 0, 0, 0);
    m_animation->setObjectName(QStringLiteral("aniDownload"));
    // Range 0..0 makes the bar a running indicator with no value.
    m_animation->setRange(0, 0);
    m_animation->setTextVisible(false);
    m_animation->setMaximumHeight(8);
    m_savingCaption->setObjectName(QStringLiteral("lblSaving"));
    m_releaseName->setObjectName(QStringLiteral("lblName"));
    downloadLayout->addWidget(m_animation, 0, 0, 1, 2);
    downloadLayout->addWidget(m_savingCaption, 1, 0);
    downloadLayout->addWidget(m_releaseName, 1, 1);
    downloadLayout->setColumnStretch(1, 1);

    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);

    // Status panel: time left, elapsed time and destination, each with its caption.
    auto *statusLayout = new QGridLayout(m_statusPanel);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    const std::pair<QLabel *, QLabel *> rows[] = {{m_estimateCaption, m_estimate},
                                                  {m_elapsedCaption, m_elapsed},
                                                  {m_destinationCaption, m_destination}};
    int row = 0;
    for (const auto &[caption, value] : rows) {
        // Each caption is the buddy of the value beside it.
        caption->setBuddy(value);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        statusLayout->addWidget(caption, row, 0);
        statusLayout->addWidget(value, row, 1);
        ++row;
    }
    statusLayout->setColumnStretch(1, 1);
    m_estimate->setObjectName(QStringLiteral("lblEstimation"));
    m_elapsed->setObjectName(QStringLiteral("lblElapsed"));
    m_destination->setObjectName(QStringLiteral("lblDownloadTo"));

    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    m_open->setObjectName(QStringLiteral("pbOpen"));
    m_cancel->setDefault(true);
    m_open->setEnabled(false);
    connect(m_cancel, &QPushButton::clicked, this, &WebUpdateDialog::cancelOrClose);
    connect(m_open, &QPushButton::clicked, this, &WebUpdateDialog::openFile);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_infoPanel);
    layout->addWidget(m_downloadPanel);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(m_statusPanel);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // Opening: the checking state.
    m_cancel->setText(text("BUTTON_Cancel"));
    m_open->setText(text("BUTTON_Open"));
    // The bars and the picture are named for screen readers after what they show.
    m_progress->setAccessibleName(text("WEBUPD_FileDownloadCaption"));
    m_animation->setAccessibleName(text("WEBUPD_FileDownloadCaption"));
    m_icon->setAccessibleName(text("WEBUPD_CheckVersion"));
    m_estimateCaption->setText(text("WEBUPD_EstimationCaption"));
    m_elapsedCaption->setText(text("WEBUPD_ElapsedCaption"));
    m_destinationCaption->setText(text("WEBUPD_DownloadToCaption"));
    setWindowTitle(text("WEBUPD_CheckVersion"));
    m_info->setText(text("WEBUPD_CheckVersion"));
    m_icon->setPixmap(MainPictures::picture(QStringLiteral("GLOBE")).pixmap(IconSize, IconSize));
    m_savingCaption->hide();
    m_releaseName->hide();
    m_status->hide();
    m_downloadPanel->hide();
    m_statusPanel->hide();
    // The check shows on the bar in steps of 2: 2 here, 4 once the description is asked for, 6 and
    // 8 as it is read.
    m_progress->setValue(ProgressStep);

    m_elapsedTimer.setInterval(500);
    connect(&m_elapsedTimer, &QTimer::timeout, this, &WebUpdateDialog::showElapsed);
    connect(m_descriptionDownload, &Download::finished, this, &WebUpdateDialog::descriptionReceived);
    connect(m_descriptionDownload, &Download::failed, this, &WebUpdateDialog::downloadFailed);
    connect(m_fileDownload, &Download::progress, this, &WebUpdateDialog::downloadProgress);
    connect(m_fileDownload, &Download::finished, this, &WebUpdateDialog::fileReceived);
    connect(m_fileDownload, &Download::failed, this, &WebUpdateDialog::downloadFailed);
}

WebUpdateDialog::~WebUpdateDialog() = default;

QString WebUpdateDialog::text(const char *key) const
{
    return m_services.languages.langText(QLatin1StringView(key));
}

QString WebUpdateDialog::information() const
{
    return m_info->text();
}

void WebUpdateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The check starts on the first show only; showing the dialog again does not download the
    // description again.
    if (!m_checkStarted) {
        m_checkStarted = true;
        startCheck();
    }
}

void WebUpdateDialog::startCheck()
{
    m_descriptionDownload->setUserAgent(QStringLiteral("Vornelle"));
    m_descriptionDownload->start(m_descriptionUrl);
    m_progress->setValue(m_progress->value() + ProgressStep);
}

void WebUpdateDialog::descriptionReceived()
{
    m_progress->setValue(m_progress->value() + ProgressStep);
    m_release = UpdateInfo::fromBytes(m_descriptionDownload->data());
    DEBUG_LOG(QStringLiteral("Version found on net: %1").arg(m_release.version));
    m_progress->setValue(m_progress->value() + ProgressStep);
    // A description with no valid version ends in an error with code 0.
    if (!m_release.isValid()) {
        showError(text("WEBUPD_ErrorNoVersion"), 0, QStringLiteral("The update description holds no version"));
        return;
    }
    if (!m_release.isNewer()) {
        // No newer version fills the bar and ends with a message.
        m_progress->setValue(m_progress->maximum());
        m_info->setText(text("WEBUPD_NoNewVersion"));
        showFinished();
        return;
    }
    const QString question = Languages::formatText(
        text("MSG_DownloadNewVersion"),
        {m_release.name, sizeText(m_release.size, m_services.regional.current().decimalSeparator)});
    if (m_services.messenger.showMessageForm(question, MessageKind::Information, MessageButton::OKCancel)
        == MessageResult::OK)
        startDownload();
    else
        QDialog::reject();
}

void WebUpdateDialog::startDownload()
{
    m_state = State::Downloading;
    setWindowTitle(text("WEBUPD_FileDownloadCaption"));
    m_savingCaption->setText(text("WEBUPD_SavingCaption"));
    m_releaseName->setText(m_release.name);
    m_savingCaption->show();
    m_releaseName->show();
    m_status->clear();
    m_status->show();
    m_estimate->clear();
    m_elapsed->clear();
    m_destination->clear();
    m_progress->setValue(0);
    m_cancel->setEnabled(true);
    m_infoPanel->hide();
    m_downloadPanel->show();
    m_statusPanel->show();

    m_path.clear();
    const QString proposed = QDir(FileSystem::documentFolder()).filePath(m_release.fileName());
    QString path;
    // Asks until the user gives a usable path or cancels; a refused path is offered again as the
    // next proposal.
    for (;;) {
        path = m_services.askSaveFileName(path.isEmpty() ? proposed : path);
        // An empty answer, as when the save dialog is cancelled, ends the download before it
        // starts and closes the dialog.
        if (path.isEmpty()) {
            showAborted();
            QDialog::reject();
            return;
        }
        // A folder that cannot be written to is reported and the question comes back.
        if (m_services.saving.folderWriteState(QFileInfo(path).absolutePath(), true) != WriteState::Writable) {
            m_services.saving.reportWriteError(path, ListFileError::AccessDenied);
            continue;
        }
        // The free space is checked only when the description gives a size; a negative size skips
        // the check.
        if (m_release.size >= 0 && Drives::freeSpace(path) < m_release.size) {
            m_services.messenger.showWarning(Languages::formatText(text("MSG_NotEnoughSpace"),
                                                                   {escapeAmpersands(Drives::driveRoot(path))}));
            continue;
        }
        break;
    }
    m_path = path;
    const QFontMetrics metrics(m_destination->font());
    // The path is shortened to fit the label's width, at least 240 pixels; the tooltip keeps the
    // full path.
    const int width = std::max(m_destination->width(), 240);
    m_destination->setText(
        shortenPath(QDir::toNativeSeparators(path), [&](const QString &shown) { return metrics.horizontalAdvance(shown) <= width; }));
    m_destination->setToolTip(QDir::toNativeSeparators(path));
    // Started just before the download, so elapsed time and speed count from its start.
    m_started.start();
    m_fileDownload->start(QUrl(m_release.url), path, m_release.size);
    m_elapsedTimer.start();
}

QString WebUpdateDialog::askSaveFileNameInDialog(const QString &proposed)
{
    // getSaveFileName gives an empty string when cancelled, which the loop in startDownload takes
    // as giving up.
    return QFileDialog::getSaveFileName(this, text("TITLE_Save"), proposed,
                                        m_services.languages.fileDialogFilter(8));
}

QString WebUpdateDialog::timeText(qint64 milliseconds) const
{
    // Clamped to 0..86399999 ms, the span a QTime holds (up to 23:59:59.999), and shown in the
    // long time format of the regional settings.
    const QTime time = QTime(0, 0).addMSecs(static_cast<int>(std::clamp<qint64>(milliseconds, 0, 86399999)));
    const FormatSettings &format = m_services.regional.current();
    return DateFormat::formatDateTime(format.longTimeFormat, QDate(1899, 12, 30), time, format);
}

void WebUpdateDialog::downloadProgress(qint64 total, qint64 received)
{
    // Rounds to the nearest percent: 1 of 3 bytes gives (100 + 1) / 3 = 33, 2 of 3 gives 67; with
    // an unknown total the bar keeps its value.
    if (total > 0)
        m_progress->setValue(static_cast<int>((received * 100 + total / 2) / total));
    setWindowTitle(Languages::formatText(text("WEBUPD_PercentComplete"),
                                         {QString::number(m_progress->value()), m_release.fileName()}));
    const QChar separator = m_services.regional.current().decimalSeparator;
    m_status->setText(Languages::formatText(text("WEBUPD_DownloadStatus"),
                                            {sizeText(received, separator), sizeText(total, separator)}));
    const qint64 elapsed = m_started.elapsed();
    // Speed is bytes per millisecond: 1,000,000 bytes in 2,000 ms is 500, so 2,000,000 bytes still
    // to come take 4,000 ms.
    const double speed = elapsed > 0 ? static_cast<double>(received) / static_cast<double>(elapsed) : 0.0;
    const qint64 left = speed > 0 && total > 0 ? static_cast<qint64>(static_cast<double>(total - received) / speed) : 0;
    m_estimate->setText(timeText(left));
}

void WebUpdateDialog::showElapsed()
{
    m_elapsed->setText(timeText(m_started.elapsed()));
}

void WebUpdateDialog::fileReceived()
{
    DEBUG_LOG(QStringLiteral("Zip download ok"));
    setWindowTitle(text("WEBUPD_DownloadComplete"));
    m_info->setText(text("WEBUPD_DownloadComplete"));
    m_savingCaption->setText(text("WEBUPD_SavedCaption"));
    m_estimateCaption->clear();
    m_estimate->clear();
    // Open becomes usable only after the whole file has arrived.
    m_open->setEnabled(true);
    showFinished();
    if (m_services.sounds)
        m_services.sounds->play(SystemSounds::Alias::Asterisk);
}

void WebUpdateDialog::downloadFailed(int code, const QString &detail, Download::Failure failure)
{
    // After Cancel the failure report shows the aborted view instead of an error.
    if (m_aborted) {
        showAborted();
        if (m_services.sounds)
            m_services.sounds->play(SystemSounds::Alias::Exclamation);
        return;
    }
    switch (failure) {
    case Download::Failure::NoNetwork: return showError(text("WEBUPD_ErrorNoNetwork"), code, detail);
    case Download::Failure::Unreachable: return showError(text("WEBUPD_ErrorUnreachable"), code, detail);
    case Download::Failure::TooManyRedirects: return showError(text("WEBUPD_ErrorRedirects"), code, detail);
    case Download::Failure::TooLarge: return showError(text("WEBUPD_ErrorTooLarge"), code, detail);
    case Download::Failure::TooSlow: return showError(text("WEBUPD_ErrorTooSlow"), code, detail);
    // Cancelled and Other give no reason line; only the code and detail show.
    case Download::Failure::Cancelled:
    case Download::Failure::Other: return showError(QString(), code, detail);
    }
}

void WebUpdateDialog::showError(const QString &reason, int code, const QString &detail)
{
    const QString named = reason.isEmpty() ? QString() : reason + QLatin1Char('\n');
    // The general error line, then the reason when there is one, then "(Error code: detail)".
    m_info->setText(text("WEBUPD_Error") + QLatin1Char('\n') + named
                    + QStringLiteral("(Error %1: %2)").arg(code).arg(detail));
    showFinished();
    if (m_services.sounds)
        m_services.sounds->play(SystemSounds::Alias::Hand);
}

void WebUpdateDialog::showAborted()
{
    m_info->setText(text("WEBUPD_DownloadAborted"));
    m_savingCaption->clear();
    m_releaseName->clear();
    m_status->clear();
    // The bar is filled even though the download stopped, so it shows the work as ended.
    m_progress->setValue(m_progress->maximum());
    m_statusPanel->hide();
    showFinished();
}

void WebUpdateDialog::showFinished()
{
    // From here Cancel means Close.
    m_state = State::Finished;
    m_elapsedTimer.stop();
    m_downloadPanel->hide();
    m_icon->setPixmap(MainPictures::picture(QStringLiteral("WEBDOWN")).pixmap(IconSize, IconSize));
    m_infoPanel->show();
    m_cancel->setEnabled(true);
    m_cancel->setText(text("BUTTON_Close"));
    m_cancel->setFocus();
}

void WebUpdateDialog::cancelOrClose()
{
    // While checking, Cancel stops the description download and closes the dialog at once.
    if (m_state == State::Checking) {
        m_aborted = true;
        m_descriptionDownload->abort();
        QDialog::reject();
        return;
    }
    // While downloading, the dialog stays open; the failure the stopped download reports
    // afterwards shows the aborted view.
    if (m_state == State::Downloading) {
        m_aborted = true;
        m_fileDownload->abort();
        return;
    }
    QDialog::reject();
}

void WebUpdateDialog::reject()
{
    // Esc is Cancel: it stops a running check or download first.
    cancelOrClose();
}

void WebUpdateDialog::openFile()
{
    // A missing file is only logged; a file the desktop cannot open shows its upper-case extension
    // in the error. The dialog closes either way.
    if (!QFileInfo::exists(m_path)) {
        DEBUG_LOG(QStringLiteral("File ") + m_path + QStringLiteral(" doesn't exist"));
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_path))) {
        // Shown with the desktop's handler for its kind, never run as a program.
        m_services.messenger.showError(Languages::formatText(text("MSG_FileNotAssociated"),
                                                             {QFileInfo(m_path).suffix().toUpper()}));
    }
    accept();
}
