#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One running Vornelle per user: a per-user lock file plus a local server named after
// "VornelleFileMap" and the user. A second start hands its command line over and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxHandOverBytes = 8192;

    explicit SingleInstance(const QString &baseName = QStringLiteral("VornelleFileMap"), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the first instance: it holds the lock and listens.
    bool tryBecomeFirst();
    // Sends the hand-over text to the first instance and waits until it has taken it.
    bool sendHandOver(const QString &text, int timeoutMs = 10000) const;

    QString serverName() const { return m_serverName; }

    // "onlydialog()", "open(" + file + ")" or the empty text.
    static QString handOverText(bool onlyDialog, const QString &fileName);
    // The text of a well-formed hand-over, or nothing.
    static std::optional<QString> validHandOver(const QByteArray &payload);
    static QByteArray frame(const QString &text);

signals:
    void handOverReceived(const QString &text);

private:
    void acceptConnection();
    void readFrom(QLocalSocket *socket);

    QString m_serverName;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
