#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One running Vornelle per user and settings folder: a lock file and a local socket side by side
// in the user's runtime folder, named after "VornelleFileMap", the user and the settings folder.
// A second start hands its command line over and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxHandOverBytes = 8192;
    // How long a second start tries to reach the first, and then waits for its answer. The first
    // answers as soon as the text has arrived, so only a stuck first instance takes that long.
    static constexpr int ReachTimeoutMs = 2000;
    static constexpr int AnswerTimeoutMs = 5000;

    // `settingsFolder` tells sessions apart: by default the folder of the user's settings.
    explicit SingleInstance(const QString &baseName = QStringLiteral("VornelleFileMap"),
                            const QString &settingsFolder = defaultSettingsFolder(), QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString defaultSettingsFolder();

    // True when this process is now the first instance: it holds the lock and listens.
    bool tryBecomeFirst();
    // Sends the hand-over text to the first instance and waits until it has received it. False when
    // the first cannot be reached within `reachMs`, or does not answer within `answerMs` more.
    bool sendHandOver(const QString &text, int reachMs = ReachTimeoutMs, int answerMs = AnswerTimeoutMs) const;

    // The socket's path, and the lock file's beside it.
    QString serverName() const { return m_serverName; }
    QString lockPath() const { return m_lockPath; }

    // "onlydialog()", "open(" + file + ")" or the empty text.
    static QString handOverText(bool onlyDialog, const QString &fileName);
    // The text of a well-formed hand-over, or nothing.
    static std::optional<QString> validHandOver(const QByteArray &payload);
    static QByteArray frame(const QString &text);

signals:
    // A well-formed hand-over arrived and was answered; delivered from the event loop.
    void handOverReceived(const QString &text);

private:
    void acceptConnection();
    void readFrom(QLocalSocket *socket);

    QString m_serverName;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
