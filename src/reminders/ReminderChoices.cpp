/*
 * Turns the reminder bookkeeping into choices for a selection dialog and back. currentChoices
 * lists each registered file that still exists, together with the display texts of its marked
 * persons that are found in the file's current contents. applyChoices takes the chosen files and
 * texts, registers the files under fresh sections "1" to "n", and turns each text back into a
 * nameDate. compareFiles judges whether two paths name one file, and sortPaths orders paths
 * without regard to case, with a case-sensitive tie-break.
 */
#include "reminders/ReminderChoices.h"

#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "files/ListFileModule.h"
#include "reminders/ReminderBookkeeping.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {
bool lessPath(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    // Case-folded order first, then a case-sensitive tie-break: "A" sorts before "b", and "A"
    // before "a".
    return folded != 0 ? folded < 0 : a < b;
}
} // namespace

QString ReminderChoices::personNodeText(const Person &person, const FormatSettings &format)
{
    // The text is the name, ", " and the formatted birthdate; nameDateOfNode splits it at that
    // last ", ".
    return person.name + QStringLiteral(", ") + DateFormat::birthdateToStr(person.birthdate, format);
}

QString ReminderChoices::nameDateOfNode(const QString &text, const FormatSettings &format, int currentYear)
{
    // A name may hold ", " itself ("Smith, John"); the date never does.
    const qsizetype comma = text.lastIndexOf(QStringLiteral(", "));
    const QString name = comma < 0 ? text : text.left(comma);
    const QString dateText = comma < 0 ? QString() : text.mid(comma + 2);
    const std::optional<QDate> date = DateFormat::strToBirthdate(dateText, format, currentYear);
    // A date that cannot be parsed becomes day number 0.0 in the nameDate.
    return nameDateOf(name, date ? DateValues::fromDate(*date) : 0.0);
}

std::optional<PeopleList> ReminderChoices::readPersons(const QString &path, ListFileModule &listFiles, Messenger &messenger)
{
    QString name = path;
    if (listFiles.openListFile(ListFileKind::Native, name, ListFileAccess::Read) != ListFileResult::Success
        || !listFiles.readPeople(name, false)) {
        listFiles.showReadError(messenger);
        // On failure, whatever was read is taken out and discarded, so partial people do not
        // linger in the module.
        listFiles.takePeople();
        return std::nullopt;
    }
    return listFiles.takePeople();
}

std::vector<ReminderFileChoice> ReminderChoices::currentChoices(const ReminderBookkeeping &bookkeeping,
                                                                ListFileModule &listFiles, Messenger &messenger,
                                                                const FormatSettings &format)
{
    std::vector<ReminderFileChoice> choices;
    const QStringList &files = bookkeeping.reminderFiles();
    const QStringList &sections = bookkeeping.reminderSections();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Files that no longer exist are left out of the choices entirely.
        if (!QFileInfo(files.at(i)).isFile())
            continue;
        ReminderFileChoice choice{files.at(i), {}};
        // value() yields an empty section when the lists differ in length, instead of reading out
        // of range.
        const QStringList stored = bookkeeping.listReminderPersons(sections.value(i));
        if (!stored.isEmpty()) {
            QSet<QString> wanted;
            for (const QString &nameDate : stored)
                wanted.insert(nameDate.toLower());
            if (const std::optional<PeopleList> persons = readPersons(files.at(i), listFiles, messenger)) {
                for (const Person &person : *persons) {
                    if (wanted.contains(person.nameDate().toLower())) {
                        const QString text = personNodeText(person, format);
                        // Persons that produce the same text are listed only once.
                        if (!choice.personNodes.contains(text))
                            choice.personNodes.append(text);
                    }
                }
            } else {
                DEBUG_LOG(QStringLiteral("Could not read the chosen persons of ") + files.at(i));
            }
            choice.personNodes.sort();
        }
        choices.push_back(choice);
    }
    std::sort(choices.begin(), choices.end(),
              [](const ReminderFileChoice &a, const ReminderFileChoice &b) { return lessPath(a.path, b.path); });
    return choices;
}

void ReminderChoices::applyChoices(ReminderBookkeeping &bookkeeping, const QStringList &files,
                                   const std::vector<ReminderFileChoice> &choices, const FormatSettings &format,
                                   int currentYear)
{
    bookkeeping.setReminderFiles(files);
    // The marked table is cut to the number of files before each entry is replaced below.
    bookkeeping.setReminderPerson(QString(), {}, files.size(), true);
    // Dismissals carry over only for paths given exactly as they were registered.
    bookkeeping.updateShownPersons(files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        QStringList nameDates;
        const auto choice = std::find_if(choices.begin(), choices.end(),
                                         [&](const ReminderFileChoice &c) { return c.path == files.at(i); });
        if (choice != choices.end()) {
            for (const QString &node : choice->personNodes)
                nameDates.append(nameDateOfNode(node, format, currentYear));
        }
        // Section "i+1" matches the numbering that setReminderFiles just gave file i.
        bookkeeping.setReminderPerson(QString::number(i + 1), nameDates, i, false);
    }
}

ReminderChoices::Sameness ReminderChoices::compareFiles(const QString &chosen, const QString &listed)
{
    const QFileInfo a(chosen);
    const QFileInfo b(listed);
    // Cheap checks come first: both must exist, with equal size, modification time and
    // case-insensitive file name.
    if (!a.exists() || !b.exists() || a.size() != b.size() || a.lastModified() != b.lastModified()
        || a.fileName().toUpper() != b.fileName().toUpper())
        return Sameness::Different;
    const QString pathA = ReminderBookkeeping::comparablePath(chosen);
    const QString pathB = ReminderBookkeeping::comparablePath(listed);
    // Matching details but different resolved paths, as with a copy, give Possibly rather than
    // Different.
    return pathA == pathB ? Sameness::Same : Sameness::Possibly;
}

void ReminderChoices::sortPaths(QStringList &paths)
{
    std::sort(paths.begin(), paths.end(), lessPath);
}
