#pragma once

#include "gui/options/OptionsPage.h"

#include <QColor>
#include <functional>

class ColorButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The colour page: how the reminder window looks (colours, translucency, e-mail links and the
// background picture), with an example window to try it.
class ColorOptionsPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit ColorOptionsPage(const OptionsDialogServices &services, QWidget *parent = nullptr);

    void load(const OptionsValues &values) override;
    void save(OptionsValues &values) const override;
    QString translations() const override;
    void retranslate() override;
    QList<OptionsFileRow> fileRows() const override;

    // Before OK: a picture that is no file is forgotten; one that cannot be shown is warned about.
    void checkBackground();

private:
    void chooseColorFor(ColorButton *button);
    void updateEmailEnabling();
    void updateBackgroundEnabling();
    void showExample();

    QString m_customColors;

    QLabel *m_textColorLabel, *m_shadowColorLabel, *m_translucentLabel;
    ColorButton *m_textColor, *m_shadowColor;
    QSpinBox *m_translucent;
    QCheckBox *m_useEmail;
    QGroupBox *m_emailLinks;
    QLabel *m_linkLabel, *m_visitedLinkLabel, *m_underlineLabel;
    ColorButton *m_linkColor, *m_visitedLinkColor, *m_hoverLinkColor;
    QCheckBox *m_useHoverLinkColor;
    QComboBox *m_underline;
    OptionsFileRow m_userBackground;
    QGroupBox *m_display;
    QRadioButton *m_stretched, *m_tiled;
    QPushButton *m_example;
};
