#pragma once

#include <QMainWindow>

class Languages;
class ListFileModule;
class QTreeWidget;

// The main window: shows the people of the open list file.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(const Languages &languages, ListFileModule &listFiles, QWidget *parent = nullptr);

    bool openFile(const QString &fileName);
    QString currentFileName() const { return m_fileName; }
    int rowCount() const;

    // A second start handed over its command line.
    void handleHandOver(const QString &text);

private:
    const Languages &m_languages;
    ListFileModule &m_listFiles;
    QTreeWidget *m_list;
    QString m_fileName;
};
