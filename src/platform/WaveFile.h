#pragma once

#include <QString>

// What a notification sound plays: nothing, the user's wave file, or the default system sound
// in its place.
enum class NotificationSoundChoice { None, File, Default };

namespace WaveFile {
// A RIFF wave file whose size field matches its length: "RIFF", the length minus 8 (unsigned,
// little endian), "WAVE". A file that cannot be read is none.
bool isWaveFile(const QString &path);
// The default sound stands in for a file that is not a wave file.
NotificationSoundChoice chooseNotificationSound(bool enabled, const QString &path);
} // namespace WaveFile
