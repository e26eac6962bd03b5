#!/usr/bin/env python3
"""The browser page's test: headless Chromium opens build/web/pierlive.html
with the fragment of each example deck and of generated decks, each with and
without the cap, LRFD and design options, and the report the page shows in
<pre id="report"> (and its status) must be the console program's, byte for
byte but for the date and time; the page must be under 2 MB and name no
http: or https: resource.

    tests/web_page_test.py PAGE PROGRAM SOURCE_DIR [COUNT]

Exit status 0 when all hold, 1 with the differences, 77 (SKIPPED) when there
is no page (no em++ here) or no headless Chromium.
"""
import base64
import concurrent.futures
import html
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

LARGEST_PAGE = 2_000_000  # bytes
DESIGN = "--cap --lrfd --truck 66.40 --lane 64 --design --dc 103.11 --dw 9.92 --cap-section 3.5,3.5"
# The two-lane example with four beams at 5, 15, 25, 35 ahead of its five, FORCE 20.
AHEAD = (b"    0001FOUR BEAMS AHEAD\n40.0002.0002.00020.00 420.000 0 23.000  0\n5.0 10.010.010.0\n"
         b"10.0 20.0\n")
TWO_LINES = ("--cap --lrfd --truck 66.40,41 --lane 64,36 --design --dc 103.11 --dc-ahead 60 --dw 9.92 "
             "--cap-section 3.5,3.5 --ahead ahead.deck")
DATE = re.compile(rb"\d\d-[A-Z]{3}-\d\d(?= {33}VELMORA)")
TIME = re.compile(rb"\d\d:\d\d:\d\d(?= {21}MERIVALDONSTAK)")


def masked(report):
    return TIME.sub(b"HH:MM:SS", DATE.sub(b"DD-MON-YY", report))


def browser():
    for name in ("chromium-headless-shell", "chromium"):
        found = shutil.which(name) or (f"/usr/bin/{name}" if pathlib.Path(f"/usr/bin/{name}").exists() else None)
        if found:
            return found
    return None


def console_run(program, deck, options, work):
    """The console program's report and status for the deck, named deck.deck as the page names it."""
    (work / "deck.deck").write_bytes(deck)
    report = work / "deck.rpt"
    report.unlink(missing_ok=True)
    done = subprocess.run([program, *options.split(), "deck.deck", "deck.rpt"], cwd=work,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (report.read_bytes() if report.exists() else b""), done.returncode


def page_run(chromium, page, deck, options, profile, ahead=None):
    """The report and status the page shows, opened with the run's fragment."""
    report, status, _ = page_texts(chromium, page, deck, options, profile, ahead)
    return report, status


def page_texts(chromium, page, deck, options, profile, ahead=None):
    """The report, status and tables the page shows, opened with the run's fragment."""
    fragment = ("deck=" + base64.urlsafe_b64encode(deck).decode().rstrip("=") +
                ("&ahead=" + base64.urlsafe_b64encode(ahead).decode().rstrip("=") if ahead else "") +
                "&options=" + urllib.parse.quote(options, safe=""))
    dom = subprocess.run(["timeout", "60", chromium, "--no-sandbox", "--disable-gpu", f"--user-data-dir={profile}",
                          "--virtual-time-budget=10000", "--dump-dom", f"file://{page}#{fragment}"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()
    report = re.search(r'<pre id="report">(.*?)</pre>', dom, re.S)
    status = re.search(r'id="status"[^>]*>status (\d+)', dom)
    tables = re.search(r'<pre id="tables">(.*?)</pre>', dom, re.S)
    return ((html.unescape(report.group(1)).encode() if report else None), (int(status.group(1)) if status else None),
            (html.unescape(tables.group(1)) if tables else None))


def main(argv):
    page, program, source = pathlib.Path(argv[1]).resolve(), str(pathlib.Path(argv[2]).resolve()), pathlib.Path(argv[3])
    count = int(argv[4]) if len(argv) > 4 else 24
    if not page.exists():
        print(f"SKIPPED: no page {page} (the target web needs em++; scripts/deps installs emscripten)")
        return 77
    chromium = browser()
    if chromium is None:
        print("SKIPPED: no headless Chromium here (scripts/deps installs it)")
        return 77
    failures = []
    text = page.read_bytes()
    if len(text) >= LARGEST_PAGE:
        failures.append(f"the page is {len(text)} bytes, not under {LARGEST_PAGE}")
    for resource in re.findall(rb"https?:[^\s\"'<>)]*", text, re.I)[:5]:
        failures.append(f"the page names a resource: {resource.decode(errors='replace')}")

    with tempfile.TemporaryDirectory() as temp:
        temp = pathlib.Path(temp)
        subprocess.run([sys.executable, str(source / "scripts" / "random_decks.py"), str(temp / "decks"), str(count), "7"],
                       check=True)
        decks = sorted((source / "examples").glob("*.deck")) + sorted((temp / "decks").glob("*.deck"))
        runs = [(d, options) for d in decks for options in ("", DESIGN)]

        def one(k):
            deck_path, options = runs[k]
            work = temp / f"run{k}"
            work.mkdir()
            deck = deck_path.read_bytes()
            want, want_status = console_run(program, deck, options, work)
            got, got_status = page_run(chromium, page, deck, options, work / "profile")
            name = f"{deck_path.name} {options or '(no options)'}"
            if got is None:
                return f"{name}: the page showed no report"
            if masked(got) != masked(want):
                return f"{name}: the page's report differs from the console program's"
            if got_status != want_status:
                return f"{name}: status {got_status} on the page, {want_status} from the console"
            return None

        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            failures += [f for f in pool.map(one, range(len(runs))) if f]
        # A pier with two bearing lines: the ahead span's deck from the page's
        # second editor, the report and the tables the console program's.
        work = temp / "two-lines"
        work.mkdir()
        (work / "ahead.deck").write_bytes(AHEAD)
        deck = (source / "examples" / "two-lane.deck").read_bytes()
        (work / "deck.deck").write_bytes(deck)
        done = subprocess.run([program, *TWO_LINES.split(), "deck.deck", "deck.rpt"], cwd=work,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        got, got_status, tables = page_texts(chromium, page, deck, TWO_LINES, work / "profile", AHEAD)
        if got is None or masked(got) != masked((work / "deck.rpt").read_bytes()):
            failures.append("two bearing lines: the page's report differs from the console program's")
        if got_status != done.returncode or done.returncode != 0:
            failures.append(f"two bearing lines: status {got_status} on the page, {done.returncode} from the console")
        if tables != done.stdout.decode() or "BEARING LINES: BACK" not in (tables or ""):
            failures.append("two bearing lines: the page's tables differ from the console program's")
        runs.append((None, TWO_LINES))
    for f in failures:
        print(f)
    print(f"web page: {len(runs)} runs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
