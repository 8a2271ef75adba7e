#pragma once

#include <QString>
#include <QtGlobal>

// The program's version as one number: major × 100000 + minor (two digits) × 1000 + build.
constexpr qint32 ProgramVersion = 350088;

// The version as people read it: "3.50 (Build 88)".
inline QString programVersionText()
{
    return QStringLiteral("%1.%2 (Build %3)")
        .arg(ProgramVersion / 100000)
        .arg(ProgramVersion / 1000 % 100, 2, 10, QLatin1Char('0'))
        .arg(ProgramVersion % 1000);
}
