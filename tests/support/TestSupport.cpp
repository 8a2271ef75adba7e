/*
 * Helpers used by the tests to write and read files, build people and regional formats, write a
 * settings file that skips first-run questions, and add language rows to data-driven tests. Write
 * helpers report failure through their result for the caller to check.
 */
#include "support/TestSupport.h"

#include "files/NativeListFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace TestSupport {
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncate keeps the tail of a longer earlier file from staying behind.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

Person person(const QString &name, int year, int month, int day, const QString &email)
{
    return Person(name, email, DateValues::encode(year, month, day));
}

bool writeListFile(const QString &path, const PeopleList &people)
{
    // One byte of value 2 comes before the body, which is serialised with the argument 2.
    return writeFile(path, QByteArray(1, '\x02') + NativeListFormat::serialise(people, 2));
}

bool writeSettingsOfThisVersion(const QString &configHome)
{
    // A REGEDIT4 text with CRLF line ends, written where the started program looks under its
    // configuration folder.
    return writeFile(configHome + QStringLiteral("/Tarnwick/Vornelle.reg"),
                     "REGEDIT4\r\n\r\n"
                     "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"
                     "\"Version\"=dword:00055788\r\n\r\n"
                     "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder]\r\n"
                     "\"Warning\"=dword:00000000\r\n"
                     "\"Warning Answer\"=dword:00000000\r\n");
}

RegionalSettings::LocaleFormats isoFormats(const QString &shortDate, const QString &decimalSeparator)
{
    RegionalSettings::LocaleFormats formats;
    formats.shortDateFormat = shortDate;
    formats.longDateFormat = QStringLiteral("dddd d MMMM yyyy");
    formats.shortTimeFormat = QStringLiteral("HH:mm");
    formats.longTimeFormat = QStringLiteral("HH:mm:ss");
    formats.decimalSeparator = decimalSeparator;
    return formats;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void addLanguageRows()
{
    // Each row supplies one int in the column "language" for the test to fetch.
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Swedish") << 1;
}
} // namespace TestSupport
