#pragma once

#include <QDesktopServices>
#include <QDialog>

#include <functional>

class Languages;
class QLabel;
class QPushButton;

// The about box: the program's picture, name, version and build, the copyright with a link that
// starts an e-mail to the support address, and OK. It frees itself when closed.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // Opens a link: the mail program, or what a test records.
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit AboutDialog(const Languages &languages, QWidget *parent = nullptr,
                         UrlOpener openUrl = &QDesktopServices::openUrl);

    // The address the link writes to and the years of the copyright, both values of the build.
    static QString supportAddress();
    static QString copyrightYears();

    bool linkVisited() const { return m_linkVisited; }

private:
    void showLink();
    void linkClicked();

    const Languages &m_languages;
    UrlOpener m_openUrl;
    bool m_linkVisited = false;
    QLabel *m_copyright;
    QLabel *m_link;
    QPushButton *m_okButton;
};
