#pragma once

#include <QObject>

class QTabWidget;

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages of a dialog's tab widget wherever the focus is, also
// inside a page that has a row of tabs of its own, which would otherwise take the keys for itself.
// The inner tabs stay reachable by mouse and by the arrow keys on their tab row.
class PageSwitchKeys : public QObject
{
    Q_OBJECT
public:
    // Watches the tab widgets inside `pages`' pages; owned by `pages`.
    static void install(QTabWidget *pages);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PageSwitchKeys(QTabWidget *pages);

    QTabWidget *m_pages;
};
