#pragma once

#include <QString>
#include <stdexcept>

class Wording;
class Messenger;

// The address is not valid; carries the translated message "MSG_InvalidEmail".
class InvalidEmailError : public std::runtime_error
{
public:
    explicit InvalidEmailError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The validity rule alone: true for the empty address and for every address the rule accepts.
bool isValidEmail(QStringView address);
// The same for Latin-1 text.
bool isValidEmail(QLatin1StringView address);
inline bool isValidEmail(const QString &address)
{
    return isValidEmail(QStringView(address));
}

// Applies the rule. An invalid address either throws InvalidEmailError (raiseOnError) or is shown
// as an error message and gives false.
bool validateEmail(const QString &address, bool raiseOnError, const Wording &languages,
                   Messenger &messenger);
