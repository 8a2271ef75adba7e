#pragma once

#include <QString>

// What the options dialog asks its file dialog for: multiple files or one.
struct OptionsFileRequest
{
    QString title;
    QString folder;
    QString selectFile;
    QString filter;
    QString selectedFilter;
    bool multiple = false;
};
