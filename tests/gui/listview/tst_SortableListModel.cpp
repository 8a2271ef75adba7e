/*
 * Exercises SortableListModel with rows it holds itself and rows it reads from a shared
 * ListRowSource, side by side in one model. The first test follows those rows through sorting,
 * editing, deleting, a change of columns and clearing, and uses each source row's date value to
 * tell which source row a model row still reads. The second test gives the model key texts after
 * its columns and checks that views never see them, while sorting and deleting keep them with
 * their rows.
 */
#include "gui/listview/SortableListModel.h"

#include <QTest>

namespace {
// Rows of texts the model reads without holding them; column 1 knows its date value.
class TableSource : public ListRowSource
{
public:
    // The rows are moved in and kept by the source; the model asks for them by source row and
    // column through the two overrides.
    explicit TableSource(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    QStringView text(int row, int column) const override
    {
        const QStringList &texts = m_rows.at(row);
        // A column past a row's own texts reads as an empty view, so "Anna", which has two texts,
        // reads empty in column 2.
        return column < texts.size() ? QStringView(texts.at(column)) : QStringView();
    }
    std::optional<DateValue> dateValue(int row, int column) const override
    {
        // The date value is 100 plus the source row, so "Bo" at source row 2 gives 102; it marks
        // which source row a model row is reading.
        return column == 1 ? std::optional<DateValue>(100 + row) : std::nullopt;
    }

private:
    QList<QStringList> m_rows;
};

// Reads up to ColumnCount(), which the second test shows equals the visible columns and not
// textCount(), so key texts are left out.
QStringList rowTexts(const SortableListModel &model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.ColumnCount(); ++column)
        texts << model.text(row, column);
    return texts;
}
} // namespace

class tst_SortableListModel : public QObject
{
    Q_OBJECT
private slots:
    // Rows of a source and rows of their own side by side: read, sorted, changed, deleted.
    void rowsFromASourceAndOwnRows()
    {
        SortableListModel model;
        model.setColumnCaptions({QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("Mail"), QStringLiteral("Mark")});
        // The second argument is the row's image, which image() later returns wherever the row has
        // been sorted to.
        model.addRow({QStringLiteral("Own"), QStringLiteral("1/1"), QString(), QStringLiteral("X")}, 3);
        // The list gives the three source rows their images in order, so Anna at source row 1 gets
        // image 1.
        model.addRows(std::make_shared<TableSource>(QList<QStringList>{
                          {QStringLiteral("Cecilia"), QStringLiteral("3/3"), QStringLiteral("c@example.se")},
                          {QStringLiteral("Anna"), QStringLiteral("1/1")},
                          {QStringLiteral("Bo"), QStringLiteral("2/2"), QStringLiteral("bo@example.se")}}),
                      {0, 1, 2});
        // The own row comes first and the source rows follow in source order, so Anna is row 2 and
        // Bo, at source row 2, is row 3 with date 102.
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(rowTexts(model, 1), (QStringList{"Cecilia", "3/3", "c@example.se", ""}));
        QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("Anna"));
        QCOMPARE(model.sourceDateValue(3, 1), std::optional<DateValue>(102));
        // The own row has no source, so it has no date value.
        QCOMPARE(model.sourceDateValue(0, 1), std::nullopt);

        // The comparator gets model row numbers and compares their texts; "Own" sorts after the
        // names.
        model.sortRows([&](int a, int b) { return model.cellText(a, 0) < model.cellText(b, 0); });
        QCOMPARE((QStringList{model.text(0, 0), model.text(1, 0), model.text(2, 0), model.text(3, 0)}),
                 (QStringList{"Anna", "Bo", "Cecilia", "Own"}));
        // Images move with their rows: Own keeps 3 and Anna keeps 1, and Anna's date 101 shows row
        // 0 still reads source row 1.
        QCOMPARE(model.image(3), 3);
        QCOMPARE(model.image(0), 1);
        QCOMPARE(model.sourceDateValue(0, 1), std::optional<DateValue>(101));

