/*
 * Builds the insert-disk dialog and keeps it watching one drive. The text names the drive, the
 * picture follows the drive's media kind, and a one-second timer started when the dialog shows
 * asks for the drive's state until it is Ready and then accepts. Cancel rejects, and done stops
 * the timer on every way out, so no check runs after the dialog has closed.
 */
#include "gui/files/InsertDiskDialog.h"

#include "languages/Languages.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

InsertDiskDialog::InsertDiskDialog(const QString &drive, const Drives &drives, const Languages &languages,
                               QWidget *parent)
    : QDialog(parent), m_drive(drive), m_drives(drives), m_icon(new QLabel(this)), m_timer(new QTimer(this))
{
    setWindowTitle(languages.langText(QStringLiteral("DISK_Caption")));
    // The drive is filled into the translated text, shown as plain text so any markup characters
    // in it appear as typed.
    auto *text = new QLabel(Languages::formatText(languages.langText(QStringLiteral("DISK_InsertDiskCaption")),
                                                  {drive}),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    m_icon->setFixedSize(32, 32);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(languages.langText(QStringLiteral("BUTTON_Cancel")));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addWidget(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    setMinimumWidth(380);

    // The timer is only set up here; showEvent starts it.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &InsertDiskDialog::checkDrive);
}

QString InsertDiskDialog::iconResourceOf(int mediaKind)
{
    // One switch takes both DriveKind and MediaKindValue values; both Floppy525 values share one
    // picture, and any other value gets the unknown picture.
    switch (mediaKind) {
    case DriveKind::Removable:
        return QStringLiteral(":/insertdisk/removable.svg");
    case DriveKind::Fixed:
        return QStringLiteral(":/insertdisk/harddrive.svg");
    case DriveKind::Remote:
        return QStringLiteral(":/insertdisk/network.svg");
    case DriveKind::CdRom:
        return QStringLiteral(":/insertdisk/cdrom.svg");
    case DriveKind::RamDisk:
        return QStringLiteral(":/insertdisk/ram.svg");
    case MediaKindValue::Dvd:
        return QStringLiteral(":/insertdisk/dvd.svg");
    case MediaKindValue::Floppy35:
        return QStringLiteral(":/insertdisk/floppy3.svg");
    case MediaKindValue::Floppy525:
    case MediaKindValue::Floppy525HighDensity:
        return QStringLiteral(":/insertdisk/floppy5.svg");
    default:
        return QStringLiteral(":/insertdisk/unknown.svg");
    }
}

void InsertDiskDialog::showMediaIcon()
{
    // The drive's media kind is asked anew each time, so the picture can change once a medium is
    // in.
    m_icon->setPixmap(QIcon(iconResourceOf(m_drives.mediaKind(m_drive))).pixmap(32, 32));
}

void InsertDiskDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showMediaIcon();
    // The watching starts only when the dialog shows, so the first look at the drive comes a
    // second later.
    m_timer->start();
}

void InsertDiskDialog::checkDrive()
{
    // Any state but Ready leaves the dialog waiting for the next tick.
    if (m_drives.driveState(m_drive, false) != DriveStateValue::Ready)
        return;
    // Refreshed before closing so the picture matches the medium that arrived.
    showMediaIcon();
    accept();
}

void InsertDiskDialog::done(int result)
{
    // Stops the timer for the drive arriving, Cancel and closing alike.
    m_timer->stop();
    QDialog::done(result);
}
