"""Starting with a reminder file: today's person is congratulated, the coming and the passed
birthdays are listed; at the next start of the same day the greeted person is not congratulated
again (only when asked for) and a dismissed person is left out of the scan, and the list comes
back from the File menu's recent files."""
import os

from harness import StepFailed, caption, lang, log, name, run, write_list

TODAY = "2026-12-15"
PEOPLE = [("Greta Nyberg", "1941-12-15", "greta@example.se"),   # today: 85
          ("Hugo Lund", "1971-12-18", ""),                      # in three days
          ("Ebba Sjöberg", "2005-12-14", "ebba@example.se"),     # yesterday
          ("Saga Lindgren", "2001-06-08", "saga@example.se")]    # far away
REMINDER_TITLE = "Vornelle - " + lang("REMINDER_ReminderCaption")


def congratulations(s, expected):
    window = s.window(lang("CONGRAT_HeaderCaption"), timeout=30)
    rows = [name(label) for label in s.find_all("label", within=window) if name(label).startswith(expected)]
    if not rows:
        shown = [name(label) for label in s.find_all("label", within=window)]
        raise StepFailed(f"the congratulations window does not greet {expected}: it shows {shown}")
    for other in ("Hugo Lund", "Ebba Sjöberg", "Saga Lindgren"):
        if s.find_all("label", within=window, match=lambda a, o=other: name(a).startswith(o)):
            raise StepFailed(f"the congratulations window greets {other}, whose birthday is not today")
    log(f"congratulated: {rows[0]}")
    s.press(caption("BUTTON_Close"), within=window)
    s.wait_gone(window, what="the congratulations window")


def reminder_rows(s):
    window = s.window(REMINDER_TITLE, timeout=30)
    table = s.wait_for("table", within=window, what="the reminder list")
    rows = s.rows_of(table)
    log(f"the reminder window lists {rows}")
    return window, table, rows


def scenario(s):
    friends = s.path("documents", "Friends.vrn")
    write_list(friends, PEOPLE)
    s.write_hive({"General": {"Version": 0x55788, "Save Settings": 1, "Open Recent File": 1, "Recent File": friends},
                  "History Files": {"1": friends},
                  "Reminder": {"Everybody": 1, "Overdue Startup": 1},
                  "Reminder\\Files": {"0": friends}})

    # First start: Greta is congratulated, Hugo (in three days) and Ebba (yesterday) are listed.
    s.start()
    congratulations(s, "Greta Nyberg, 85")
    window, table, rows = reminder_rows(s)
    # A screen reader reads the four shown columns, each under its header, and nothing else.
    headers = s.column_captions(table)
    expected = [caption(key) for key in ("COLUMN_Name", "COLUMN_Age", "REMINDER_DueIn", "COLUMN_Document")]
    if headers != expected or any(len(row) != len(expected) for row in rows):
        raise StepFailed(f"the reminder list offers the columns {headers} (rows of {[len(r) for r in rows]} "
                         f"cells), not {expected}")
    if name(table) != lang("REMINDER_ReminderCaption"):
        raise StepFailed(f"the reminder list is named {name(table)!r}")
    listed = sorted(row[0] for row in rows)
    if listed != ["Ebba Sjöberg", "Hugo Lund"]:
        raise StepFailed(f"the reminder window should list Ebba Sjöberg and Hugo Lund, not {listed}")
    due = {row[0]: row[2] for row in rows}
    in_three_days = lang("TEXT_DayPlural").replace("%1", "3")
    if due["Hugo Lund"] != in_three_days:
        raise StepFailed(f"Hugo Lund is due in {due['Hugo Lund']!r}, not in {in_three_days!r}")
    # The selection rests on the nearest coming birthday: Dismiss leaves Hugo out from now on.
    selected = s.wait_for("label", within=window, match=lambda a: name(a).startswith("Hugo Lund"),
                          what="the selected person's name (Hugo Lund)")
    log(f"selected: {name(selected)}")
    s.press(caption("REMINDER_DismissCaption"), within=window)
    s.wait_until(lambda: [r[0] for r in s.rows_of(table)] == ["Ebba Sjöberg"], what="Hugo's row to go")
    s.press(caption("REMINDER_SnoozeCaption"), within=window)
    s.wait_gone(window, what="the reminder window")
    s.quit()
    # Closing the congratulations marked Greta shown, Dismiss marked Hugo; Snooze recorded nothing.
    shown = sorted(v.split("\x1f")[0] for v in s.hive_values("Reminder\\Already Shown\\0").values())
    if shown != ["Greta Nyberg", "Hugo Lund"]:
        raise StepFailed(f"the stored shown persons are {shown}, not Greta Nyberg and Hugo Lund")

    # Second start on the same day: Greta, greeted already, is not congratulated again (the check
    # runs before the scan, so its window would be up by now); the scan lists only Ebba.
    s.start()
    window, table, rows = reminder_rows(s)
    greeting = [name(t) for t in s.windows() if name(t) == lang("CONGRAT_HeaderCaption")]
    if greeting:
        raise StepFailed("the congratulations window came again on the same day")
    if [row[0] for row in rows] != ["Ebba Sjöberg"]:
        raise StepFailed(f"after Hugo was dismissed the start-up scan lists {[r[0] for r in rows]}")
    s.press(caption("REMINDER_SnoozeCaption"), within=window)
    s.wait_gone(window, what="the reminder window")
    # Asked for, today's birthdays are shown all the same.
    s.choose(caption("MAIN_SearchCaption"), caption("MAIN_SearchReminderCaption"), caption("MAIN_ReminderTodayCaption"))
    congratulations(s, "Greta Nyberg, 85")

    # The list comes back from the recent files of the File menu.
    recent = [c for c in s.menu_captions(caption("MAIN_FileCaption")) if c.endswith("Friends.vrn")]
    if not recent:
        raise StepFailed(f"Friends.vrn is not among the File menu's recent files: {s.menu_captions(caption('MAIN_FileCaption'))}")
    s.choose(caption("MAIN_FileCaption"), recent[0])
    main = s.main_window()
    s.wait_until(lambda: name(main) == "Vornelle - Friends.vrn", what="the title to name Friends.vrn")
    names = sorted(row[0] for row in s.rows_of(s.wait_for("table", within=main)))
    if names != sorted(p[0] for p in PEOPLE):
        raise StepFailed(f"Friends.vrn opened from the recent files shows {names}")
    s.quit()


run(scenario)
