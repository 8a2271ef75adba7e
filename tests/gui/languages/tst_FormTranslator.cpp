/*
 * Checks FormTranslator, which takes a dialog and a map from control object names to language keys
 * and sets each control's text, the window title, tab texts, group titles and hints from the
 * current language. The tests cover translation when the translator is made and again on each
 * language change. They also cover the "Window.Component.Property" keys a language file may add, a
 * hook that may rewrite each text, the AutoTranslate timing modes and the rules on which objects
 * may own a translator. Controls start with lowercase placeholder texts so an untouched control
 * can be told apart.
 */
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "gui/languages/FormTranslator.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {
// A small dialog as the program's dialogs are built: named controls, a tab page, a group box.
std::unique_ptr<QDialog> makeDialog()
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QStringLiteral("dlgSample"));
    // The group box, check box and label are children of the tab page, not of the dialog, so
    // translation has to reach nested controls.
    auto *layout = new QVBoxLayout(dialog.get());
    auto *tabs = new QTabWidget(dialog.get());
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabGeneral"));
    tabs->addTab(page, QStringLiteral("tab"));
    layout->addWidget(tabs);
    auto *group = new QGroupBox(QStringLiteral("group"), page);
    group->setObjectName(QStringLiteral("grpStarSign"));
    auto *check = new QCheckBox(QStringLiteral("check"), page);
    check->setObjectName(QStringLiteral("cbReminder"));
    auto *label = new QLabel(QStringLiteral("label"), page);
    label->setObjectName(QStringLiteral("lblAge"));
    auto *ok = new QPushButton(QStringLiteral("ok"), dialog.get());
    ok->setObjectName(QStringLiteral("pbOk"));
    layout->addWidget(ok);
    auto *cancel = new QPushButton(QStringLiteral("cancel"), dialog.get());
    cancel->setObjectName(QStringLiteral("pbCancel"));
    layout->addWidget(cancel);
    // The action belongs to no widget, only to the dialog, and is still found and translated by
    // its object name.
    auto *action = new QAction(QStringLiteral("action"), dialog.get());
    action->setObjectName(QStringLiteral("popupProperties"));
    return dialog;
}

// In [Caption] the dialog's own name sets the window title, a tab page's name its tab text and a
// group box's name its title. The [Hint] entry sets both the tool tip and the status tip of
// cbReminder.
const QString sampleMap = QStringLiteral("[Caption]\n"
                                         "dlgSample=ADDITEM_Caption\n"
                                         "tabGeneral=TAB_General\n"
                                         "grpStarSign=PROPERTY_StarSignCaption\n"
                                         "cbReminder=PROPERTY_ReminderCaption\n"
                                         "lblAge=PROPERTY_AgeCaption\n"
                                         "pbOk=BUTTON_OK\n"
                                         "pbCancel=BUTTON_Cancel\n"
                                         "popupProperties=MAIN_EditPropertiesCaption\n"
                                         "[Hint]\n"
                                         "cbReminder=PROPERTY_ReminderHint\n");

template <typename T> QString textOf(QDialog &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1StringView(name));
    return widget ? widget->text() : QStringLiteral("<none>");
}
} // namespace

class tst_FormTranslator : public QObject
{
    Q_OBJECT
private slots:
    void translatesThroughTheMapWhenMade();
    void languageChangeTranslatesOpenWindowsAgain();
    void fallbackKeyAndUnknownKeys();
    void hookMayChangeTheText();
    void translatesOnShowWhenAsked();
    void ownerRules();

private:
    // Holds the language files that tests write.
    QTemporaryDir m_dir;
};

