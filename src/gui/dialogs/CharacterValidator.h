#pragma once

#include <QValidator>
#include <functional>

// Lets an edit take only the characters that `accepts` allows, whether typed or pasted.
class CharacterValidator : public QValidator
{
    Q_OBJECT
public:
    CharacterValidator(std::function<bool(QChar)> accepts, QObject *parent = nullptr)
        : QValidator(parent), m_accepts(std::move(accepts))
    {
    }

    State validate(QString &input, int &position) const override;

private:
    std::function<bool(QChar)> m_accepts;
};
