/*
 * Asks for a removable medium through a modal insert-disk dialog, answering MediumArrived when the
 * user accepts it and Cancelled otherwise.
 */
#include "files/InsertDiskPrompt.h"

#include "files/TdlgInsertDisk.h"

InsertDiskPrompt::InsertDiskPrompt(const Languages &languages, QWidget *parent)
    : m_languages(languages), m_parent(parent)
{
}

DiskPrompt::Answer InsertDiskPrompt::AskForDisk(const QString &drive)
{
    TdlgInsertDisk dialog(drive, m_watch, m_languages, m_parent);
    return dialog.exec() == QDialog::Accepted ? Answer::MediumArrived : Answer::Cancelled;
}
