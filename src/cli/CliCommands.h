#pragma once

#include "core/PeopleList.h"
#include "files/ListFormat.h"
#include "files/XmlListReader.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

class CliCommandLine;
class Clock;
class Languages;
class ListFileModule;
class RecordingMessenger;
class Settings;

// Exit statuses of vornelle-cli.
namespace CliExit {
enum : int { Success = 0, NothingFound = 1, UsageOrInput = 2 };
}

// What every command gets: its command line, the output streams and the program-wide services.
struct CliContext
{
    const CliCommandLine &commandLine;
    QTextStream &out;
    QTextStream &err;
    const Languages &languages;
    RecordingMessenger &messenger; // keeps the messages of the logic; commands report them
    const Clock &clock;            // today, fixed by --today or VORNELLE_TODAY
    const Settings &settings; // the user's settings, as stored
};

int runListCommand(CliContext &context);
int runInfoCommand(CliContext &context);
int runDayCommand(CliContext &context);
int runSearchCommand(CliContext &context);
int runConvertCommand(CliContext &context);
int runComingCommand(CliContext &context);
int runTodayCommand(CliContext &context);

// Reports a usage error on stderr and gives exit status 2.
int usageError(QTextStream &err, const QString &message);
// Why a file named on the command line cannot be read ("no such file", "cannot be read"), or
// empty when it can.
QString unreadableFileReason(const QString &file);
// A message of the program as plain text: the "&&" that shows one "&" in a dialog becomes "&".
QString plainMessageText(const QString &text);
// Names the file, once, and the reason on stderr; gives exit status 2.
int fileError(CliContext &context, const QString &file, const QString &reason);

// A text for the terminal on one line: line breaks and tabs become blanks and other control
// characters are shown as \xNN, so that a file's contents can never steer the terminal.
QString terminalText(const QString &text);
// A field of a line of standard output: a control character (tab and line breaks too, DEL and
// the C1 controls) as \xNN, a Unicode line or paragraph separator and a bidirectional embedding,
// override or isolate as \uNNNN, so that a file can never steer the terminal and a person is
// always one line. Other text, a backslash too, is printed as it is.
QString outputField(QStringView text);
// Whether outputField() changes the text.
bool needsOutputEscapes(QStringView text);
// Copies text in UTF-8 that outputField() prints as it is to `out` and gives the end of the copy;
// nullptr when the bytes are not valid UTF-8 or need an escape. `out` has room for sixteen bytes
// more than the text, which the copy may overwrite.
char *copyPlainUtf8(QByteArrayView utf8, char *out);
// A birth date as printed: YYYY-MM-DD, a birthday without a year as --MM-DD.
QString birthdateField(DateValue birthdate);
// The years reached on `day` as printed; empty for a birthday without a year, which has no age.
QString ageField(DateValue birthdate, const QDate &day);
// Names each line whose birth date was not accepted: file, line, name, the date text and why.
void reportRejectedDates(CliContext &context, const QString &file, const RejectedDates &rejected);
// Names each record the read left out (an address-book card without a name or a birth date), one
// a line: "vornelle-cli: FILE: left out: NAME".
void reportLeftOut(CliContext &context, const QString &file, const QStringList &leftOut);

// Whether the list just read misses persons of its file (birth dates not accepted, or fewer
// records than the native count field says); each is named on stderr.
bool refusedAsIncomplete(CliContext &context, const QString &file, const ListFileModule &listFiles);

// The name the list-file module reads a list named on the command line by: a file's absolute
// path, or the address of an address book whose copy was just brought up to date (see
// refreshAddressBook); empty with the reason on stderr's behalf when it cannot be read.
QString listNameOf(CliContext &context, const QString &file, QString &reason);

// Reads a list file of any kind; on failure names the file and the reason on stderr. A file with
// birth dates that were not accepted is refused, each such line named. Records left out are named.
// With `keep`, only the persons born on days it accepts are read.
std::optional<PeopleList> readListFile(CliContext &context, const QString &file,
                                       const BirthdateFilter &keep = {});
// The same reading with each person handed to `visit` as it is read, the list held nowhere (see
// ListFormat::readEachPerson()): persons may have been visited when the file is refused after all.
// Without a visitor the file is only checked.
bool visitListFile(CliContext &context, const QString &file, const PersonVisitor &visit);
// Whether a list named on the command line is an XML file, which readXmlList() reads.
bool isXmlListFile(const QString &file);
// Reads an XML list file in one pass, each person handed to `visit` in the reader's UTF-8 as soon
// as it is read, the list held nowhere; checked and reported as readListFile() does. Persons may
// have been visited when the file is refused at its end.
bool readXmlList(CliContext &context, const QString &file, const XmlListReader::PersonTextVisitor &visit);
