"""A second start hands its file over to the running program and ends at once, whatever the
running program shows: the running program answers before it does anything that can wait for the
user, and opens what was handed over, in order, once its dialogs are closed. "Show today's
birthdays" (-onlydialog) leaves the running program alive."""
import os
import subprocess
import time

from harness import StepFailed, caption, lang, log, name, run, write_list

# An address book with a card the list cannot take (no birth date): opening it says so.
CONTACTS = """BEGIN:VCARD\r
VERSION:3.0\r
FN:Ada Berg\r
N:Berg;Ada;;;\r
BDAY:1980-03-04\r
END:VCARD\r
BEGIN:VCARD\r
VERSION:3.0\r
FN:Bo Ek\r
N:Ek;Bo;;;\r
END:VCARD\r
"""


def start_second(s, *args):
    output = open(s.path(f"second-{time.monotonic_ns()}.log"), "w")
    return subprocess.Popen([s.binary] + list(args), env=s.environment(), stdout=output, stderr=subprocess.STDOUT,
                            cwd=s.workdir)


def expect_handed_over(processes, timeout=30):
    """Every second start ends with exit code 0: the running program took its request."""
    deadline = time.monotonic() + timeout
    for process in processes:
        try:
            code = process.wait(timeout=max(0.1, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            raise StepFailed(f"a second start ({' '.join(process.args[1:])}) did not end within {timeout} s")
        if code != 0:
            raise StepFailed(f"a second start ({' '.join(process.args[1:])}) ended with exit code {code}")


def hand_over(s, *args):
    expect_handed_over([start_second(s, *args)])


def recent_documents(s):
    """The files in the desktop's recently used list, in the order they were first opened."""
    path = s.path("data", "recently-used.xbel")
    if not os.path.exists(path):
        return []
    import urllib.parse
    import xml.etree.ElementTree as tree
    return [urllib.parse.unquote(urllib.parse.urlparse(b.get("href")).path)
            for b in tree.parse(path).getroot().iter("bookmark")]


def scenario(s):
    documents = s.path("documents")
    family = os.path.join(documents, "Family.vrn")
    write_list(family, [("Greta Nyberg", "1941-12-15", "greta@example.se")])
    contacts = os.path.join(documents, "contacts.vcf")
    with open(contacts, "w", encoding="utf-8", newline="") as book:
        book.write(CONTACTS)
    s.write_hive({"General": {"Version": 0x55788, "Save Settings": 1}})
    s.start(family)
    main = s.main_window()
    s.wait_until(lambda: name(main) == "Vornelle - Family.vrn", what="the list named on the command line")

    # The address book: the running program says which cards it left out; the second start has
    # ended by then.
    hand_over(s, contacts)
    message = s.window("Vornelle", roles=("dialog",))
    texts = [name(label) for label in s.find_all("label", within=message) if name(label)]
    if not any(text.startswith(lang("MSG_CardsLeftOut").split("'")[0]) for text in texts):
        raise StepFailed(f"the hand-over of contacts.vcf shows {texts}, not the cards left out")

    # Three more lists while the message is open: each start ends at once, nothing opens yet.
    lists = []
    for letter in "ABC":
        path = os.path.join(documents, f"{letter}.vrn")
        write_list(path, [(f"{letter} Person", "1990-01-0" + str("ABC".index(letter) + 1), "")])
        lists.append(path)
        hand_over(s, path)
    if any(path in recent_documents(s) for path in lists):
        raise StepFailed("a list handed over while the message was open opened before it closed")
    s.press(caption("BUTTON_OK"), within=message)
    s.wait_gone(message, what="the message about the cards left out")
    s.wait_until(lambda: name(main) == "Vornelle - C.vrn", what=f"the last list handed over to open (the title is "
                 f"{name(main)!r})")
    opened = [path for path in recent_documents(s) if path in [contacts] + lists]
    if opened != [contacts] + lists:
        raise StepFailed(f"the lists opened in the order {opened}, not in the order they were handed over")

    # "Show today's birthdays" from a second start: the running program stays.
    for switch in ("-onlydialog", "--onlydialog"):
        hand_over(s, switch)
    family_again = os.path.join(documents, "Family.vrn")
    hand_over(s, family_again)
    s.wait_until(lambda: name(main) == "Vornelle - Family.vrn",
                 what="the running program to open a list after -onlydialog")

    # Many starts at once while the open dialog is shown: one instance stays, every list opens
    # once the dialog is closed.
    toolbar = s.wait_for("tool bar", within=main, what="the toolbar")
    for round_ in range(5):
        s.press(lang("MAIN_pbOpenHint"), within=toolbar)
        dialog = s.window("Open")
        paths = []
        for i in range(20):
            path = os.path.join(documents, f"Round{round_}-{i}.vrn")
            write_list(path, [(f"Person {round_}-{i}", "1980-05-06", "")])
            paths.append(path)
        expect_handed_over([start_second(s, path) for path in paths], timeout=60)
        if s.program.process.poll() is not None:
            raise StepFailed(f"the running program ended in round {round_ + 1}")
        if any(path in recent_documents(s) for path in paths):
            raise StepFailed(f"a list of round {round_ + 1} opened while the open dialog was shown")
        s.press("Cancel", within=dialog)
        s.wait_gone(dialog, what="the open dialog")
        s.wait_until(lambda: all(path in recent_documents(s) for path in paths), timeout=60,
                     what=f"all 20 lists of round {round_ + 1} to open")
        log(f"round {round_ + 1}: 20 starts handed over, all 20 lists opened")
    s.quit()


run(scenario)
