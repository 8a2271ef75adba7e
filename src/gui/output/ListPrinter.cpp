/*
 * Runs the Print command. print optionally shows the print dialog, which also offers a text-file
 * tab, and then either prints through printList or asks for a file name in printListToFile.
 * printList takes the rows from the source callback, uses the selection or all rows according to
 * the printer's print range, and sorts them by the report settings. It then paints them on an A4
 * page or passes them to writeTextFile. The lazily made QPrinter and the text-file flag carry the
 * dialog's choices into later prints, including toolbar prints that show no dialog.
 */
#include "gui/output/ListPrinter.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "files/SafeSaving.h"
#include "gui/BusyCursor.h"
#include "gui/output/ReportPainter.h"
#include "languages/Languages.h"
#include "output/ReportLayout.h"
#include "output/ReportSort.h"
#include "output/ReportTexts.h"
#include "output/TextList.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QVBoxLayout>

ListPrinter::ListPrinter(const ListPrinterServices &services, QWidget *parent)
    : QObject(parent), m_services(services), m_parent(parent)
{
    // With no name asker supplied, the save-file dialog is used, so printListToFile can always
    // call it.
    if (!m_services.askTextFileName)
        m_services.askTextFileName = [this](const QString &proposed) { return askTextFileNameInDialog(proposed); };
}

QPrinter &ListPrinter::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void ListPrinter::print(bool showDialog)
{
    const Languages &languages = m_services.languages;
    // Only a warning; printing still goes on.
    if (QPrinterInfo::defaultPrinterName().isEmpty())
        m_services.messenger.showWarning(languages.langText(QStringLiteral("MSG_NoDefaultPrinter")));

    // With rows selected the dialog offers the selection and chooses it.
    const bool hasSelection = m_services.source && !m_services.source().selectedRows.empty();
    // Set before every print so the range follows the current selection, also when no dialog is
    // shown.
    printer().setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
    if (showDialog && !showPrintDialog(hasSelection))
        return;

    bool done = false;
    if (m_printToTextFile) {
        done = printListToFile();
    } else {
        // Covers only paper printing; the text-file path starts its own busy cursor after the name
        // is chosen.
        const BusyCursor busy;
        done = printList(QString(), true);
    }
    if (!done)
        DEBUG_LOG(QStringLiteral("An error occured while printing with the default printer."));
}

bool ListPrinter::showPrintDialog(bool hasSelection)
{
    QPrintDialog dialog(&printer(), m_parent);
    dialog.setWindowTitle(m_services.languages.langText(QStringLiteral("TITLE_Print")));
    // The dialog's own print-to-file stays on; this is separate from the text-file tab built
    // below.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);

    // The program's own tab offers the list as a text file (captioned like the text-file filter);
    // the dialog's own "print to file" writes a PDF.
    auto *options = new QWidget;
    options->setWindowTitle(QStringLiteral("Vornelle"));
    auto *layout = new QVBoxLayout(options);
    auto *toTextFile = new QCheckBox(m_services.languages.langText(QStringLiteral("FILTER_Txt")), options);
    toTextFile->setObjectName(QStringLiteral("cbPrintToTextFile"));
    toTextFile->setChecked(m_printToTextFile);
    layout->addWidget(toTextFile);
    layout->addStretch();
    dialog.setOptionTabs({options});

    // On cancel the text-file flag keeps its earlier value, since it is read only on acceptance.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_printToTextFile = toTextFile->isChecked();
    return true;
}

bool ListPrinter::printList(const QString &textFile, bool showStatus)
{
    const Languages &languages = m_services.languages;
    const PrintSource what = m_services.source ? m_services.source() : PrintSource{};
    if (showStatus && m_services.statusText) {
        m_services.statusText(textFile.isEmpty() ? languages.langText(QStringLiteral("TEXT_Printing"))
                                      : Languages::formatText(languages.langText(QStringLiteral("TEXT_PrintTXT")),
                                                              {escapeAmpersands(QFileInfo(textFile).fileName())}));
    }
    // The dialog can change the range, so the printer's range, not the selection alone, picks the
    // rows; the sort works on this copy.
    ReportRows rows = printer().printRange() == QPrinter::Selection ? what.selectedRows : what.rows;
    const FormatSettings &format = m_services.regional.current();
    const QDate today = m_services.clock.today();
    ReportSort::sortRows(rows, m_services.settings.value<Setting::ReportSortColumn>(), m_services.settings.value<Setting::ReportSortAscending>(),
                         format, today.year());

    bool done = false;
    if (textFile.isEmpty()) {
        const ReportTexts texts = ReportTexts::make(languages, what.documentName, DateFormat::dateToStr(today, format));
        printer().setDocName(texts.title);
        // The page size, margins and duplex are set on every paper print, after the dialog, so any
        // page setup chosen in the dialog is replaced by A4 and the report margins in millimetres.
        printer().setPageSize(QPageSize(QPageSize::A4));
        printer().setPageMargins(QMarginsF(ReportLayout::LeftMargin, ReportLayout::TopMargin,
                                           ReportLayout::RightMargin, ReportLayout::BottomMargin),
                                 QPageLayout::Millimeter);
        printer().setDuplex(QPrinter::DuplexAuto);
        done = ReportPainter::print(printer(), rows, texts);
    } else {
        done = writeTextFile(textFile, rows, showStatus);
    }

    if (showStatus && m_services.statusText)
        m_services.statusText(QString());
    return done;
}

