/*
 * Checks that KeyedRowSort, fed with keys built by ColumnSortKeys, orders rows exactly as a plain
 * stable sort that compares each pair of rows in full. keyedOrder builds the keys and asks
 * KeyedRowSort for an order, and fullComparisonOrder works out the expected order from the same
 * texts, optional numbers and TextCollator. The two are compared for fixed lists of awkward texts
 * and for seeded random ones, in both directions. A second test gives only numeric keys and checks
 * that rows with equal keys keep their present order, even when descending.
 */
#include "listview/ColumnSortKeys.h"
#include "listview/KeyedRowSort.h"
#include "listview/TextCollator.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <numeric>

namespace {
// The order a stable sort gives that compares two rows in full: the numbers first (when there
// are any), then the texts with the locale's collation; descending reverses each comparison.
std::vector<int> fullComparisonOrder(const QStringList &texts, const std::vector<double> &numbers,
                                     const TextCollator &collator, bool ascending)
{
    // The order starts as 0, 1, …, n-1, so rows that compare equal keep their row-index order
    // after the stable sort.
    std::vector<int> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    // Numbers are turned into -1, 0 or 1 first, and the collator decides only when they tie or
    // when no numbers were given, so texts are a tie-breaker under a shared number.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int result = 0;
        if (!numbers.empty())
            result = numbers[a] < numbers[b] ? -1 : (numbers[a] > numbers[b] ? 1 : 0);
        if (result == 0)
            result = collator.compare(texts.at(a), texts.at(b));
        // Descending negates the result instead of swapping the rows, so equal rows still compare
        // as equal and keep their index order instead of being reversed.
        return (ascending ? result : -result) < 0;
    });
    return order;
}

// Builds collation keys for every row through the same SortContext the list would use, and returns
// the order that KeyedRowSort gives for them.
std::vector<int> keyedOrder(const QStringList &texts, const std::vector<double> &numbers, const TextCollator &collator,
                            bool ascending)
{
    const FormatSettings format;
    const SortContext context{collator, format, 2026};
    ColumnSortKeys keys(static_cast<int>(texts.size()));
    // The callback returns a view into the caller's texts, which stay alive for the whole call.
    keys.readAllCollation([&](int row) { return QStringView(texts.at(row)); }, context);
    KeyedRowSort sort(static_cast<int>(texts.size()));
    // Without numbers no first key is set, so only the text keys decide, as in fullComparisonOrder
    // when numbers is empty.
    if (!numbers.empty())
        sort.setFirst(&numbers);
    sort.setTexts(&keys);
    return sort.order(ascending);
}

// Texts of letters that collations treat in awkward ways: accents, case, letters after Z in
// Swedish, digits, blanks, punctuation, and a long shared beginning.
QStringList awkwardTexts(int count, quint32 seed)
{
    // The pieces include a lone combining accent, a titlecase letter, digits of different lengths,
    // blanks and punctuation, and one long name that makes texts share a long beginning.
    static const QStringList pieces{
        QStringLiteral("a"),  QStringLiteral("A"),  QStringLiteral("å"), QStringLiteral("Å"),  QStringLiteral("ä"),
        QStringLiteral("Ä"),  QStringLiteral("ö"),  QStringLiteral("Ö"), QStringLiteral("ø"),  QStringLiteral("é"),
        QStringLiteral("e"),  QStringLiteral("E"),  QStringLiteral("ü"), QStringLiteral("y"),  QStringLiteral("w"),
        QStringLiteral("v"),  QStringLiteral("ß"),  QStringLiteral("ss"), QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral("9"),  QStringLiteral(" "),  QStringLiteral("-"), QStringLiteral("'"),  QStringLiteral("Þ"),
        QStringLiteral("Lindqvist-Åkerström "), QStringLiteral("ǅ"), QStringLiteral("\u0301")};
    // The seed fixes the generator, so every run makes the same texts and a failing row can be
    // repeated.
    QRandomGenerator random(seed);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        // bounded(5) gives 0 to 4 pieces, so some texts are empty and duplicates are likely among
        // 600 rows.
        const int length = random.bounded(5);
        for (int piece = 0; piece < length; ++piece)
            text += pieces.at(random.bounded(static_cast<int>(pieces.size())));
        texts << text;
    }
    return texts;
}
} // namespace

