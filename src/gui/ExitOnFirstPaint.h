#pragma once

#include <QObject>

class QWidget;

// Ends the process once `widget` has been painted for the first time: how the benchmark measures
// a start up to a visible window.
class ExitOnFirstPaint : public QObject
{
    Q_OBJECT
public:
    explicit ExitOnFirstPaint(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
