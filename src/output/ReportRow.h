#pragma once

#include <QString>
#include <vector>

// A person as the printed list shows them: the name and the birth date as the list shows it.
struct ReportRow
{
    QString name;
    QString birthday;
};

using ReportRows = std::vector<ReportRow>;
