#pragma once

#include "output/ReportRow.h"

#include <QObject>
#include <QPrinter>
#include <memory>
#include <QStringList>
#include <functional>

class Clock;
class Languages;
class Messenger;
class RegionalSettings;
class SafeSaving;
class Settings;

// The people a print takes: every row and the selected ones, in list order, and the open file.
struct PrintSource
{
    ReportRows rows;
    ReportRows selectedRows;
    QString documentName;
    // The open list's file and the reminder files: a printed list is never written over one.
    QStringList listFiles;
};

// What the print command works with; all of it outlives the command.
struct ListPrinterServices
{
    const Languages &languages;
    const Settings &settings;
    const RegionalSettings &regional;
    const Clock &clock;
    Messenger &messenger;
    const SafeSaving &saving;
    // The rows to print, asked for at each print.
    std::function<PrintSource()> source = {};
    // Shows a status text while printing; an empty text ends it.
    std::function<void(const QString &text)> statusText = {};
    // Asks for the text file's name, proposing one; empty when the user cancels. The file dialog
    // when none is given.
    std::function<QString(const QString &proposed)> askTextFileName = {};
};

// The Print command: the list, all of it or the selected rows, sorted by the report settings and
// printed through the print dialog, or written to a text file when the dialog's text-file box is
// ticked. The printer keeps the dialog's choices from one print to the next.
class ListPrinter : public QObject
{
    Q_OBJECT
public:
    ListPrinter(const ListPrinterServices &services, QWidget *parent);

    // From the menu the print dialog is shown first; from the toolbar the previous choices apply.
    void print(bool showDialog);
    // Prints the rows of the print range, or writes them to `textFile` when one is given.
    bool printList(const QString &textFile, bool showStatus);
    // Asks for the text file and writes it.
    bool printListToFile();

    // Made when first asked for: setting up a printer loads the printing system, which a
    // program start should not wait for.
    QPrinter &printer();
    bool printToTextFile() const { return m_printToTextFile; }
    void setPrintToTextFile(bool value) { m_printToTextFile = value; }

private:
    bool showPrintDialog(bool hasSelection);
    QString askTextFileNameInDialog(const QString &proposed) const;
    bool writeTextFile(const QString &textFile, const ReportRows &rows, bool showStatus);
    static bool isListFile(const QString &path, const QStringList &listFiles);

    ListPrinterServices m_services;
    QWidget *m_parent;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printToTextFile = false;
};
