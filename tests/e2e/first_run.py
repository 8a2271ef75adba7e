"""The first start without settings: the first-run message, then the options dialog, where the
days ahead are set for a reminder file chosen there; OK stores them.

The options dialog is reached by the accessible names its controls take from their captions:
the page tabs "Reminder" and "Dialog"/"Options" (TAB_Reminder, TAB_Dialog, TAB_Options), the add
button of the reminder files by its hint (OPTIONS_AddHint), the field "Days in advance"
(OPTIONS_DaysInAdvanceCaption, through its buddy label) and the button "OK"."""
from harness import StepFailed, caption, is_showing, lang, name, run, write_list


def page(s, dialog, tab_key):
    tab = s.wait_for("page tab", caption(tab_key), within=dialog, what=f"the page {lang(tab_key)!r}")
    s.do(tab, what=f"the page {lang(tab_key)!r}")
    return tab


def scenario(s):
    friends = s.path("documents", "Friends.vrn")
    write_list(friends, [("Greta Nyberg", "1941-12-15", "greta@example.se")])
    # No settings at all: the store is empty, so this is the first run.
    # The main window comes only after the message, the options dialog and the birthday check.
    s.start()
    message = s.window("Vornelle", roles=("dialog",), timeout=30)
    texts = [name(label) for label in s.find_all("label", within=message) if name(label)]
    expected = " ".join(lang("MSG_FirstTime").split())
    if not any(" ".join(text.split()) == expected for text in texts):
        raise StepFailed(f"the first start shows {texts}, not the first-run message")
    s.press(caption("BUTTON_OK"), within=message)
    s.wait_gone(message, what="the first-run message")

    dialog = s.window(lang("OPTIONS_Caption"), timeout=30)
    page(s, dialog, "TAB_Reminder")
    page(s, dialog, "TAB_Dialog")
    add = s.wait_for("push button", within=dialog, what="the add button of the reminder files",
                     match=lambda b: b.description == lang("OPTIONS_AddHint").split("|")[0] or
                     name(b) == lang("OPTIONS_AddHint").split("|")[0])
    s.do(add, what="add a reminder file")
    chooser = s.wait_for("dialog", within=s.app(), what="the file dialog",
                         match=lambda d: bool(s.find_all("text", "File name:", within=d)))
    s.set_text(s.wait_for("text", "File name:", within=chooser), friends)
    s.press("Open", within=chooser)
    s.wait_gone(chooser, what="the file dialog")

    page(s, dialog, "TAB_Options")
    days = s.wait_for("spin button", caption("OPTIONS_DaysInAdvanceCaption"), within=dialog,
                      what="the days-in-advance field")
    try:
        days.queryValue().currentValue = 10
    except NotImplementedError:
        s.set_text(days, "10")
    s.press(caption("BUTTON_OK"), within=dialog)
    s.wait_gone(dialog, what="the options dialog")

    # The birthday check that follows reads the file chosen above: Greta's birthday is today.
    congratulations = s.window(lang("CONGRAT_HeaderCaption"), timeout=30)
    if not s.find_all("label", within=congratulations, match=lambda a: name(a).startswith("Greta Nyberg")):
        raise StepFailed("the congratulations window after the options dialog does not greet Greta Nyberg")
    s.press(caption("BUTTON_Close"), within=congratulations)
    s.wait_gone(congratulations, what="the congratulations window")
    s.wait_until(lambda: is_showing(s.main_window()), what="the main window to show after the birthday check")
    s.quit()

    days = s.hive_values("Reminder").get("Days")
    if days != 10:
        raise StepFailed(f"the stored days ahead are {days}, not the 10 set in the options dialog")


run(scenario)
