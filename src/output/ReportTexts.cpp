/*
 * Builds the report's texts from the current language's entries, and fills the page and person
 * formats with numbers through Languages::formatText.
 */
#include "output/ReportTexts.h"

#include "languages/Languages.h"

#include <QFileInfo>

namespace {
// The notice line's year and holder.
const QString NoticeYears = QStringLiteral("2026");
const QString NoticeHolder = QStringLiteral("Tarnwick");
} // namespace

ReportTexts ReportTexts::make(const Languages &languages, const QString &documentName, const QString &date)
{
    ReportTexts texts;
    texts.title = titleOf(documentName);
    texts.nameCaption = languages.langText(QStringLiteral("COLUMN_Name"));
    texts.birthdayCaption = languages.langText(QStringLiteral("COLUMN_Birthday"));
    texts.dateCaption = languages.langText(QStringLiteral("TEXT_Date"));
    texts.date = date;
    texts.notice = Languages::formatText(languages.langText(QStringLiteral("ABOUT_Copyright")), {NoticeYears})
                   + QStringLiteral(", ") + NoticeHolder;
    texts.pageFormat = languages.langText(QStringLiteral("TEXT_Page"));
    texts.personFormat = languages.langText(QStringLiteral("TEXT_Person"));
    texts.personsFormat = languages.langText(QStringLiteral("TEXT_PersonPlural"));
    return texts;
}

QString ReportTexts::titleOf(const QString &documentName)
{
    // completeBaseName drops the folder and only the last extension: "/lists/family.old.vrn" gives
    // "family.old". An empty name leaves the bare prefix.
    const QString name = documentName.isEmpty() ? QString() : QFileInfo(documentName).completeBaseName();
    return QStringLiteral("Vornelle - ") + name;
}

QString ReportTexts::pageText(int page, int pageCount) const
{
    return Languages::formatText(pageFormat, {QString::number(page), QString::number(pageCount)});
}

QString ReportTexts::personText(qsizetype count) const
{
    // Only a count of exactly 1 takes the singular format; 0 and every count above 1 take the
    // plural one.
    return Languages::formatText(count == 1 ? personFormat : personsFormat, {QString::number(count)});
}
