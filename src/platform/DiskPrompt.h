#pragma once

#include <QString>

// Asks the user to put a medium into a drive and waits until one arrives or the user gives up.
// The window side implements it with the insert-disk dialog; the logic only sees the answer.
class DiskPrompt
{
public:
    enum class Answer { MediumArrived, Cancelled, NotShown };

    virtual ~DiskPrompt() = default;
    // `drive` is the mount point the path lives on, as the user should see it.
    virtual Answer askForDisk(const QString &drive) = 0;
};
