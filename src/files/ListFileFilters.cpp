#include "files/ListFileFilters.h"

#include "files/ListFileModule.h"
#include "languages/Languages.h"

#include <QFileInfo>

namespace ListFileFilters {

QStringList dialogFilters(const Languages &languages)
{
    QStringList filters;
    for (const ListFileKindInfo &info : listFileKinds()) {
        if (!info.readable)
            continue;
        QString text = languages.langText(QLatin1StringView(info.filterKey));
        const QString pattern = QLatin1Char('*') + QLatin1StringView(info.extension);
        // Language files name the pattern in their text; one that does not gets it added.
        if (!text.contains(pattern, Qt::CaseInsensitive))
            text += QStringLiteral(" (") + pattern + QLatin1Char(')');
        filters << text;
    }
    return filters;
}

int kindOfFilter(int filterIndex)
{
    const auto kinds = listFileKinds();
    if (filterIndex < 1 || filterIndex > static_cast<int>(kinds.size()) || !kinds[filterIndex - 1].readable)
        return 0;
    return kinds[filterIndex - 1].kind;
}

int kindOfChosenFile(const QString &fileName, int filterIndex)
{
    return ListFileModule::listFileKindOfFile(fileName, kindOfFilter(filterIndex));
}

QString withKindExtension(const QString &fileName, int kind)
{
    const QString extension = ListFileModule::extensionOfKind(kind);
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    if (extension.isEmpty() || (QLatin1Char('.') + suffix.toLower()) == extension)
        return fileName;
    // The extension is the part after the last dot of the file's own name, not of a folder.
    const QString base = suffix.isEmpty() && !info.fileName().endsWith(QLatin1Char('.'))
                             ? fileName
                             : fileName.left(fileName.size() - suffix.size() - 1);
    return base + extension;
}

} // namespace ListFileFilters
