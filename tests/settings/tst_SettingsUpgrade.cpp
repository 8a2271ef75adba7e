#include <QTest>
class tst_SettingsUpgrade : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(tst_SettingsUpgrade)
#include "tst_SettingsUpgrade.moc"
