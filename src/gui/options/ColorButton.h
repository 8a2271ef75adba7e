#pragma once

#include "settings/Settings.h"

#include <QPushButton>

// A button that shows a colour as a small swatch and opens the colour dialog when pressed.
class ColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ColorButton(QWidget *parent = nullptr);

    ColorValue colorValue() const { return m_value; }
    void setColorValue(ColorValue value);

    static QColor toColor(ColorValue value);
    static ColorValue fromColor(const QColor &color);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateGlyph();

    ColorValue m_value = 0;
};
