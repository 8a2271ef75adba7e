"""An address book on a CardDAV server (Debian's Radicale, started here on 127.0.0.1) opened through
File > Open Address Book..., a person's birth date changed in the properties dialog, and the card on
the server then holding the new birthday, its other lines as they were."""
import base64
import os
import shutil
import socket
import subprocess
import time
import urllib.request

from harness import StepFailed, caption, children, lang, log, name, run, states

USER = "anna"
PASSWORD = "birthdays-2026"
CARD = ("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:karin-lind\r\nFN:Karin Lind\r\nN:Lind;Karin;;;\r\n"
        "BDAY:1972-08-19\r\nTEL;TYPE=CELL:+46 70 123 45 67\r\nNOTE:Ring efter sex\r\nEND:VCARD\r\n")


class Radicale:
    """Radicale on 127.0.0.1 and a free port, its storage and users in `folder`."""

    def __init__(self, folder):
        self.folder = folder
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder, mode=0o700)
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        users = os.path.join(folder, "users")
        # The password goes on standard input, never on a command line.
        subprocess.run(["htpasswd", "-i", "-c", "-m", users, USER], input=PASSWORD + "\n", text=True, check=True,
                       capture_output=True)
        config = os.path.join(folder, "config")
        with open(config, "w", encoding="utf-8") as out:
            out.write(f"[server]\nhosts = 127.0.0.1:{self.port}\n"
                      f"[auth]\ntype = htpasswd\nhtpasswd_filename = {users}\nhtpasswd_encryption = md5\n"
                      f"[storage]\nfilesystem_folder = {os.path.join(folder, 'storage')}\n"
                      "[rights]\ntype = owner_only\n[web]\ntype = none\n[logging]\nlevel = warning\n"
                      "mask_passwords = True\n")
        self.process = subprocess.Popen(["/usr/bin/python3", "-m", "radicale", "--config", config])
        deadline = time.monotonic() + 30
        while True:
            if self.process.poll() is not None:
                raise StepFailed(f"radicale ended at start (exit code {self.process.returncode})")
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.2).close()
                break
            except OSError:
                if time.monotonic() >= deadline:
                    raise StepFailed("radicale takes no connections")
                time.sleep(0.1)
        log(f"radicale on 127.0.0.1:{self.port}")

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"

    def request(self, method, path, body=None, headers=None):
        auth = base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
        request = urllib.request.Request(self.url(path), data=body, method=method,
                                         headers={"Authorization": f"Basic {auth}", **(headers or {})})
        with urllib.request.urlopen(request, timeout=30) as answer:
            return answer.status, answer.read()

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def logical_lines(card):
    """The card's lines, folds undone."""
    return card.replace("\r\n ", "").replace("\r\n\t", "").strip().split("\r\n")


def scenario(s):
    server = Radicale(s.path("radicale"))
    try:
        book = f"{USER}/contacts/"
        server.request("MKCOL", book,
                       b'<?xml version="1.0" encoding="utf-8"?><d:mkcol xmlns:d="DAV:" '
                       b'xmlns:card="urn:ietf:params:xml:ns:carddav"><d:set><d:prop><d:resourcetype><d:collection/>'
                       b'<card:addressbook/></d:resourcetype><d:displayname>Contacts</d:displayname></d:prop></d:set>'
                       b'</d:mkcol>', {"Content-Type": "application/xml"})
        server.request("PUT", book + "karin.vcf", CARD.encode(), {"Content-Type": "text/vcard; charset=utf-8"})
        before = server.request("GET", book + "karin.vcf")[1].decode()

        # A secret store started for the program by this session's bus keeps its files in the
        # scenario's folders, not in the home of whoever runs the tests.
        from gi.repository import Gio, GLib
        env = s.environment()
        Gio.bus_get_sync(Gio.BusType.SESSION, None).call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment",
            GLib.Variant("(a{ss})", ({key: env[key] for key in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                               "XDG_CACHE_HOME", "XDG_RUNTIME_DIR")},)),
            None, Gio.DBusCallFlags.NONE, 10000, None)
        s.write_hive({"General": {"Version": 0x55788, "Save Settings": 1}})
        s.start()
        s.choose(caption("MAIN_FileCaption"), caption("MAIN_FileOpenAddressBookCaption"))
        dialog = s.window(lang("DAVBOOK_Caption"))
        s.set_text(s.wait_for("text", lang("DAVBOOK_ServerCaption"), within=dialog), server.url())
        s.set_text(s.wait_for("text", lang("DAVBOOK_UserCaption"), within=dialog), USER)
        # A password field shows no text to read back: typed without the check. The fields' names
        # are their labels, colon and all.
        password = s.wait_for("password text", lang("DAVBOOK_PasswordCaption"), within=dialog)
        password.queryEditableText().setTextContents(PASSWORD)
        time.sleep(0.3)
        # Kept for this session only: no keyring is made (its prompt would wait for a person).
        import pyatspi  # once the harness connected to this session's accessibility bus
        remember = s.wait_for("check box", caption("DAVBOOK_RememberCaption"), within=dialog)
        if states(remember).contains(pyatspi.STATE_CHECKED):
            s.do(remember)
        s.press(caption("DAVBOOK_FindCaption"), within=dialog)
        books = s.wait_for("list", lang("DAVBOOK_BooksCaption"), within=dialog)
        s.wait_until(lambda: any(name(item).startswith("Contacts") for item in children(books)),
                     what="the book Contacts among the books found")
        s.press(caption("DAVBOOK_OpenCaption"), within=dialog)
        s.wait_gone(dialog, what="the Open Address Book dialog")

        table = s.wait_for("table", within=s.main_window(), what="the main list")
        s.wait_until(lambda: [r[0] for r in s.rows_of(table)] == ["Karin Lind"], what="Karin Lind alone in the list")
        grid = table.queryTable()
        grid.addRowSelection(0)
        s.choose(caption("MAIN_EditCaption"), caption("MAIN_EditPropertiesCaption"))
        properties = s.window(lang("PROPERTY_Caption").replace("%1", "Karin Lind"))
        s.set_text(s.wait_for("text", caption("COLUMN_Birthday"), within=properties), "20/09/1973")
        s.press(caption("BUTTON_OK"), within=properties)
        s.wait_gone(properties, what="the properties dialog")

        def written():
            return "BDAY:1972" not in server.request("GET", book + "karin.vcf")[1].decode()
        s.wait_until(written, what="the card's birthday to change on the server")
        after = server.request("GET", book + "karin.vcf")[1].decode()
        birthdays = [line for line in logical_lines(after) if line.upper().startswith("BDAY")]
        if [b.split(":", 1)[1].replace("-", "") for b in birthdays] != ["19730920"]:
            raise StepFailed(f"the card on the server has the birthday {birthdays}, not 20 September 1973")
        others = [line for line in logical_lines(after) if not line.upper().startswith("BDAY")]
        kept = [line for line in logical_lines(before) if not line.upper().startswith("BDAY")]
        if others != kept:
            raise StepFailed(f"the card's other lines changed: {kept} became {others}")
        s.quit()
    finally:
        server.stop()


run(scenario)