bool ListPrinter::writeTextFile(const QString &textFile, const ReportRows &rows, bool showStatus)
{
    const SafeSaving &saving = m_services.saving;
    // A protected file or an unwritable folder returns false here with no message.
    if (saving.isFileWriteProtected(textFile)
        || saving.folderWriteState(QFileInfo(textFile).absolutePath(), true) != WriteState::Writable)
        return false;
    const Languages &languages = m_services.languages;
    const ReportTexts texts = ReportTexts::make(
        languages, textFile, DateFormat::dateToStr(m_services.clock.today(), m_services.regional.current()));
    const ListFileError error = TextList::write(textFile, TextList::lines(rows, texts));
    if (error == ListFileError::None) {
        m_services.messenger.showInformation(Languages::formatText(
            languages.langText(QStringLiteral("MSG_FileCreated")), {escapeAmpersands(QDir::toNativeSeparators(textFile))}));
        return true;
    }
    // A failed write is reported only when status is shown; otherwise the caller just gets false.
    if (showStatus)
        saving.reportWriteError(textFile, error);
    return false;
}

bool ListPrinter::isListFile(const QString &path, const QStringList &listFiles)
{
    const QFileInfo file(path);
    for (const QString &listFile : listFiles) {
        const QFileInfo list(listFile);
        // canonicalFilePath is empty for a missing file, so canonical paths are compared only when
        // both exist; otherwise two new names would match. Canonical paths catch links and other
        // spellings of the same file.
        if (file.absoluteFilePath() == list.absoluteFilePath()
            || (file.exists() && list.exists() && file.canonicalFilePath() == list.canonicalFilePath()))
            return true;
    }
    return false;
}

bool ListPrinter::printListToFile()
{
    // Beside the open list, named like it; an untitled list starts in the document folder. A list
    // of persons is never proposed: a report named like a ".txt" list gets a number.
    const PrintSource what = m_services.source ? m_services.source() : PrintSource{};
    const QString document = what.documentName;
    const QDir folder = document.isEmpty() ? QDir(FileSystem::documentFolder()) : QFileInfo(document).dir();
    const QString base = document.isEmpty() ? m_services.languages.langText(QStringLiteral("FILENAME_Default"))
                                            : QFileInfo(document).completeBaseName();
    QString proposed = folder.filePath(base + QStringLiteral(".txt"));
    // For example, "family.lst" proposes "family.txt"; if that is a list file, "family 2.txt",
    // then "family 3.txt" and so on are tried.
    for (int number = 2; isListFile(proposed, what.listFiles); ++number)
        proposed = folder.filePath(QStringLiteral("%1 %2.txt").arg(base).arg(number));
    const QString chosen = m_services.askTextFileName(proposed);
    // A cancelled dialog counts as done, so print logs no error.
    if (chosen.isEmpty())
        return true;
    const QFileInfo info(chosen);
    // The suffix is forced to .txt: "notes" and "notes.csv" both become "notes.txt", and "a.b.csv"
    // becomes "a.b.txt".
    const QString textFile = info.dir().filePath(
        (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + QStringLiteral(".txt"));
    // Checked again because the user may pick any name, including the open list or a reminder
    // file.
    if (isListFile(textFile, what.listFiles)) {
        m_services.messenger.showError(
            Languages::formatText(m_services.languages.langText(QStringLiteral("MSG_ReportOverList")),
                                  {escapeAmpersands(QDir::toNativeSeparators(textFile))}));
        return false;
    }
    // The busy cursor once the name is chosen.
    const BusyCursor busy;
    return printList(textFile, true);
}

QString ListPrinter::askTextFileNameInDialog(const QString &proposed) const
{
    const Languages &languages = m_services.languages;
    return QFileDialog::getSaveFileName(m_parent, languages.langText(QStringLiteral("TITLE_Save")), proposed,
                                        languages.fileDialogFilter(3));
}
