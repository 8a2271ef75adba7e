#include "bench/CliListBench.h"

#include "bench/PeopleGenerator.h"
#include "core/EmailAddress.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "languages/Languages.h"

#include <QCoreApplication>
#include <QDir>

namespace CliListBench {
namespace {
QString fileOf(int size, const QString &folder, const char *extension)
{
    return QDir(folder).filePath(QStringLiteral("cli-people-%1.%2").arg(size).arg(QLatin1StringView(extension)));
}

void prepare(int size, const QString &folder)
{
    Languages languages;
    RecordingMessenger messenger;
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    PeopleList people = PeopleGenerator().generate(static_cast<std::size_t>(size));
    // The XML file must hold the same persons in both files, and the XML reader refuses an address
    // that fails the check: those go in both.
    for (std::size_t i = 0; i < people.size(); ++i) {
        if (!isValidEmail(people[i].email))
            people[i].email = QString();
    }
    for (const char *extension : {"vrn", "xml"}) {
        listFiles.setPeople(people);
        QString name = fileOf(size, folder, extension);
        if (listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write)
                != ListFileResult::Success
            || !listFiles.writePeople())
            qFatal("Could not write %s", qPrintable(name));
    }
}

QList<BenchFigure> run(int size, const QString &folder)
{
    const QString cli = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vornelle-cli"));
    const QStringList settings{QStringLiteral("XDG_CONFIG_HOME=") + QDir(folder).filePath(QStringLiteral("cli-config"))};
    QList<BenchFigure> figures;
    const auto ratio = [&](const QString &what, const ChildRun &run, const ChildRun &anchor) {
        figures << BenchFigure{what, static_cast<double>(run.nanoseconds) / static_cast<double>(anchor.nanoseconds),
                               QStringLiteral("x")};
    };

    const QString native = fileOf(size, folder, "vrn");
    const ChildRun cat = measureChild(figures, QStringLiteral("cat .vrn"), QStringLiteral("cat"), {native}, {});
    const ChildRun listNative = measureChild(figures, QStringLiteral("vornelle-cli list .vrn"), cli,
                                             {QStringLiteral("list"), native}, settings);
    ratio(QStringLiteral("list .vrn / cat (goal <= 10)"), listNative, cat);

    const QString xml = fileOf(size, folder, "xml");
    const ChildRun xmllint = measureChild(
        figures, QStringLiteral("xmllint --stream --valid"), QStringLiteral("xmllint"),
        {QStringLiteral("--stream"), QStringLiteral("--valid"), QStringLiteral("--noout"), xml}, {});
    const ChildRun listXml = measureChild(figures, QStringLiteral("vornelle-cli list .xml"), cli,
                                          {QStringLiteral("list"), xml}, settings);
    ratio(QStringLiteral("list .xml / xmllint (goal <= 1.5)"), listXml, xmllint);
    return figures;
}
} // namespace

BenchSection section()
{
    return {QStringLiteral("cli list"), {1000000}, prepare, run};
}
} // namespace CliListBench
