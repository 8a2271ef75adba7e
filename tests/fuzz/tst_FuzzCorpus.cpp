// Every seed of the fuzz corpora through the fuzz target of its kind, in the ordinary build: a
// target aborts where a reader breaks its rules, and an input that once crashed a reader stays
// among the seeds.
#include "support/TestSupport.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <cstdint>

// The targets' entry points, renamed by the build.
extern "C" {
int replay_native(const uint8_t *data, size_t size);
int replay_delimited(const uint8_t *data, size_t size);
int replay_xml(const uint8_t *data, size_t size);
int replay_ini(const uint8_t *data, size_t size);
int replay_language(const uint8_t *data, size_t size);
int replay_hive(const uint8_t *data, size_t size);
int replay_vcard(const uint8_t *data, size_t size);
}

namespace {
using Target = int (*)(const uint8_t *, size_t);

const QString Corpus = QStringLiteral(VORNELLE_SOURCE_DIR "/tests/fuzz/corpus");

const QMap<QString, Target> &targets()
{
    static const QMap<QString, Target> byKind{
        {QStringLiteral("native"), replay_native}, {QStringLiteral("delimited"), replay_delimited},
        {QStringLiteral("xml"), replay_xml},       {QStringLiteral("ini"), replay_ini},
        {QStringLiteral("language"), replay_language}, {QStringLiteral("hive"), replay_hive},
        {QStringLiteral("vcard"), replay_vcard}};
    return byKind;
}

QStringList seedsOf(const QString &kind)
{
    return QDir(Corpus + QLatin1Char('/') + kind).entryList(QDir::Files, QDir::Name);
}
} // namespace

class tst_FuzzCorpus : public QObject
{
    Q_OBJECT
    // The XML target reads its input from a file in the temporary folder: this one.
    QTemporaryDir m_temp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    }

    // A corpus without its target, or a target without seeds, would be replayed by nobody.
    void everyCorpusHasItsTarget()
    {
        QCOMPARE(QDir(Corpus).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), targets().keys());
        for (const QString &kind : targets().keys())
            QVERIFY2(!seedsOf(kind).isEmpty(), qPrintable(kind));
    }

    void seed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        for (const QString &kind : targets().keys()) {
            for (const QString &file : seedsOf(kind))
                QTest::addRow("%s/%s", qPrintable(kind), qPrintable(file)) << kind << file;
        }
    }
    void seed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        const QByteArray bytes = TestSupport::readFile(Corpus + QLatin1Char('/') + kind + QLatin1Char('/') + file);
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(targets().value(kind)(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())), 0);
    }
};

QTEST_GUILESS_MAIN(tst_FuzzCorpus)
#include "tst_FuzzCorpus.moc"
