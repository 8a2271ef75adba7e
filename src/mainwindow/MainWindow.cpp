/*
 * Opens a list file through the list file module, reads its people and fills a three-column tree
 * widget with name, ISO birth date and email; a hand-over text from a second start can open
 * another file the same way.
 */
#include "mainwindow/MainWindow.h"

#include "core/DateValue.h"
#include "core/DebugLog.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

MainWindow::MainWindow(const Languages &languages, ListFileModule &listFiles, QWidget *parent)
    : QMainWindow(parent), m_languages(languages), m_listFiles(listFiles), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vornelle"));
    m_list->setObjectName(QStringLiteral("elvMain"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({m_languages.LangText(QStringLiteral("COLUMN_Name")),
                             m_languages.LangText(QStringLiteral("COLUMN_Birthday")),
                             m_languages.LangText(QStringLiteral("COLUMN_Email"))});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setCentralWidget(m_list);
    resize(640, 480);
}

bool MainWindow::openFile(const QString &fileName)
{
    QString name = fileName;
    const int kind = ListFileModule::ListFileKindOfFile(name, ListFileKind::Native);
    if (m_listFiles.OpenListFile(kind, name, name, ListFileModule::CurrentVersion, false, false)
            != ListFileResult::Success
        || !m_listFiles.ReadPeople(name, false))
        return false;
    // The old rows are cleared only after opening and reading succeeded, so a failed open leaves
    // the list and title as they were.
    m_list->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<qsizetype>(m_listFiles.fh_PeopleList.size()));
    for (const TPerson &person : m_listFiles.fh_PeopleList) {
        rows << new QTreeWidgetItem(
            {person.Name, DateValues::toDate(person.Birthdate).toString(Qt::ISODate), person.Email});
    }
    m_list->addTopLevelItems(rows);
    // `name` as left by the calls above is what the window keeps and shows in its title.
    m_fileName = name;
    setWindowTitle(QFileInfo(name).fileName() + QStringLiteral(" - Vornelle"));
    return true;
}

int MainWindow::rowCount() const
{
    return m_list->topLevelItemCount();
}

void MainWindow::handleHandOver(const QString &text)
{
    DEBUG_LOG(QStringLiteral("Hand-over received: '%1'").arg(text));
    // A text "open(a.vrn)" has 11 characters and mid(5, 5) gives "a.vrn"; any other text only
    // brings the window forward.
    if (text.startsWith(QLatin1StringView("open(")) && text.endsWith(QLatin1Char(')')))
        openFile(text.mid(5, text.size() - 6));
    show();
    raise();
    activateWindow();
}
