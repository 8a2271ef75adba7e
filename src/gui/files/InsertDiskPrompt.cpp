/*
 * Asks for a disk through a modal InsertDiskDialog that watches the drive with the prompt's own
 * Drives; only an accepted dialog counts as the medium arriving.
 */
#include "gui/files/InsertDiskPrompt.h"

#include "gui/files/InsertDiskDialog.h"

InsertDiskPrompt::InsertDiskPrompt(const Languages &languages, QWidget *parent)
    : m_languages(languages), m_parent(parent)
{
}

DiskPrompt::Answer InsertDiskPrompt::askForDisk(const QString &drive)
{
    InsertDiskDialog dialog(drive, m_watch, m_languages, m_parent);
    return dialog.exec() == QDialog::Accepted ? Answer::MediumArrived : Answer::Cancelled;
}