        // The same text again keeps the row with its source; a new one gives the row its own texts.
        model.setText(1, 0, QStringLiteral("Bo"));
        // Bo is still source row 2, because its text did not change.
        QCOMPARE(model.sourceDateValue(1, 1), std::optional<DateValue>(102));
        // The new text copies every text of the row into the row itself, so the date value is gone
        // while the other texts stay.
        model.setText(1, 3, QStringLiteral("X"));
        QCOMPARE(model.sourceDateValue(1, 1), std::nullopt);
        QCOMPARE(rowTexts(model, 1), (QStringList{"Bo", "2/2", "bo@example.se", "X"}));
        QCOMPARE(rowTexts(model, 2), (QStringList{"Cecilia", "3/3", "c@example.se", ""}));

        // Deleting Anna moves each later row up by one; Cecilia, now row 1, still reads source row
        // 0, hence 100.
        model.deleteRow(0);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.text(0, 0), QStringLiteral("Bo"));
        QCOMPARE(model.sourceDateValue(1, 1), std::optional<DateValue>(100));

        // Fewer columns: own rows are cut, source rows read as before.
        model.setColumnCaptions({QStringLiteral("Name"), QStringLiteral("Date")});
        // The own rows lose the texts past the two columns; the source rows still answer from
        // their source.
        QCOMPARE(rowTexts(model, 0), (QStringList{"Bo", "2/2"}));
        QCOMPARE(rowTexts(model, 2), (QStringList{"Own", "1/1"}));
        QCOMPARE(rowTexts(model, 1), (QStringList{"Cecilia", "3/3"}));
        // A new text in a source row gives that row its own texts, which are now only two long.
        model.setText(1, 1, QStringLiteral("4/4"));
        QCOMPARE(rowTexts(model, 1), (QStringList{"Cecilia", "4/4"}));

        // After clear() the column captions stay, so a one-text row is padded to the two columns.
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        model.addRow({QStringLiteral("New")});
        QCOMPARE(rowTexts(model, 0), (QStringList{"New", ""}));
    }

    // Key texts follow the columns in each row: readable and writable by their numbers, kept
    // through sorting and deleting, but no column of the views (nor of screen readers).
    void keyTextsAreNoColumns()
    {
        SortableListModel model;
        // The second argument is the number of key texts after the two columns, so each row
        // carries four texts.
        model.setColumnCaptions({QStringLiteral("Name"), QStringLiteral("Age")}, 2);
        model.addRow({QStringLiteral("Cecilia"), QStringLiteral("30"), QStringLiteral("/c.vrn"), QStringLiteral("3")});
        model.addRow({QStringLiteral("Anna"), QStringLiteral("10"), QStringLiteral("/a.vrn"), QStringLiteral("1")});
        model.addRow({QStringLiteral("Bo"), QStringLiteral("20"), QStringLiteral("/b.vrn")});
        // Both columnCount() and ColumnCount() count only the visible columns, while textCount()
        // counts the key texts too.
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.ColumnCount(), 2);
        QCOMPARE(model.textCount(), 4);
        // Column 2 is a key text, so the views get no index and no caption for it.
        QVERIFY(!model.index(0, 2).isValid());
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString());
        // Bo's row was added with three texts, so its second key text reads empty until it is set.
        QCOMPARE(model.text(2, 3), QString());

        model.setText(2, 3, QStringLiteral("2"));
        // The sort compares key text 3 ("1", "2", "3"), which no view shows.
        model.sortRows([&](int a, int b) { return model.cellText(a, 3) < model.cellText(b, 3); });
        QCOMPARE((QStringList{model.text(0, 0), model.text(1, 0), model.text(2, 0)}),
                 (QStringList{"Anna", "Bo", "Cecilia"}));
        QCOMPARE((QStringList{model.text(0, 2), model.text(1, 2), model.text(2, 2)}),
                 (QStringList{"/a.vrn", "/b.vrn", "/c.vrn"}));
        model.deleteRow(0);
        QCOMPARE(model.text(0, 2), QStringLiteral("/b.vrn"));
        QCOMPARE(model.text(1, 3), QStringLiteral("3"));

        // One key text fewer: the rows keep their columns and the first key text.
        model.setColumnCaptions({QStringLiteral("Name"), QStringLiteral("Age")}, 1);
        // Going from two key texts to one cuts the last text of each row, so Cecilia's "3" reads
        // empty.
        QCOMPARE(model.textCount(), 3);
        QCOMPARE((QStringList{model.text(1, 0), model.text(1, 1), model.text(1, 2), model.text(1, 3)}),
                 (QStringList{"Cecilia", "30", "/c.vrn", ""}));
    }
};

QTEST_MAIN(tst_SortableListModel)
#include "tst_SortableListModel.moc"
