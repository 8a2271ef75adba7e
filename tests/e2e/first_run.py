"""The first start without settings: one welcome step, where a new list is created (through the save
dialog) and the start with the desktop session stays ticked. The main window then shows that list;
a person whose birthday is in three days is added and saved. At the next start the reminder window
lists that person, the list is open again, and the session's autostart entry exists.

The welcome step is reached by the accessible names its controls take from their captions
(WELCOME_CreateCaption, WELCOME_AutostartCaption, BUTTON_OK)."""
import os
import subprocess

from harness import StepFailed, caption, lang, log, name, run, states

REMINDER_TITLE = "Vornelle - " + lang("REMINDER_ReminderCaption")


def checked(acc):
    import pyatspi
    return states(acc).contains(pyatspi.STATE_CHECKED)


def scenario(s):
    birthdays = s.path("documents", "Birthdays.vrn")
    # No settings at all: the store is empty, so this is the first run.
    s.start()
    welcome = s.window(lang("WELCOME_Caption"), timeout=30)
    texts = [" ".join(name(label).split()) for label in s.find_all("label", within=welcome) if name(label)]
    if " ".join(lang("MSG_FirstTime").split()) not in texts:
        raise StepFailed(f"the welcome step shows {texts}, not the first-run message as its introduction")
    if any(s.find_all("label", within=window, match=lambda a: name(a).startswith("Since this is the first time"))
           for window in s.windows() if window != welcome):
        raise StepFailed("another window besides the welcome step shows the first-run message")
    create = s.wait_for("radio button", caption("WELCOME_CreateCaption"), within=welcome, what="the choice to create")
    s.do(create, what="create a new list")
    s.wait_until(lambda: checked(create), what="the choice to create a new list to be ticked")
    autostart = s.wait_for("check box", caption("WELCOME_AutostartCaption"), within=welcome,
                           what="the box to start with the desktop session")
    if not checked(autostart):
        raise StepFailed("the box to start with the desktop session is not ticked at first")
    s.press(caption("BUTTON_OK"), within=welcome)

    chooser = s.wait_for("dialog", within=s.app(), what="the save dialog",
                         match=lambda d: bool(s.find_all("text", "File name:", within=d)))
    s.set_text(s.wait_for("text", "File name:", within=chooser), birthdays)
    s.press("Save", within=chooser)
    s.wait_gone(welcome, what="the welcome step")

    main = s.main_window()
    s.wait_until(lambda: name(main) == "Vornelle - Birthdays.vrn",
                 what=f"the new list to be open (the title is {name(main)!r})")
    # Nothing else asks: no options dialog, no question for a reminder file.
    others = [name(w) for w in s.windows() if w != main and name(w)]
    if others:
        raise StepFailed(f"after the welcome step these windows wait: {others}")

    # Hugo's birthday is in three days (VORNELLE_TODAY is 15 December).
    s.choose(caption("MAIN_EditCaption"), caption("MAIN_EditAddCaption"))
    dialog = s.window(lang("ADDITEM_Caption"))
    s.set_text(s.wait_for("text", caption("COLUMN_Name"), within=dialog), "Hugo Lund")
    s.set_text(s.wait_for("text", caption("COLUMN_Birthday"), within=dialog), "18/12/1971")
    s.press(caption("BUTTON_OK"), within=dialog)
    s.wait_gone(dialog, what="the properties dialog")
    s.choose(caption("MAIN_FileCaption"), caption("MAIN_FileSaveCaption"))
    cli = os.path.join(os.path.dirname(s.binary), "vornelle-cli")
    listed = lambda: subprocess.run([cli, "list", birthdays], capture_output=True, text=True,
                                    check=False).stdout.splitlines()
    s.wait_until(lambda: listed() == ["Hugo Lund\t1971-12-18\t"], what="Birthdays.vrn to hold Hugo Lund")
    s.quit()

    entry = s.path("config", "autostart", "vornelle.desktop")
    if not os.path.isfile(entry):
        raise StepFailed(f"no autostart entry at {entry}")
    if s.hive_values("Reminder").get("Everybody") != 1:
        raise StepFailed(f"every birthday is not reminded: {s.hive_values('Reminder')}")
    files = s.hive_values("Reminder\\Files")
    if birthdays not in files.values():
        raise StepFailed(f"Birthdays.vrn is not a reminder file: {files}")

    # The next start: the reminder window lists Hugo, and the list is open again.
    s.start()
    window = s.window(REMINDER_TITLE, timeout=30)
    rows = s.rows_of(s.wait_for("table", within=window, what="the reminder list"))
    log(f"the reminder window lists {rows}")
    if [row[0] for row in rows] != ["Hugo Lund"]:
        raise StepFailed(f"the reminder window lists {rows}, not Hugo Lund")
    main = s.main_window()
    s.wait_until(lambda: name(main) == "Vornelle - Birthdays.vrn",
                 what=f"the last list to be open at the next start (the title is {name(main)!r})")
    s.quit()


run(scenario)
