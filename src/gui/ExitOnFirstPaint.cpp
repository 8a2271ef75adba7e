#include "gui/ExitOnFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

ExitOnFirstPaint::ExitOnFirstPaint(QWidget *widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

bool ExitOnFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // After the paint, so that the measured time holds all of it; the tear-down is not part of
        // a start.
        QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
    }
    return false;
}
