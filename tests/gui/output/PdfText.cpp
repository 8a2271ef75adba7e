/*
 * Runs the pdfinfo and pdftotext command-line tools and parses their standard output. A failed or
 * timed-out run reads as empty text, so the page count comes out as 0 and the page comes out as
 * one empty line.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
// Waits at most 60 seconds. A process that does not finish, fails to start or exits non-zero
// yields an empty string.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

int PdfText::pageCount(const QString &pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QStringList PdfText::pageLines(const QString &pdf, int page)
{
    // Because -f and -l name the same page, only that page is extracted. "-" sends the text to
    // standard output, which is decoded as UTF-8 to match the -enc option.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                          QStringLiteral("UTF-8"), QStringLiteral("-f"),
                                                          QString::number(page), QStringLiteral("-l"),
                                                          QString::number(page), pdf, QStringLiteral("-")});
    return text.split(QLatin1Char('\n'));
}
