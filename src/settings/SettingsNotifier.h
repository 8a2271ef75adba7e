#pragma once

#include "settings/Setting.h"

#include <QObject>

// Tells of the settings of the run as they change: once per setting whose value really
// changed, whoever changed it.
class SettingsNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed(Setting key);
};
