"""Switching the language to Swedish in the options dialog: the menus and the list's column
captions are Swedish at once.

The dialog is reached by the accessible names its controls take from their captions: the page tab
"General" (TAB_General), the language list named after its group "Language"
(OPTIONS_LanguageCaption), whose items are the languages' descriptions, and the button "OK"."""
from harness import StepFailed, caption, children, lang, log, name, run


def scenario(s):
    s.write_hive({"General": {"Version": 0x55788, "Save Settings": 1}})
    s.start()
    main = s.main_window()
    # A disabled Options item fails the scenario.
    s.choose(caption("MAIN_ViewCaption"), caption("MAIN_ViewOptionsCaption"))
    dialog = s.window(lang("OPTIONS_Caption"), timeout=30)
    tab = s.wait_for("page tab", caption("TAB_General"), within=dialog, what="the page 'General'")
    s.do(tab, what="the page 'General'")
    languages = s.wait_for("list", caption("OPTIONS_LanguageCaption"), within=dialog, what="the language list")
    # The search stops at lists, so the items are the list's own children.
    items = [name(item) for item in children(languages)]
    swedish = [i for i, text in enumerate(items) if "Svenska" in text or "Swedish" in text]
    if not swedish:
        raise StepFailed(f"the language list offers no Swedish: {items}")
    languages.queryTable().addRowSelection(swedish[0])
    s.press(caption("BUTTON_OK"), within=dialog)
    s.wait_gone(dialog, what="the options dialog")

    menus = s.menu_captions()
    expected = [caption(k, "Swedish") for k in ("MAIN_FileCaption", "MAIN_EditCaption", "MAIN_SearchCaption",
                                                   "MAIN_ViewCaption", "MAIN_HelpCaption")]
    s.wait_until(lambda: s.menu_captions() == expected, what=f"the Swedish menus {expected} (they are {menus})")
    columns = s.column_captions(s.wait_for("table", within=main))
    swedish_columns = [lang(k, "Swedish") for k in ("COLUMN_Name", "COLUMN_Birthday", "COLUMN_Email",
                                                    "COLUMN_Age", "COLUMN_Reminder")]
    if columns[:5] != swedish_columns:
        raise StepFailed(f"the list's columns read {columns}, not {swedish_columns}")
    log(f"menus {s.menu_captions()}, columns {columns}")
    s.quit()


run(scenario)
