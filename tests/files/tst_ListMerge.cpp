/*
 * Tests how ListMerge::mergePeople folds incoming persons into a listed PeopleList. Birth dates
 * are built as 30000 plus a small day number, so each row can be identified by its day. A scripted
 * replace question hands out queued answers and logs each incoming name with the listed row's day.
 * The tests check which rows are replaced and which are appended, the replacedRows and addedFrom
 * indexes, and the changed and added flags. They cover each answer, including ReplaceAll and
 * Cancel, and a merge with no question at all.
 */
#include "files/ListMerge.h"

#include <QQueue>
#include <QTest>

using ListMerge::Answer;

namespace {
// Offsets the day by 30000, so a row's day reads back as birthdate - 30000; the e-mail defaults to
// empty.
Person person(const char *name, int day, const char *email = "")
{
    return Person(QLatin1StringView(name), QLatin1StringView(email), 30000 + day);
}

// Answers from a script and notes who was asked about which listed row.
struct ScriptedQuestion
{
    // Answers are taken from the front, one for each question asked.
    QQueue<Answer> answers;
    QStringList asked; // "incoming name/listed day"
    ListMerge::ReplaceQuestion question()
    {
        // The lambda captures this, so the ScriptedQuestion must outlive every merge it is handed
        // to. The log strips the 30000 offset, so asking about a listed row born on 30001 logs
        // "Ann/1".
        return [this](const Person &incoming, const Person &listed) {
            asked << incoming.name + QLatin1Char('/') + QString::number(listed.birthdate - 30000);
            return answers.isEmpty() ? Answer::Keep : answers.dequeue();
        };
    }
};
} // namespace

class tst_ListMerge : public QObject
{
    Q_OBJECT
private slots:
    void newNamesAreAdded()
    {
        // With no clashes, the incoming persons are appended after the listed rows in their own
        // order, and no row counts as replaced.
        const ListMerge::Result result = ListMerge::mergePeople({person("Ada", 1)}, {person("Bo", 2), person("Cy", 3)}, {});
        QCOMPARE(result.rows, (PeopleList{person("Ada", 1), person("Bo", 2), person("Cy", 3)}));
        QVERIFY(result.replacedRows.empty());
        QVERIFY(result.changed);
        QVERIFY(result.added);
    }

    // Each answer of the replace question, on a list with two rows of one name.
    void answers_data()
    {
        QTest::addColumn<QList<Answer>>("script");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QList<int>>("days");    // the rows' days after the merge
        QTest::addColumn<QList<int>>("replaced");
        QTest::addColumn<bool>("changed");
        // Matching ignores letter case, so ANN clashes with both Ann (day 1) and ann (day 2), and
        // the rows are asked about in list order. Replacing row 0 puts day 9 there.
        QTest::addRow("yes replaces the first") << QList<Answer>{Answer::Replace} << QStringList{"ANN/1"}
                                                << QList<int>{9, 2, 5} << QList<int>{0} << true;
        QTest::addRow("no asks about the second") << QList<Answer>{Answer::Keep, Answer::Replace}
                                                  << QStringList{"ANN/1", "ANN/2"} << QList<int>{1, 9, 5}
                                                  << QList<int>{1} << true;
        // Keeping both clashing rows appends the incoming person at the end, so day 9 comes after
        // day 5.
        QTest::addRow("no to both adds the person") << QList<Answer>{Answer::Keep, Answer::Keep}
                                                    << QStringList{"ANN/1", "ANN/2"} << QList<int>{1, 2, 5, 9}
                                                    << QList<int>{} << true;
        // Cancel on the first question leaves the list as it was and reports no change.
        QTest::addRow("cancel stops") << QList<Answer>{Answer::Cancel} << QStringList{"ANN/1"}
                                      << QList<int>{1, 2, 5} << QList<int>{} << false;
    }

    void answers()
    {
        QFETCH(QList<Answer>, script);
        QFETCH(QList<int>, days);
        QFETCH(QList<int>, replaced);
        ScriptedQuestion ask;
        ask.answers.append(script);
        const PeopleList listed{person("Ann", 1), person("ann", 2), person("Bo", 5)};
        const ListMerge::Result result = ListMerge::mergePeople(listed, {person("ANN", 9)}, ask.question());
        QTEST(ask.asked, "asked");
        QList<int> rowDays;
        for (const Person &row : result.rows)
            rowDays << static_cast<int>(row.birthdate) - 30000;
        QCOMPARE(rowDays, days);
        // replacedRows is a std::vector<int>, so it is copied into a QList to compare it with the
        // data column.
        QCOMPARE(QList<int>(result.replacedRows.begin(), result.replacedRows.end()), replaced);
        QTEST(result.changed, "changed");
    }

