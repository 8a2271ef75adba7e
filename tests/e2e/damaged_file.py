"""Opening a damaged list file: the error message says so, and the open list stays as it was."""
import os

from harness import StepFailed, caption, lang, log, name, run, write_list

PEOPLE = [("Ada Berg", "1980-03-04", "ada@example.se"), ("Bo Ek", "1975-07-01", ""),
          ("Cilla Ström", "2001-12-24", "cilla@example.org")]


def list_names(s):
    return [row[0] for row in s.rows_of(s.wait_for("table", within=s.main_window(), what="the main list"))]


def expect_error_and_dismiss(s, file_name):
    message = s.window("Vornelle", roles=("dialog",))
    texts = [name(label) for label in s.find_all("label", within=message) if name(label)]
    log(f"the message reads {texts}")
    if not any(text.startswith(lang("MSG_WrongFileFormat")) for text in texts):
        raise StepFailed(f"opening the damaged {file_name} showed {texts}, not the read error")
    s.press(caption("BUTTON_OK"), within=message)
    s.wait_gone(message, what="the error message")


def scenario(s):
    documents = s.path("documents")
    good = os.path.join(documents, "Good.vrn")
    write_list(good, PEOPLE)
    # A native file cut off in its first person, and an XML list that ends in the middle of a name.
    with open(good, "rb") as whole, open(os.path.join(documents, "Broken.vrn"), "wb") as cut:
        cut.write(whole.read()[:20])
    broken_xml = os.path.join(documents, "Broken.xml")
    with open(broken_xml, "w", encoding="utf-8") as xml:
        xml.write('<?xml version="1.0" encoding="UTF-8"?>\n<vornelledocument><person><name>Ada')
    s.write_hive({"General": {"Version": 0x55788, "Save Settings": 1},
                  "History Files": {"1": broken_xml}})

    s.start(good)
    main = s.main_window()
    before = list_names(s)
    if sorted(before) != sorted(p[0] for p in PEOPLE):
        raise StepFailed(f"the list opened from the command line shows {before}")
    title = name(main)

    # Through the toolbar's Open button and the open dialog: the native file.
    toolbar = s.wait_for("tool bar", within=main, what="the toolbar")
    s.press(lang("MAIN_pbOpenHint"), within=toolbar)
    dialog = s.window("Open")
    s.set_text(s.wait_for("text", "File name:", within=dialog), os.path.join(documents, "Broken.vrn"))
    s.press("Open", within=dialog)
    expect_error_and_dismiss(s, "Broken.vrn")
    if list_names(s) != before or name(main) != title:
        raise StepFailed(f"after the failed open the list shows {list_names(s)} under {name(main)!r}")

    # Through the recently used files of the File menu: the XML list.
    captions = s.menu_captions(caption("MAIN_FileCaption"))
    recent = [c for c in captions if c.endswith("Broken.xml")]
    if not recent:
        raise StepFailed(f"the File menu does not list Broken.xml among its recent files: {captions}")
    s.choose(caption("MAIN_FileCaption"), recent[0])
    expect_error_and_dismiss(s, "Broken.xml")
    if list_names(s) != before or name(main) != title:
        raise StepFailed(f"after the failed open the list shows {list_names(s)} under {name(main)!r}")
    s.quit()


run(scenario)