void tst_FormTranslator::translatesThroughTheMapWhenMade()
{
    Languages languages;
    auto dialog = makeDialog();
    // The translator is made with new and left to the dialog; the translators() count dropping
    // when a dialog is destroyed shows it goes with its window. The default mode translates at
    // once, before the dialog is shown.
    new FormTranslator(dialog.get(), languages, sampleMap);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Person"));
    auto *tabs = dialog->findChild<QTabWidget *>();
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    QCOMPARE(dialog->findChild<QGroupBox *>()->title(), QStringLiteral("Star Sign"));
    QCOMPARE(textOf<QCheckBox>(*dialog, "cbReminder"), QStringLiteral("&Reminder"));
    QCOMPARE(textOf<QLabel>(*dialog, "lblAge"), QStringLiteral("Age:"));
    QCOMPARE(textOf<QPushButton>(*dialog, "pbOk"), QStringLiteral("OK"));
    QCOMPARE(textOf<QAction>(*dialog, "popupProperties"), QStringLiteral("&Properties..."));
    auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("cbReminder"));
    QCOMPARE(check->toolTip(), QStringLiteral("Adds or removes the person from the Reminder."));
    QCOMPARE(check->statusTip(), QStringLiteral("Adds or removes the person from the Reminder."));
    // Updates must be enabled again after translating.
    QVERIFY(dialog->updatesEnabled());
}

void tst_FormTranslator::languageChangeTranslatesOpenWindowsAgain()
{
    Languages languages;
    RecordingMessenger messenger;
    auto first = makeDialog();
    auto second = makeDialog();
    second->setObjectName(QStringLiteral("dlgOther"));
    new FormTranslator(first.get(), languages, sampleMap);
    new FormTranslator(second.get(), languages, QStringLiteral("[Caption]\npbOk=BUTTON_Close\n"));
    first->show();
    second->show();
    // Index 1 is Swedish and 0 English; both shown dialogs follow each change.
    languages.setLanguage(1, messenger);
    QCOMPARE(first->windowTitle(), QStringLiteral("Lägg till person"));
    QCOMPARE(textOf<QPushButton>(*first, "pbCancel"), QStringLiteral("Avbryt"));
    QCOMPARE(first->findChild<QTabWidget *>()->tabText(0), QStringLiteral("Allmänt"));
    QCOMPARE(textOf<QPushButton>(*second, "pbOk"), QStringLiteral("Stäng"));
    languages.setLanguage(0, messenger);
    QCOMPARE(textOf<QPushButton>(*second, "pbOk"), QStringLiteral("Close"));
    // Each translator registers itself, and destroying the second dialog takes its translator off
    // the list.
    QCOMPARE(FormTranslator::translators().size(), 2);
    second.reset();
    QCOMPARE(FormTranslator::translators().size(), 1);
}

