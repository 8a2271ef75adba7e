#pragma once

#include <QString>

class Languages;

// The texts around the printed list's rows, in the current language.
struct ReportTexts
{
    QString title;
    QString nameCaption;
    QString birthdayCaption;
    // "Date:" and the print day in the short date format.
    QString dateCaption;
    QString date;
    QString notice;
    QString pageFormat;
    QString personFormat;
    QString personsFormat;

    // `documentName` is the file the title names (the open list, or the text file written); the
    // title is "Vornelle - " and its name without folder and extension.
    static ReportTexts make(const Languages &languages, const QString &documentName, const QString &date);
    static QString titleOf(const QString &documentName);

    QString dateLine() const { return dateCaption + QLatin1Char(' ') + date; }
    // "Page 1 (3)".
    QString pageText(int page, int pageCount) const;
    // "1 person", "5 people".
    QString personText(qsizetype count) const;
};
