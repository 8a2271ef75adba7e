"""Starting with "Open Recent File" on opens the most recent list; when that file is gone, the
program starts with an empty, untitled list."""
import os

from harness import StepFailed, lang, name, run, write_list


def scenario(s):
    friends = s.path("documents", "Friends.vrn")
    write_list(friends, [("Greta Nyberg", "1941-12-15", "greta@example.se"), ("Hugo Lund", "1971-12-18", "")])
    s.write_hive({"General": {"Version": 0x55788, "Save Settings": 1, "Open Recent File": 1, "Recent File": friends},
                  "History Files": {"1": friends}})
    s.start()
    main = s.main_window()
    s.wait_until(lambda: name(main) == "Vornelle - Friends.vrn", what="the most recent file to open at start "
                 f"(the title is {name(main)!r})")
    names = sorted(row[0] for row in s.rows_of(s.wait_for("table", within=main)))
    if names != ["Greta Nyberg", "Hugo Lund"]:
        raise StepFailed(f"the most recent file shows {names}")
    s.quit()

    os.remove(friends)
    s.start()
    main = s.main_window()
    untitled = f"Vornelle - {lang('FILENAME_Default')}"
    s.wait_until(lambda: name(main) == untitled, what=f"the title {untitled!r} (it is {name(main)!r})")
    if s.rows_of(s.wait_for("table", within=main)):
        raise StepFailed("the list is not empty after starting without the most recent file")
    s.quit()


run(scenario)
