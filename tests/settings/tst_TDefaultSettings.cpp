#include <QTest>
class tst_TDefaultSettings : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(tst_TDefaultSettings)
#include "tst_TDefaultSettings.moc"
