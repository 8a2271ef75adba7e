#pragma once

#include "core/FormatSettings.h"
#include "core/PeopleList.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ListFileModule;
class Messenger;
class ReminderBookkeeping;

// A reminder file as the options dialog lists it, with the persons chosen in it as the dialog
// shows them ("name, date" in the short date format).
struct ReminderFileChoice
{
    QString path;
    QStringList personNodes;

    bool operator==(const ReminderFileChoice &) const = default;
};

// What the options dialog does with the reminder files and the persons chosen in them: it shows
// them from the bookkeeping and gives them back to it on OK.
class ReminderChoices
{
public:
    // "name, date" of a person, the date in the short date format.
    static QString personNodeText(const Person &person, const FormatSettings &format);
    // The nameDate of such a text: split at the last ", "; a date that cannot be read gives day 0.
    static QString nameDateOfNode(const QString &text, const FormatSettings &format, int currentYear);

    // The persons of a file, read through the list-file module; nothing when it cannot be read.
    static std::optional<PeopleList> readPersons(const QString &path, ListFileModule &listFiles, Messenger &messenger);

    // The reminder files that exist on disk with their stored persons that are still in the file,
    // sorted. A file that cannot be read keeps no persons.
    static std::vector<ReminderFileChoice> currentChoices(const ReminderBookkeeping &bookkeeping,
                                                          ListFileModule &listFiles, Messenger &messenger,
                                                          const FormatSettings &format);

    // Gives the bookkeeping the new files and, per file, its chosen persons: the files in the
    // order given take the sections "1" to "n", the dismissed persons follow their files.
    static void applyChoices(ReminderBookkeeping &bookkeeping, const QStringList &files,
                             const std::vector<ReminderFileChoice> &choices, const FormatSettings &format,
                             int currentYear);

    // A file chosen for adding, compared with a listed one: the same file (same size, date and
    // full path), perhaps the same (same size, date and name elsewhere), or another.
    enum class Sameness { Different, Same, Possibly };
    static Sameness compareFiles(const QString &chosen, const QString &listed);

    // Sorts reminder file paths as the dialog lists them.
    static void sortPaths(QStringList &paths);
};
