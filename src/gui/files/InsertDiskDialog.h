#pragma once

#include "platform/Drives.h"

#include <QDialog>
#include <QString>

class Languages;
class QLabel;
class QTimer;

// Asks for a disk in a drive and watches the drive: once a second it looks for a medium and
// closes by itself (accepted) when one is there. Cancel gives up.
class InsertDiskDialog : public QDialog
{
    Q_OBJECT
public:
    InsertDiskDialog(const QString &drive, const Drives &drives, const Languages &languages, QWidget *parent = nullptr);

    // The picture of a media kind.
    static QString iconResourceOf(int mediaKind);

    // The one-second look at the drive; accepts when a medium is there.
    void checkDrive();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void showMediaIcon();

    QString m_drive;
    const Drives &m_drives;
    QLabel *m_icon;
    QTimer *m_timer;
};
