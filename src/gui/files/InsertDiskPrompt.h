#pragma once

#include "platform/DiskPrompt.h"
#include "platform/Drives.h"

class Languages;
class QWidget;

// The insert-disk question of the windows: the insert-disk dialog, modal to `parent`.
class InsertDiskPrompt : public DiskPrompt
{
public:
    explicit InsertDiskPrompt(const Languages &languages, QWidget *parent = nullptr);
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer askForDisk(const QString &drive) override;

private:
    const Languages &m_languages;
    QWidget *m_parent;
    Drives m_watch; // looks at the drive without asking again
};
