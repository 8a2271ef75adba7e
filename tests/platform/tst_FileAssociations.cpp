/*
 * Tests FileAssociations::hasHandler for application/pdf against freedesktop association files
 * written into a fresh temporary tree for each row. Every row writes at most one association list
 * and at most one desktop entry, then points the XDG folder variables at that tree before asking.
 * The rows show that a handler counts only when a list names the type and at least one program it
 * names has a desktop entry; a cache in the system data folder, a user default in the config
 * folder and an added association in the data folder are each enough.
 */
#include "platform/FileAssociations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The desktop's folders all lie in a temporary folder: config/ (XDG_CONFIG_HOME), data/
// (XDG_DATA_HOME) and system/ (XDG_DATA_DIRS).
class tst_FileAssociations : public QObject
{
    Q_OBJECT

    static bool write(const QString &path, const QByteArray &text)
    {
        // Parent folders are made first because rows place files several levels deep; the result
        // is true only when the whole text was written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

private slots:
    void handlerFound_data()
    {
        QTest::addColumn<QString>("listFile");
        QTest::addColumn<QByteArray>("listText");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("expected");
        // The cache names two programs; the second row installs only the second one, so any
        // installed program in the list is enough.
        const QByteArray cache = "[MIME Cache]\napplication/pdf=reader.desktop;other.desktop;\n";
        QTest::newRow("nothing at all") << QString() << QByteArray() << QString() << false;
        QTest::newRow("system cache, program installed")
            << "system/applications/mimeinfo.cache" << cache << "system/applications/other.desktop" << true;
        QTest::newRow("cache names a program that is gone")
            << "system/applications/mimeinfo.cache" << cache << QString() << false;
        QTest::newRow("cache for another type")
            << "system/applications/mimeinfo.cache" << QByteArray("[MIME Cache]\nimage/png=reader.desktop;\n")
            << "system/applications/reader.desktop" << false;
        QTest::newRow("user's default")
            << "config/mimeapps.list" << QByteArray("[Default Applications]\napplication/pdf=reader.desktop\n")
            << "data/applications/reader.desktop" << true;
        QTest::newRow("added association")
            << "data/applications/mimeapps.list"
            << QByteArray("[Added Associations]\napplication/pdf=reader.desktop;\n")
            << "system/applications/reader.desktop" << true;
    }

    void handlerFound()
    {
        QFETCH(QString, listFile);
        QFETCH(QByteArray, listText);
        QFETCH(QString, installed);
        QFETCH(bool, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The variables are set again for each row because each row has a new root;
        // XDG_CONFIG_DIRS points at a folder no row writes to, so the answer depends on the tree
        // and not on the machine's own folders.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath(QStringLiteral("system-config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("system"))));
        if (!listFile.isEmpty())
            QVERIFY(write(root.filePath(listFile), listText));
        // A minimal application entry; its file name must match a name in the list for it to
        // count.
        if (!installed.isEmpty())
            QVERIFY(write(root.filePath(installed), "[Desktop Entry]\nType=Application\nName=Reader\nExec=reader %f\n"));
        QCOMPARE(FileAssociations::hasHandler(QStringLiteral("application/pdf")), expected);
    }
};

QTEST_GUILESS_MAIN(tst_FileAssociations)
#include "tst_FileAssociations.moc"
