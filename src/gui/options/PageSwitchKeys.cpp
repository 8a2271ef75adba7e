/*
 * Passes Ctrl+Tab and Ctrl+Shift+Tab from the tab widgets nested in a dialog's pages on to the
 * dialog's own tab widget. install() makes one filter, parented to the outer tab widget, and puts
 * it on each nested tab widget that exists at that moment.
 */
#include "gui/options/PageSwitchKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabWidget>

PageSwitchKeys::PageSwitchKeys(QTabWidget *pages) : QObject(pages), m_pages(pages) {}

void PageSwitchKeys::install(QTabWidget *pages)
{
    auto *keys = new PageSwitchKeys(pages);
    for (int i = 0; i < pages->count(); ++i) {
        for (QTabWidget *inner : pages->widget(i)->findChildren<QTabWidget *>())
            inner->installEventFilter(keys);
    }
}

bool PageSwitchKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier)) {
            // The event goes unchanged to the outer widget, which turns its page; returning true
            // keeps the inner widget from turning its own tabs.
            QCoreApplication::sendEvent(m_pages, event);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
