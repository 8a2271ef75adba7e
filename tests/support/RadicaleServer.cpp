/*
 * Runs a CardDAV server as a child Python process for tests and talks to it over HTTP. The
 * constructor prepares the temporary folder. addUser fills the htpasswd file, and start then
 * writes the config, starts the server and polls its port until it answers. Requests go through
 * curl, with the credentials written as a curl config on standard input and the body, answer and
 * headers passed through files in the same folder. Failures leave their reason in m_error, which
 * the request helpers extend.
 */
#include "RadicaleServer.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
// Debian's interpreter, whatever python3 comes first on the path: Radicale is its package.
const QString Python = QStringLiteral("/usr/bin/python3");

QString curlConfigOf(const QString &user, const QString &password)
{
    QString quoted = user + QLatin1Char(':') + password;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("user = \"%1\"\n").arg(quoted);
}
} // namespace

RadicaleServer::RadicaleServer(Transport transport) : m_transport(transport)
{
    // The collections folder is the server's storage. htpasswd without -c only adds to an existing
    // file, so an empty users file is made here.
    QDir(m_folder.path()).mkpath(QStringLiteral("collections"));
    QFile users(m_folder.filePath(QStringLiteral("users")));
    if (users.open(QIODevice::WriteOnly))
        users.close();
}

RadicaleServer::~RadicaleServer()
{
    stop();
}

// Starts a helper program, hands it `input` and waits for it to end; any failure stores its reason
// in m_error.
bool RadicaleServer::run(const QString &program, const QStringList &arguments, const QByteArray &input,
                         QByteArray *output)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        m_error = program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    process.write(input);
    // Closing standard input marks the end of the input for programs that read until it ends.
    process.closeWriteChannel();
    // Bounded; a whole book of 10,000 cards takes the server a while to store.
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        m_error = program + QStringLiteral(" did not finish");
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

bool RadicaleServer::addUser(const QString &user, const QString &password)
{
    // -i takes the password from standard input, so it is on no command line.
    return run(QStringLiteral("htpasswd"),
               {QStringLiteral("-i"), QStringLiteral("-m"), m_folder.filePath(QStringLiteral("users")), user},
               password.toUtf8() + '\n');
}

QString RadicaleServer::certificateFile() const
{
    return m_folder.filePath(QStringLiteral("certificate.pem"));
}

