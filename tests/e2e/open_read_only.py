"""Opening a list with the open dialog's read-only box ticked: the title says "(Read-Only)", the
list is named after its file for screen readers, and Save stays disabled while Save As is there."""
from harness import StepFailed, caption, is_enabled, lang, name, run, write_list

PEOPLE = [("Greta Nyberg", "1941-12-15", "greta@example.se"), ("Hugo Lund", "1971-12-18", "")]


def scenario(s):
    friends = s.path("documents", "Friends.vrn")
    write_list(friends, PEOPLE)
    s.write_hive({"General": {"Version": 0x55788, "Save Settings": 1}})
    s.start()
    main = s.main_window()

    toolbar = s.wait_for("tool bar", within=main, what="the toolbar")
    s.press(lang("MAIN_pbOpenHint"), within=toolbar)
    dialog = s.window(lang("TITLE_Open"))
    s.set_text(s.wait_for("text", "File name:", within=dialog), friends)
    box = s.wait_for("check box", caption("TEXT_OpenReadOnly"), within=dialog, what="the read-only box")
    s.do(box)
    s.press("Open", within=dialog)
    s.wait_gone(dialog, what="the open dialog")

    title = f"Vornelle - Friends.vrn {lang('MAIN_CaptionReadOnly')}"
    s.wait_until(lambda: name(main) == title, what=f"the title {title!r} (it is {name(main)!r})")
    table = s.wait_for("table", "Friends.vrn", within=main, what="the main list named after its file")
    names = sorted(row[0] for row in s.rows_of(table))
    if names != sorted(p[0] for p in PEOPLE):
        raise StepFailed(f"the list opened read-only shows {names}")

    file_menu = caption("MAIN_FileCaption")
    if is_enabled(s.menu_item(file_menu, caption("MAIN_FileSaveCaption"))):
        raise StepFailed("File > Save is enabled in a list opened read-only")
    if is_enabled(s.wait_for("push button", lang("MAIN_pbSaveHint"), within=toolbar, what="the Save button")):
        raise StepFailed("the toolbar's Save button is enabled in a list opened read-only")
    if not is_enabled(s.menu_item(file_menu, caption("MAIN_FileSaveAsCaption"))):
        raise StepFailed("File > Save As is disabled in a list opened read-only")
    if is_enabled(s.menu_item(file_menu, caption("MAIN_FileInsertCaption"))):
        raise StepFailed("File > Merge is enabled in a list opened read-only")
    s.quit()


run(scenario)
