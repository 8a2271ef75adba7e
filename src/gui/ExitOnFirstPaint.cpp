#include "gui/ExitOnFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

ExitOnFirstPaint::ExitOnFirstPaint(QWidget *widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

bool ExitOnFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // After the paint, so that the measured time holds all of it.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return false;
}
