/*
 * Lays out the report as fixed-width text and writes it to disk. lines() builds the title, the two
 * side-by-side columns and the footer from the rows and ReportTexts. write() streams the lines
 * through QSaveFile, which commits or discards the whole file.
 */
#include "output/TextList.h"

#include "output/ReportTexts.h"

#include <QSaveFile>

namespace {
constexpr int NameWidth = 35;
const QString Gap = QStringLiteral("    ");

// Leading blanks only: half the free width, rounded up.
QString centred(const QString &text, qsizetype width)
{
    const QString trimmed = text.trimmed();
    // Width 20 and a text of 6 give (20 - 6 + 1) / 2 = 7 blanks; a text wider than the width gets
    // none.
    const qsizetype blanks = (width - trimmed.size() + 1) / 2;
    return QString(std::max<qsizetype>(blanks, 0), QLatin1Char(' ')) + trimmed;
}

QString entry(const QString &name, const QString &birthday)
{
    // leftJustified pads but does not truncate, so a name longer than 35 pushes its birthday to
    // the right.
    return name.leftJustified(NameWidth) + QLatin1Char(' ') + birthday;
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}
} // namespace

QStringList TextList::lines(const ReportRows &rows, const ReportTexts &texts)
{
    const qsizetype birthdayWidth = texts.birthdayCaption.size();
    const QString heading = entry(texts.nameCaption.left(NameWidth), texts.birthdayCaption);
    // Twice the heading plus the 4-blank gap is the width of a full two-column line. It centres
    // the title and sizes the footer rule.
    const qsizetype width = 2 * heading.size() + 4;
    const QString underline = QString(NameWidth, QLatin1Char('=')) + QLatin1Char(' ')
                              + QString(birthdayWidth, QLatin1Char('='));

    QStringList lines;
    lines << centred(texts.title, width) << QString() << heading + Gap + heading << underline + Gap + underline;
    // The left column gets the larger half: 5 rows put rows 0 to 2 on the left, with rows 3 and 4
    // beside rows 0 and 1.
    const std::size_t firstColumn = (rows.size() + 1) / 2;
    for (std::size_t i = 0; i < firstColumn; ++i) {
        // Left birthdays are right-aligned to the caption width, so the right column starts at the
        // same place on every line.
        QString line = entry(rows[i].name, rows[i].birthday.rightJustified(birthdayWidth));
        if (i + firstColumn < rows.size())
            line += Gap + entry(rows[i + firstColumn].name, rows[i + firstColumn].birthday);
        lines << withoutTrailingBlanks(line);
    }
    const QString dayPart = texts.dateLine().leftJustified(width / 2);
    lines << QString(width, QLatin1Char('=')) << QString()
          << dayPart + texts.personText(static_cast<qsizetype>(rows.size())).rightJustified(width - dayPart.size())
          << QString() << centred(texts.notice, width);
    return lines;
}

ListFileError TextList::write(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    const auto failure = [&file]() {
        return file.error() == QFileDevice::PermissionsError ? ListFileError::AccessDenied : ListFileError::WriteFailed;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure();
    for (const QString &line : lines) {
        const QByteArray bytes = line.toUtf8() + "\r\n";
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            return failure();
        }
    }
    return file.commit() ? ListFileError::None : failure();
}
