"""Adding three persons through the properties dialog, marking one for the reminder and saving the
list as a native file; the file then holds them, and the marked one is on the reminder list."""
import os
import subprocess

from harness import StepFailed, caption, is_enabled, lang, log, name, run

PEOPLE = [("Greta Nyberg", "15/12/1941", "greta@example.se", "1941-12-15"),   # today (VORNELLE_TODAY)
          ("Hugo Lund", "18/12/1971", "", "1971-12-18"),                      # in three days
          ("Saga Lindgren", "08/06/2001", "saga@example.se", "2001-06-08")]


def main_list(s):
    return s.wait_for("table", within=s.main_window(), what="the main list")


def answer_questions(s, answer, until, what):
    """Waits for `until`, answering the program's questions on the way with `answer`."""
    def step():
        if until():
            return True
        for window in s.windows():
            if name(window) == "Vornelle" and s.find_all("push button", caption(answer), within=window):
                log(f"question: {[name(a) for a in s.find_all('label', within=window) if name(a)]}")
                s.press(caption(answer), within=window)
        return False
    s.wait_until(step, timeout=20, what=what)


def scenario(s):
    s.write_hive({"General": {"Version": 0x55788, "Save Settings": 1}})
    s.start()
    # A disabled Add Person item fails the scenario at the first choice.
    for person, birthday, email, _ in PEOPLE:
        s.choose(caption("MAIN_EditCaption"), caption("MAIN_EditAddCaption"))
        dialog = s.window(lang("ADDITEM_Caption"))
        s.set_text(s.wait_for("text", caption("COLUMN_Name"), within=dialog), person)
        s.set_text(s.wait_for("text", caption("COLUMN_Birthday"), within=dialog), birthday)
        s.set_text(s.wait_for("text", caption("COLUMN_Email"), within=dialog), email)
        s.press(caption("BUTTON_OK"), within=dialog)
        s.wait_gone(dialog, what="the properties dialog")
        s.wait_until(lambda p=person: p in [row[0] for row in s.rows_of(main_list(s))],
                     what=f"{person}'s row in the main list")

    # Save as a native list file through the save dialog.
    path = s.path("documents", "Three.vrn")
    s.choose(caption("MAIN_FileCaption"), caption("MAIN_FileSaveAsCaption"))
    dialog = s.wait_for("dialog", within=s.app(), match=lambda d: bool(s.find_all("text", "File name:", within=d)),
                        what="the save dialog")
    s.set_text(s.wait_for("text", "File name:", within=dialog), path)
    s.press("Save", within=dialog)
    # The program asks whether the new native file is to be a reminder file: it is.
    answer_questions(s, "BUTTON_Yes", lambda: os.path.exists(path) and name(s.main_window()).endswith("Three.vrn"),
                     "Three.vrn to be saved")

    # Mark Greta for the reminder.
    table = main_list(s)
    row = [r[0] for r in s.rows_of(table)].index("Greta Nyberg")
    # The row added last is still selected: Greta alone is to be marked.
    grid = table.queryTable()
    for selected in grid.getSelectedRows():
        grid.removeRowSelection(selected)
    grid.addRowSelection(row)
    if list(grid.getSelectedRows()) != [row]:
        raise StepFailed(f"the main list selects rows {list(grid.getSelectedRows())}, not Greta's row {row} alone")
    s.choose(caption("MAIN_EditCaption"), caption("MAIN_EditReminderCaption"))
    reminder_column = s.column_captions(table).index(lang("COLUMN_Reminder"))
    s.wait_until(lambda: {r[0]: r[reminder_column] for r in s.rows_of(main_list(s))}.get("Greta Nyberg") == "X",
                 what="Greta's reminder mark")
    # The mark lives in the settings, not in the file: the list stays unmodified and Save stays off.
    if is_enabled(s.menu_item(caption("MAIN_FileCaption"), caption("MAIN_FileSaveCaption"))):
        raise StepFailed("marking a person for the reminder made the list file modified")
    s.quit()

    listed = subprocess.run([os.path.join(os.path.dirname(s.binary), "vornelle-cli"), "list", path],
                            capture_output=True, text=True, check=False).stdout.splitlines()
    expected = sorted(f"{p[0]}\t{p[3]}\t{p[2]}" for p in PEOPLE)
    if sorted(listed) != expected:
        raise StepFailed(f"Three.vrn holds {listed}, not {expected}")
    files = s.hive_values("Reminder\\Files")
    sections = [key for key, file in files.items() if file == path]
    if not sections:
        raise StepFailed(f"Three.vrn is not among the reminder files: {files}")
    marked = sorted(v.split("\x1f")[0] for v in s.hive_values(f"Reminder\\Names\\{sections[0]}").values())
    if marked != ["Greta Nyberg"]:
        raise StepFailed(f"the persons marked for the reminder in Three.vrn are {marked}, not Greta Nyberg")


run(scenario)