bool RadicaleServer::start()
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString key = m_folder.filePath(QStringLiteral("key.pem"));
    // The certificate is made only when its file is missing, so a later start keeps the same
    // certificate and the same stored fingerprint.
    if (m_transport == Transport::Tls && !QFile::exists(certificateFile())) {
        if (!run(QStringLiteral("openssl"),
                 {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                  QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                  QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                  QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificateFile()}))
            return false;
        QByteArray fingerprint;
        if (!run(QStringLiteral("openssl"),
                 {QStringLiteral("x509"), QStringLiteral("-in"), certificateFile(), QStringLiteral("-noout"),
                  QStringLiteral("-fingerprint"), QStringLiteral("-sha256")},
                 {}, &fingerprint))
            return false;
        // Takes the hex after '=' in openssl's output, drops the colons and decodes it. For
        // example, "…=AB:CD" gives the bytes 0xAB 0xCD.
        m_certificateSha256 = QByteArray::fromHex(fingerprint.mid(fingerprint.indexOf('=') + 1).trimmed().replace(":", ""));
    }
    // The port is chosen once by listening on port 0 and reading the port given, and is kept for
    // later starts so the URLs stay the same. The probe closes when it leaves scope.
    if (m_port == 0) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) {
            m_error = QStringLiteral("no free port: ") + probe.errorString();
            return false;
        }
        m_port = probe.serverPort();
    }
    const bool tls = m_transport == Transport::Tls;
    // The high content limit lets large books be stored in one request.
    QString config = QStringLiteral("[server]\nhosts = 127.0.0.1:%1\nmax_content_length = 1000000000\n").arg(m_port);
    if (tls)
        config += QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n").arg(certificateFile(), key);
    // owner_only lets each user reach only their own collections, and the web interface is turned
    // off.
    config += QStringLiteral("[auth]\ntype = htpasswd\nhtpasswd_filename = %1\nhtpasswd_encryption = md5\n"
                             "[storage]\nfilesystem_folder = %2\n[rights]\ntype = owner_only\n[web]\ntype = none\n"
                             "[logging]\nlevel = warning\nmask_passwords = True\n")
                  .arg(m_folder.filePath(QStringLiteral("users")), m_folder.filePath(QStringLiteral("collections")));
    QFile configFile(m_folder.filePath(QStringLiteral("config")));
    if (!configFile.open(QIODevice::WriteOnly) || configFile.write(config.toUtf8()) < 0) {
        m_error = configFile.errorString();
        return false;
    }
    configFile.close();

    m_process = std::make_unique<QProcess>();
    // The server's error output goes straight to the test's own, so its messages show in the test
    // log.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(Python, {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                              configFile.fileName()});
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("radicale: ") + m_process->errorString();
        m_process.reset();
        return false;
    }
    // Bounded: about 30 seconds for the server to take connections.
    for (int attempt = 0; attempt < 150; ++attempt) {
        // A server that has exited fails at once, with its exit code, instead of waiting for every
        // attempt.
        if (m_process->state() != QProcess::Running) {
            m_error = QStringLiteral("radicale ended at start (exit code %1)").arg(m_process->exitCode());
            m_process.reset();
            return false;
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(100);
    }
    m_error = QStringLiteral("radicale did not take connections");
    // The server still runs but does not answer, so it is stopped here.
    stop();
    return false;
}

// Asks the server to end, and kills it if it is still running after 10 seconds. Nothing happens
// when no server runs.
void RadicaleServer::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(10000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
}

bool RadicaleServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QUrl RadicaleServer::root() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/")
                    .arg(m_transport == Transport::Tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_port));
}

QUrl RadicaleServer::bookUrl(const QString &user, const QString &book) const
{
    // A relative URL resolved against the root; for user u and book b it gives root + "u/b/". The
    // user name is set on the URL, but no password.
    QUrl url = root().resolved(QUrl(user + QLatin1Char('/') + book + QLatin1Char('/')));
    url.setUserName(user);
    return url;
}

int RadicaleServer::curl(const QString &user, const QString &password, const QStringList &arguments,
                         const QByteArray &body, QByteArray *answer, QByteArray *headers)
{
    // The same three files are used for every request, so requests must not overlap.
    const QString bodyFile = m_folder.filePath(QStringLiteral("request.body"));
    const QString answerFile = m_folder.filePath(QStringLiteral("answer.body"));
    const QString headerFile = m_folder.filePath(QStringLiteral("answer.headers"));
    QFile request(bodyFile);
    if (!request.open(QIODevice::WriteOnly) || request.write(body) != body.size())
        return 0;
    request.close();
    // -K - reads the credentials config from standard input, so the password is on no command
    // line. -w writes the status code to standard output, which run hands back.
    QStringList all{QStringLiteral("-s"), QStringLiteral("-K"), QStringLiteral("-"), QStringLiteral("-o"), answerFile,
                    QStringLiteral("-D"), headerFile, QStringLiteral("-w"), QStringLiteral("%{http_code}")};
    // With TLS, curl trusts only the server's own certificate.
    if (m_transport == Transport::Tls)
        all << QStringLiteral("--cacert") << certificateFile();
    // --data-binary with @file sends the body's bytes unchanged.
    if (!body.isEmpty())
        all << QStringLiteral("--data-binary") << QLatin1Char('@') + bodyFile;
    all += arguments;
    QByteArray status;
    if (!run(QStringLiteral("curl"), all, curlConfigOf(user, password).toUtf8(), &status))
        return 0;
    QFile answerIn(answerFile);
    if (answer && answerIn.open(QIODevice::ReadOnly))
        *answer = answerIn.readAll();
    QFile headersIn(headerFile);
    if (headers && headersIn.open(QIODevice::ReadOnly))
        *headers = headersIn.readAll();
    // A status of "000", from curl when no answer came, turns into 0 as well.
    return status.trimmed().toInt();
}

