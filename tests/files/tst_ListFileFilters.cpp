#include "files/ListFileFilters.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"

#include <QTest>
#include <algorithm>

class tst_ListFileFilters : public QObject
{
    Q_OBJECT
private slots:
    // One filter per kind, in the kinds' order, each naming its pattern.
    void filtersFollowTheKinds()
    {
        Languages languages;
        const QStringList filters = ListFileFilters::dialogFilters(languages);
        const auto kinds = listFileKinds();
        QCOMPARE(filters.size(), std::count_if(kinds.begin(), kinds.end(), [](const ListFileKindInfo &info) {
                     return info.readable;
                 }));
        QCOMPARE(filters.first(), QStringLiteral("Vornelle file (*.vrn)"));
        QCOMPARE(filters.at(ListFileKind::Xml - 1), QStringLiteral("XML file (*.xml)"));
        for (const ListFileKindInfo &info : kinds) {
            if (!info.readable) {
                QCOMPARE(ListFileFilters::kindOfFilter(info.kind), 0);
                continue;
            }
            QCOMPARE(ListFileFilters::kindOfFilter(info.kind), info.kind);
            QVERIFY2(filters.at(info.kind - 1).contains(QLatin1Char('*') + QLatin1StringView(info.extension)),
                     qPrintable(filters.at(info.kind - 1)));
        }
        QCOMPARE(ListFileFilters::kindOfFilter(0), 0);
        QCOMPARE(ListFileFilters::kindOfFilter(static_cast<int>(filters.size()) + 1), 0);
    }

    // The extension decides; an unknown one takes the chosen filter's kind.
    void kindOfChosenFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<int>("kind");
        QTest::newRow("vrn under the csv filter") << "/l/a.vrn" << 4 << int(ListFileKind::Native);
        QTest::newRow("upper-case extension") << "/l/A.CSV" << 1 << int(ListFileKind::CommaText);
        QTest::newRow("skv") << "/l/a.skv" << 1 << int(ListFileKind::SemicolonText);
        QTest::newRow("xml") << "/l/a.xml" << 2 << int(ListFileKind::Xml);
        QTest::newRow("unknown under the xml filter") << "/l/a.list" << 5 << int(ListFileKind::Xml);
        QTest::newRow("none under the skv filter") << "/l/list" << 3 << int(ListFileKind::SemicolonText);
        QTest::newRow("unknown without a filter") << "/l/a.list" << 0 << int(ListFileKind::TabText);
    }

    void kindOfChosenFile()
    {
        QFETCH(QString, fileName);
        QFETCH(int, filterIndex);
        QTEST(ListFileFilters::kindOfChosenFile(fileName, filterIndex), "kind");
    }

    void withKindExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("result");
        QTest::newRow("none added") << "/l/list" << int(ListFileKind::Xml) << "/l/list.xml";
        QTest::newRow("kept") << "/l/list.xml" << int(ListFileKind::Xml) << "/l/list.xml";
        QTest::newRow("kept in upper case") << "/l/list.XML" << int(ListFileKind::Xml) << "/l/list.XML";
        QTest::newRow("replaced") << "/l/list.vrn" << int(ListFileKind::CommaText) << "/l/list.csv";
        QTest::newRow("trailing dot") << "/l/list." << int(ListFileKind::Native) << "/l/list.vrn";
        QTest::newRow("dot in the folder only") << "/l/my.lists/people" << int(ListFileKind::TabText)
                                                << "/l/my.lists/people.txt";
        QTest::newRow("a bare name") << "people" << int(ListFileKind::SemicolonText) << "people.skv";
        QTest::newRow("no kind") << "/l/list.abc" << 0 << "/l/list.abc";
    }

    void withKindExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(int, kind);
        QTEST(ListFileFilters::withKindExtension(fileName, kind), "result");
    }
};

QTEST_GUILESS_MAIN(tst_ListFileFilters)
#include "tst_ListFileFilters.moc"