    // "Yes to all" replaces every further clash without asking; cancel leaves the rest unread.
    void replaceAllAndCancel()
    {
        ScriptedQuestion ask;
        // Only one answer is scripted. After ReplaceAll for Ann, Bo and Cy are replaced without
        // being asked, which gives replacedRows 0, 1, 2 and adds nothing.
        ask.answers << Answer::ReplaceAll;
        const PeopleList listed{person("Ann", 1), person("Bo", 2), person("Cy", 3)};
        ListMerge::Result result =
            ListMerge::mergePeople(listed, {person("Ann", 11), person("Bo", 12), person("Cy", 13)}, ask.question());
        QCOMPARE(ask.asked, QStringList{"Ann/1"});
        QCOMPARE(result.rows, (PeopleList{person("Ann", 11), person("Bo", 12), person("Cy", 13)}));
        QCOMPARE(result.replacedRows, (std::vector<int>{0, 1, 2}));
        QVERIFY(!result.added);

        ScriptedQuestion cancel;
        // Ann is replaced, then Cancel on Bo keeps Bo and Cy as listed and stops before Dag is
        // added. The replacement made before the cancel stays, so changed is true.
        cancel.answers << Answer::Replace << Answer::Cancel;
        result = ListMerge::mergePeople(listed, {person("Ann", 11), person("Bo", 12), person("Dag", 14)},
                                        cancel.question());
        QCOMPARE(result.rows, (PeopleList{person("Ann", 11), person("Bo", 2), person("Cy", 3)}));
        QVERIFY(result.changed);
    }

    // A person listed exactly so already is neither asked twice about nor added when kept.
    void unchangedPeopleKeptAddNothing()
    {
        ScriptedQuestion ask;
        const PeopleList listed{person("Ann", 1, "ann@example.se"), person("Bo", 2)};
        // Merging the list into itself still asks once per row. With the default Keep, no row
        // changes and nothing is appended.
        const ListMerge::Result result = ListMerge::mergePeople(listed, listed, ask.question());
        QCOMPARE(ask.asked, (QStringList{"Ann/1", "Bo/2"}));
        QCOMPARE(result.rows, listed);
        QVERIFY(!result.changed);
        QVERIFY(!result.added);
    }

    // Without a question every clash gets the question's default answer: replace.
    void withoutQuestionReplaces()
    {
        // The empty question replaces only the first case-insensitive clash, row 0; the second Ann
        // row stays.
        const ListMerge::Result result =
            ListMerge::mergePeople({person("Ann", 1), person("Ann", 2)}, {person("ann", 7)}, {});
        QCOMPARE(result.rows, (PeopleList{person("ann", 7), person("Ann", 2)}));
        QCOMPARE(result.replacedRows, std::vector<int>{0});
    }

    // Each added row knows the incoming person it holds, the last of those that replaced it.
    void addedRowsKnowTheirPersons()
    {
        ScriptedQuestion ask;
        ask.answers << Answer::Replace;
        // The merge runs without a question, so every clash is replaced. Ann 1 replaces itself,
        // and Dag 4 is added and then replaced by Dag 6. addedFrom gives, for each added row in
        // order, the incoming index it holds: 3 for Dag's row and 2 for Eve's.
        const ListMerge::Result result = ListMerge::mergePeople(
            {person("Ann", 1)}, {person("Ann", 1), person("Dag", 4), person("Eve", 5), person("Dag", 6)}, {});
        QCOMPARE(result.rows, (PeopleList{person("Ann", 1), person("Dag", 6), person("Eve", 5)}));
        QCOMPARE(result.addedFrom, (std::vector<std::size_t>{3, 2}));
    }

    // Persons of the merged file clash with those it added before them.
    void addedRowsCountForLaterClashes()
    {
        ScriptedQuestion ask;
        ask.answers << Answer::Replace;
        // Eve 4 is added first, then Eve 6 clashes with that added row and is asked about.
        // Replacing an added row leaves replacedRows empty, because it holds only listed rows.
        const ListMerge::Result result =
            ListMerge::mergePeople({person("Bo", 2)}, {person("Eve", 4), person("Eve", 6)}, ask.question());
        QCOMPARE(ask.asked, QStringList{"Eve/4"});
        QCOMPARE(result.rows, (PeopleList{person("Bo", 2), person("Eve", 6)}));
        QVERIFY(result.replacedRows.empty());
        QVERIFY(result.added);
    }
};

// Runs the test object under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_ListMerge)
#include "tst_ListMerge.moc"
