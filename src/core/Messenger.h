#pragma once

#include <QString>

// Every message and question of the program goes through a Messenger: the GUI shows the message
// dialog, the command line writes to stderr, tests script the answers.

enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Plain = 4 };

// Button set: bit n present means button n is shown, left to right in this order.
namespace MessageButton {
enum : unsigned {
    Yes = 1u << 0,
    YesToAll = 1u << 1,
    No = 1u << 2,
    OK = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Cancel = 1u << 6,
    Help = 1u << 7, // the details fold-out; it does not close the dialog
};
constexpr unsigned YesNo = Yes | No;
constexpr unsigned OKCancel = OK | Cancel;
constexpr unsigned YesNoCancel = Yes | No | Cancel;
constexpr unsigned YesYesToAllNoCancel = Yes | YesToAll | No | Cancel;
} // namespace MessageButton

// The results of the buttons, as callers compare them.
namespace MessageResult {
enum : int { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Yes = 6, No = 7, YesToAll = 12 };
int ofButton(unsigned button);
int defaultButtonResult(unsigned buttons); // Enter: OK, else Yes, else Retry
int cancelButtonResult(unsigned buttons);  // Esc: Cancel, else No, else OK
} // namespace MessageResult

struct TDetailsInfo
{
    int Found = 0;
    int Missing = 0;
    int Total = 0;
    QString Heading;
    QString MissingList; // one entry per line, lines separated by CR LF
};

class Messenger
{
public:
    virtual ~Messenger() = default;

    virtual int ShowMessageForm(const QString &text, MessageKind kind, unsigned buttons) = 0;
    virtual int ShowMessageFormWithCheck(const QString &text, MessageKind kind, unsigned buttons,
                                         const QString &checkCaption, bool &ticked) = 0;
    virtual int ShowMessageFormWithDetails(const QString &text, MessageKind kind, unsigned buttons,
                                           const TDetailsInfo &details) = 0;

    void ShowWarning(const QString &text) { ShowMessageForm(text, MessageKind::Warning, MessageButton::OK); }
    void ShowError(const QString &text) { ShowMessageForm(text, MessageKind::Error, MessageButton::OK); }
    void ShowInformation(const QString &text)
    {
        ShowMessageForm(text, MessageKind::Information, MessageButton::OK);
    }
    bool AskYesNo(const QString &text)
    {
        return ShowMessageForm(text, MessageKind::Confirmation, MessageButton::YesNo) == MessageResult::Yes;
    }
};

// Doubles every "&" so that a file name or user text in a message shows no accelerator marks.
QString escapeAmpersands(const QString &text);
