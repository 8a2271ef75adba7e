#pragma once

#include "internet/Download.h"
#include "internet/UpdateInfo.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>
#include <functional>

class Languages;
class Messenger;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class RegionalSettings;
class SafeSaving;
class SystemSounds;

// What the update dialog works with; all of it outlives the dialog.
struct WebUpdateServices
{
    const Languages &languages;
    const RegionalSettings &regional;
    Messenger &messenger;
    const SafeSaving &saving;
    // Without sounds the dialog is silent.
    SystemSounds *sounds = nullptr;
    // Asks for the file to save to, proposing one; empty when the user cancels. The file dialog
    // when none is given.
    std::function<QString(const QString &proposed)> askSaveFileName = {};
};

// Tells whether a newer version exists and downloads it: fetches the update description, asks
// whether to download the newer release, asks where to save it, shows the download's progress,
// elapsed time and time left, and offers to open the saved file with the desktop's handler.
class WebUpdateDialog : public QDialog
{
    Q_OBJECT
public:
    enum class State { Checking, Downloading, Finished };

    WebUpdateDialog(const WebUpdateServices &services, const QUrl &descriptionUrl, QWidget *parent = nullptr);
    ~WebUpdateDialog() override;

    State state() const { return m_state; }
    QString information() const;
    QString savedPath() const { return m_path; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startCheck();
    void descriptionReceived();
    void startDownload();
    void downloadProgress(qint64 total, qint64 received);
    void fileReceived();
    void downloadFailed(int code, const QString &detail, Download::Failure failure);
    // The error, named by `reason` where it has a name of its own, and its number and detail.
    void showError(const QString &reason, int code, const QString &detail);
    void showElapsed();
    void showAborted();
    void showFinished();
    void cancelOrClose();
    void openFile();
    QString askSaveFileNameInDialog(const QString &proposed);
    QString text(const char *key) const;
    QString timeText(qint64 milliseconds) const;

    WebUpdateServices m_services;
    QUrl m_descriptionUrl;
    QNetworkAccessManager m_network;
    Download *m_descriptionDownload;
    Download *m_fileDownload;
    UpdateInfo m_release;
    QString m_path;
    QElapsedTimer m_started;
    QTimer m_elapsedTimer;
    bool m_aborted = false;
    bool m_checkStarted = false;
    State m_state = State::Checking;

    QLabel *m_icon;
    QLabel *m_info;
    QWidget *m_infoPanel;
    QWidget *m_downloadPanel;
    QProgressBar *m_animation;
    QLabel *m_savingCaption;
    QLabel *m_releaseName;
    QLabel *m_status;
    QProgressBar *m_progress;
    QWidget *m_statusPanel;
    QLabel *m_estimateCaption;
    QLabel *m_estimate;
    QLabel *m_elapsedCaption;
    QLabel *m_elapsed;
    QLabel *m_destinationCaption;
    QLabel *m_destination;
    QPushButton *m_cancel;
    QPushButton *m_open;
};