bool RadicaleServer::createAddressBook(const QString &user, const QString &password, const QString &book,
                                       const QString &displayName)
{
    // The display name is HTML-escaped so that characters such as '<' or '&' in it keep the XML
    // well-formed.
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<d:mkcol xmlns:d=\"DAV:\" xmlns:card=\"urn:ietf:params:xml:ns:carddav\"><d:set><d:prop>"
                            "<d:resourcetype><d:collection/><card:addressbook/></d:resourcetype><d:displayname>"
                            + displayName.toHtmlEscaped().toUtf8() + "</d:displayname></d:prop></d:set></d:mkcol>";
    // The user name is removed from the URL because the credentials go in through the curl config.
    const QUrl url = bookUrl(user, book).adjusted(QUrl::RemoveUserInfo);
    const int status = curl(user, password,
                            {QStringLiteral("-X"), QStringLiteral("MKCOL"), QStringLiteral("-H"),
                             QStringLiteral("Content-Type: application/xml"), url.toString()},
                            body, nullptr);
    // Only 201 Created counts as success; the message adds the status and any earlier curl error.
    if (status != 201)
        m_error = QStringLiteral("MKCOL %1 gave %2 %3").arg(url.toString()).arg(status).arg(m_error);
    return status == 201;
}

int RadicaleServer::putCard(const QString &user, const QString &password, const QUrl &book, const QString &name,
                            const QByteArray &card, const QByteArray &ifMatch)
{
    QStringList arguments{QStringLiteral("-X"), QStringLiteral("PUT"), QStringLiteral("-H"),
                          QStringLiteral("Content-Type: text/vcard; charset=utf-8")};
    if (!ifMatch.isEmpty())
        arguments << QStringLiteral("-H") << QStringLiteral("If-Match: ") + QString::fromLatin1(ifMatch);
    // The name is resolved relative to the book, so the book URL must end in '/', as bookUrl's
    // does. For example, b/ and "x.vcf" give b/x.vcf.
    arguments << book.adjusted(QUrl::RemoveUserInfo).resolved(QUrl(name)).toString();
    return curl(user, password, arguments, card, nullptr);
}

QByteArray RadicaleServer::getCard(const QString &user, const QString &password, const QUrl &card, QByteArray *etag)
{
    QByteArray answer;
    QByteArray headers;
    const int status = curl(user, password, {card.adjusted(QUrl::RemoveUserInfo).toString()}, {}, &answer, &headers);
    if (etag) {
        // Cleared first, so an answer without an ETag header leaves it empty.
        etag->clear();
        for (const QByteArray &line : headers.split('\n')) {
            // Header names are matched without regard to case. trimmed() also drops the line's
            // trailing CR, and the last ETag line wins.
            if (line.toLower().startsWith("etag:"))
                *etag = line.mid(5).trimmed();
        }
    }
    // Any status other than 200 gives an empty result; the ETag is still filled in from the
    // headers.
    return status == 200 ? answer : QByteArray();
}

QByteArray RadicaleServer::report(const QString &user, const QString &password, const QUrl &book,
                                  const QByteArray &body)
{
    QByteArray answer;
    const int status = curl(user, password,
                            {QStringLiteral("-X"), QStringLiteral("REPORT"), QStringLiteral("-H"), QStringLiteral("Depth: 1"),
                             QStringLiteral("-H"), QStringLiteral("Content-Type: application/xml"),
                             book.adjusted(QUrl::RemoveUserInfo).toString()},
                            body, &answer);
    // 207 is Multi-Status; any other status gives an empty result.
    return status == 207 ? answer : QByteArray();
}
