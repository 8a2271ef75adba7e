#pragma once

#include <QString>

// The sections of the store, and the values in it that are no user settings (those are
// declared with their setting, see Setting.h).
namespace StoreKeys {
inline const QString General = QStringLiteral("General");
inline const QString GeneralReport = QStringLiteral("General\\Report");
// The language files after the two built-in languages, values "1", "2", ...
inline const QString LanguageFiles = QStringLiteral("General\\Language Files");
inline const QString Reminder = QStringLiteral("Reminder");
inline const QString ReminderDialog = QStringLiteral("Reminder\\Dialog");
// The reminder bookkeeping: the reminder files, their chosen persons and who was shown.
inline const QString ReminderFiles = QStringLiteral("Reminder\\Files");
inline const QString ReminderNames = QStringLiteral("Reminder\\Names");
inline const QString ReminderShown = QStringLiteral("Reminder\\Already Shown");

// In General: the number of the language in force, and the main window's size.
inline const QString Language = QStringLiteral("Language");
inline const QString WindowWidth = QStringLiteral("Width");
inline const QString WindowHeight = QStringLiteral("Height");
} // namespace StoreKeys
