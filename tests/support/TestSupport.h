#pragma once

#include "core/PeopleList.h"
#include "core/Person.h"
#include "core/RegionalSettings.h"

#include <QByteArray>
#include <QString>

// Small helpers shared by the tests.
namespace TestSupport {
// Writes `bytes` to `path`, creating folders; fails the calling test through its result.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes);
// A person born on year-month-day.
Person person(const QString &name, int year, int month, int day, const QString &email = QString());
// Writes a native list file (version 2) with the persons, creating folders.
[[nodiscard]] bool writeListFile(const QString &path, const PeopleList &people);
QByteArray readFile(const QString &path);
// Regional formats that read as they are written in the tests: ISO dates, 24-hour times.
RegionalSettings::LocaleFormats isoFormats(const QString &shortDate = QStringLiteral("yyyy-MM-dd"),
                                           const QString &decimalSeparator = QStringLiteral(","));
// Settings of this version under `configHome` (the XDG_CONFIG_HOME of a started program), so that
// no first-run message and no question about a missing reminder file waits for an answer.
[[nodiscard]] bool writeSettingsOfThisVersion(const QString &configHome);
// The column "language" of a data-driven test: English (0) and Swedish (1), the shipped languages.
void addLanguageRows();
} // namespace TestSupport