void tst_FormTranslator::fallbackKeyAndUnknownKeys()
{
    // A language file may carry texts under "Window.Component.Property" for controls the map
    // leaves out.
    const QString path = m_dir.filePath(QStringLiteral("fallback.lng"));
    QVERIFY(TestSupport::writeFile(path, "[Testish]\r\n"
                                         "dlgSample.pbCancel.Caption=Stopp\r\n"
                                         "dlgSample.Caption=Probe\r\n"
                                         "dlgSample.lblAge.Caption=\r\n"));
    Languages languages;
    RecordingMessenger messenger;
    // A registry value holds the description and the path separated by U+001F; that file language
    // then takes index 2, after the two built-in ones.
    languages.setLanguageList(LanguageList::fromRegistryValues({QStringLiteral("Testish") + QChar(0x1F) + path}));
    languages.setLanguage(2, messenger);
    auto dialog = makeDialog();
    // pbCancel has an empty key, so its text comes from the dlgSample.pbCancel.Caption fallback;
    // the title comes from dlgSample.Caption although the map has no dlgSample entry.
    new FormTranslator(dialog.get(), languages, QStringLiteral("[Caption]\npbOk=BUTTON_OK\npbCancel=\n"));
    QCOMPARE(textOf<QPushButton>(*dialog, "pbCancel"), QStringLiteral("Stopp"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Probe"));
    // A key the language has no text for leaves the control as it was.
    QCOMPARE(textOf<QPushButton>(*dialog, "pbOk"), QStringLiteral("ok"));
    // cbReminder is in neither the map nor the file and keeps its placeholder.
    QCOMPARE(textOf<QCheckBox>(*dialog, "cbReminder"), QStringLiteral("check"));
    // An empty text shows its key.
    QCOMPARE(textOf<QLabel>(*dialog, "lblAge"), QStringLiteral("dlgSample.lblAge.Caption"));
}

void tst_FormTranslator::hookMayChangeTheText()
{
    Languages languages;
    auto dialog = makeDialog();
    QStringList seen;
    // The hook sees each component and property name before the text is set and may change it
    // through the reference; COLUMN_Name gives "Name", which the hook wraps into "&Name:".
    new FormTranslator(dialog.get(), languages, QStringLiteral("[Caption]\npbOk=BUTTON_OK\nlblAge=COLUMN_Name\n"),
                        AutoTranslate::atBeforeOnCreate,
                        [&](FormTranslator *, QObject *component, const QString &property, QString &text) {
                            seen.append(component->objectName() + QLatin1Char('.') + property);
                            if (component->objectName() == QLatin1StringView("lblAge"))
                                text = QStringLiteral("&%1:").arg(text);
                        });
    QCOMPARE(textOf<QLabel>(*dialog, "lblAge"), QStringLiteral("&Name:"));
    QCOMPARE(textOf<QPushButton>(*dialog, "pbOk"), QStringLiteral("OK"));
    QVERIFY(seen.contains(QStringLiteral("pbOk.Caption")));
    QVERIFY(seen.contains(QStringLiteral("lblAge.Caption")));
}

void tst_FormTranslator::translatesOnShowWhenAsked()
{
    Languages languages;
    auto dialog = makeDialog();
    // atBeforeOnShow leaves the texts alone until show, and they are in place once show() returns.
    new FormTranslator(dialog.get(), languages, sampleMap, AutoTranslate::atBeforeOnShow);
    QCOMPARE(textOf<QPushButton>(*dialog, "pbOk"), QStringLiteral("ok"));
    dialog->show();
    QCOMPARE(textOf<QPushButton>(*dialog, "pbOk"), QStringLiteral("OK"));

    auto later = makeDialog();
    later->setObjectName(QStringLiteral("dlgLater"));
    // atAfterOnShow translates only after the show, once events are processed, so the check polls
    // with QTRY_COMPARE.
    new FormTranslator(later.get(), languages, sampleMap, AutoTranslate::atAfterOnShow);
    later->show();
    QTRY_COMPARE(textOf<QPushButton>(*later, "pbOk"), QStringLiteral("OK"));

    auto manual = makeDialog();
    manual->setObjectName(QStringLiteral("dlgManual"));
    // atNone never translates on its own; only an explicit translate() does.
    auto *translator = new FormTranslator(manual.get(), languages, sampleMap, AutoTranslate::atNone);
    manual->show();
    QCOMPARE(textOf<QPushButton>(*manual, "pbOk"), QStringLiteral("ok"));
    translator->translate();
    QCOMPARE(textOf<QPushButton>(*manual, "pbOk"), QStringLiteral("OK"));
}

void tst_FormTranslator::ownerRules()
{
    Languages languages;
    auto dialog = makeDialog();
    new FormTranslator(dialog.get(), languages, sampleMap);
    // A second translator for a dialog that has one throws, as do a null owner and a child push
    // button as owner.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, FormTranslator(dialog.get(), languages, sampleMap));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, FormTranslator(nullptr, languages, sampleMap));
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             FormTranslator(dialog->findChild<QPushButton *>(), languages, sampleMap));
    // The throwing constructions register nothing, so only the first translator remains.
    QCOMPARE(FormTranslator::translators().size(), 1);
}

QTEST_MAIN(tst_FormTranslator)
#include "tst_FormTranslator.moc"
