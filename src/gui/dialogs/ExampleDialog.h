#pragma once

#include "settings/SettingValues.h"

#include <QDialog>

class ExamplePanel;
class Languages;
class Messenger;
class QLabel;

// Shows the congratulations window's colours, link, background and translucency as chosen in the
// options dialog, before they are applied.
class ExampleDialog : public QDialog
{
    Q_OBJECT
public:
    ExampleDialog(const Languages &languages, Messenger &messenger, const SettingValues &settings,
                  QWidget *parent = nullptr);

    bool linkVisited() const { return m_linkVisited; }
    // The e-mail link; null when e-mail links are off.
    QLabel *link() const { return m_link; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadBackground(const Languages &languages, Messenger &messenger);
    void showLink(bool hovered);

    const SettingValues m_settings;
    bool m_linkVisited = false;
    ExamplePanel *m_panel;
    QLabel *m_link = nullptr;
};