class tst_KeyedRowSort : public QObject
{
    Q_OBJECT
private slots:
    void ordersAsTheFullComparison_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("texts");
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QStringList accents{QStringLiteral("Éva"), QStringLiteral("Eva"), QStringLiteral("eva"),
                                  QStringLiteral("Ève"), QStringLiteral("Ewa"), QStringLiteral("Åsa"),
                                  QStringLiteral("Asa"), QStringLiteral("Ärla"), QStringLiteral("Öberg"),
                                  QStringLiteral("Oberg"), QStringLiteral("Ødegaard"), QStringLiteral("Zorn")};
        QTest::newRow("accents, Swedish") << swedish << accents;
        QTest::newRow("accents, English") << english << accents;
        QTest::newRow("case") << english
                              << QStringList{QStringLiteral("anna"), QStringLiteral("Anna"), QStringLiteral("ANNA"),
                                             QStringLiteral("aNNa"), QStringLiteral("Anna "), QStringLiteral("anna")};
        QTest::newRow("digits") << english
                                << QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("2 kg"),
                                               QStringLiteral("Anna 2"), QStringLiteral("Anna 10"),
                                               QStringLiteral("Anna 1"), QStringLiteral("1"), QStringLiteral("01")};
        QTest::newRow("empty") << swedish
                               << QStringList{QString(), QStringLiteral(" "), QString(), QStringLiteral("a"),
                                              QString()};
        QTest::newRow("equal keys keep their order")
            << swedish
            << QStringList{QStringLiteral("Bo"), QStringLiteral("Bo"), QStringLiteral("Bö"), QStringLiteral("Bo"),
                           QStringLiteral("Bo")};
        // The rows share a long beginning and differ only after it, so the order must come from
        // the later part of each key.
        QTest::newRow("the same first sixteen key bytes")
            << swedish
            << QStringList{QStringLiteral("Lindqvist-Åkerström Eva"), QStringLiteral("Lindqvist-Åkerström eva"),
                           QStringLiteral("Lindqvist-Åkerström Éva"), QStringLiteral("Lindqvist-Åkerström"),
                           QStringLiteral("Lindqvist-Åkerström Eva"), QStringLiteral("Lindqvist-Åkerströmer")};
        QTest::newRow("random, Swedish") << swedish << awkwardTexts(600, 7);
        QTest::newRow("random, English") << english << awkwardTexts(600, 11);
    }

    void ordersAsTheFullComparison()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, texts);
        const TextCollator collator(locale);
        // Every data row is checked in both directions, first with texts alone and then with a
        // number in front of the texts.
        for (const bool ascending : {true, false}) {
            QCOMPARE(keyedOrder(texts, {}, collator, ascending), fullComparisonOrder(texts, {}, collator, ascending));
            // Numbers first, with many rows sharing one, so that the texts decide among those.
            std::vector<double> numbers;
            for (int row = 0; row < texts.size(); ++row)
                numbers.push_back((row * 7) % 3 - 1.5);
            QCOMPARE(keyedOrder(texts, numbers, collator, ascending),
                     fullComparisonOrder(texts, numbers, collator, ascending));
        }
    }

    void numbersAloneKeepTheOrderOfEqualRows_data()
    {
        QTest::addColumn<std::vector<double>>("first");
        QTest::addColumn<std::vector<double>>("second");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<std::vector<int>>("expected");
        // Ascending, the two rows holding 1 (rows 1 and 3) come first in their present order, then
        // row 2 (2) and row 0 (3).
        QTest::newRow("one number") << std::vector<double>{3, 1, 2, 1} << std::vector<double>{} << true
                                    << std::vector<int>{1, 3, 2, 0};
        // Descending puts 3 and 2 first, and rows 1 and 3, both 1, stay in their present order
        // instead of being swapped.
        QTest::newRow("one number, descending") << std::vector<double>{3, 1, 2, 1} << std::vector<double>{} << false
                                                << std::vector<int>{0, 2, 1, 3};
        // Row 2 (4) comes first. Rows 0, 1 and 3 tie at 5, and the second key 2, 1, 1 puts rows 1
        // and 3 (in present order) before row 0.
        QTest::newRow("the second decides between equal firsts")
            << std::vector<double>{5, 5, 4, 5} << std::vector<double>{2, 1, 9, 1} << true << std::vector<int>{2, 1, 3, 0};
        // With no key at all, every pair is equal, so even a descending sort returns the rows
        // unchanged.
        QTest::newRow("no keys: the present order") << std::vector<double>{} << std::vector<double>{} << false
                                                    << std::vector<int>{0, 1, 2, 3};
    }

    void numbersAloneKeepTheOrderOfEqualRows()
    {
        QFETCH(std::vector<double>, first);
        QFETCH(std::vector<double>, second);
        QFETCH(bool, ascending);
        QFETCH(std::vector<int>, expected);
        // Four rows, matching the length of every key vector in the data. The key vectors are
        // passed as pointers to locals that live until order returns.
        KeyedRowSort sort(4);
        if (!first.empty())
            sort.setFirst(&first);
        if (!second.empty())
            sort.setSecond(&second);
        QCOMPARE(sort.order(ascending), expected);
    }
};

QTEST_APPLESS_MAIN(tst_KeyedRowSort)
#include "tst_KeyedRowSort.moc"
