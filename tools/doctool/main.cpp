// Build-time helper: renders the program's icon from its SVG at a given size, and the user's guide
// from Markdown to PDF, with Qt alone.
//   vornelle-doctool icon IN.svg SIZE OUT.png
//   vornelle-doctool guide IN.md OUT.pdf
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdio>

namespace {
int fail(const QString &message)
{
    std::fprintf(stderr, "vornelle-doctool: %s\n", qPrintable(message));
    return 1;
}

int renderIcon(const QString &svg, int size, const QString &out)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || size <= 0)
        return fail(QStringLiteral("cannot render %1").arg(svg));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

// Pictures wider than the text are scaled down to its width, keeping their shape.
void fitPictures(QTextDocument &document, qreal width)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (image.isNull() || image.width() <= width)
                continue;
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

int renderGuide(const QString &markdown, const QString &out)
{
    QFile in(markdown);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(markdown));
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(markdown).absolutePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromUtf8(in.readAll()));
    // Every picture is loaded now, so that a missing one fails the build instead of leaving a gap.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QUrl url(format.name());
            const QImage picture = document.resource(QTextDocument::ImageResource, url).value<QImage>();
            if (picture.isNull())
                return fail(QStringLiteral("%1: no picture %2").arg(markdown, format.name()));
            // Printing works on a copy of the document, which keeps added resources only.
            document.addResource(QTextDocument::ImageResource, url, picture);
        }
    }

    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1").arg(out));
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(150);
        writer.setTitle(document.toPlainText().section(QLatin1Char('\n'), 0, 0));
        writer.setCreator(QStringLiteral("Vornelle"));
        // QTextDocument::print lays the text out at 96 units an inch with margins of 2 cm and adds
        // the page numbers.
        const qreal textWidth = QPageSize(QPageSize::A4).size(QPageSize::Inch).width() * 96.0 - 2 * 2.0 / 2.54 * 96.0;
        fitPictures(document, textWidth);
        document.print(&writer);
    }
    if (!file.commit())
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1StringView("icon"))
        return renderIcon(arguments.at(2), arguments.at(3).toInt(), arguments.at(4));
    if (arguments.size() == 4 && arguments.at(1) == QLatin1StringView("guide"))
        return renderGuide(arguments.at(2), arguments.at(3));
    return fail(QStringLiteral("usage: vornelle-doctool icon IN.svg SIZE OUT.png | guide IN.md OUT.pdf"));
}
