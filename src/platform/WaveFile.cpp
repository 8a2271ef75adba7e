/*
 * Checks a file's 12-byte RIFF header against the file's real size, and picks the notification
 * sound from that check.
 */
#include "platform/WaveFile.h"

#include "core/DebugLog.h"

#include <QFile>
#include <QtEndian>

namespace WaveFile {

bool isWaveFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        DEBUG_LOG(QStringLiteral("Wav file read error!"));
        return false;
    }
    const QByteArray header = file.read(12);
    // The size is taken before closing; a RIFF length counts everything after its first 8 bytes.
    const qint64 size = file.size();
    file.close();
    if (header.size() < 12) {
        DEBUG_LOG(QStringLiteral("Wav file read error!"));
        return false;
    }
    const QByteArray id = header.left(4);
    const QByteArray waveId = header.mid(8, 4);
    const quint32 length = qFromLittleEndian<quint32>(header.constData() + 4);
    DEBUG_LOG(QStringLiteral("id: %1, wave_id: %2, len: %3")
                  .arg(QString::fromLatin1(id), QString::fromLatin1(waveId))
                  .arg(length));
    DEBUG_LOG(QStringLiteral("Wav file size: %1").arg(size));
    // Example: a 1044-byte file must hold 1036 in bytes 4 to 7; any other value, as in a cut-off
    // copy, rejects it.
    if (id != "RIFF" || waveId != "WAVE" || qint64(length) != size - 8) {
        DEBUG_LOG(QStringLiteral("Not a RIFF wave file!"));
        return false;
    }
    return true;
}

NotificationSoundChoice chooseNotificationSound(bool enabled, const QString &path)
{
    if (!enabled)
        return NotificationSoundChoice::None;
    // An enabled sound whose file fails the check, a missing file included, falls back to the
    // default sound.
    return isWaveFile(path) ? NotificationSoundChoice::File : NotificationSoundChoice::Default;
}

} // namespace WaveFile
