#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the "mailto:" links the program opens instead of a mail program, while it lives.
class MailCatcher : public QObject
{
    Q_OBJECT
public:
    MailCatcher();
    ~MailCatcher() override;

    QList<QUrl> urls;

private slots:
    void open(const QUrl &url);
};
