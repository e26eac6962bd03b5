#!/usr/bin/env python3
"""The source tree's layering: each folder of src/ includes only itself and
the folders below it, and only the case engine names its own routines.

    scripts/check_layers.py [SRC]      check SRC (default: src/ of this tree)
    scripts/check_layers.py --self-test

Layers, bottom to top: records, model, cases, analysis, report, outputs, app.
Inside analysis/ each capability has a room, a sub-folder, and the rooms are
layered too, bottom to top: basis, sweep, frame, cap, lrfd, design, resistance; a room
includes only itself and the rooms below it, and the files at the top of
analysis/ (the run's findings, which gather every room) only from above.
An include of a header outside these folders (a generated header, a library)
is not a layer's business and is let through. Exit status 1 on a violation,
with one line per violation.
"""
import pathlib
import re
import sys
import tempfile

LAYERS = ["records", "model", "cases", "analysis", "report", "outputs", "app"]
ROOMS = ["basis", "sweep", "frame", "cap", "lrfd", "design", "resistance"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# The routines of the case engine's detail namespace, by their historical
# names and the names of their work areas: only src/cases/ may name them;
# every other caller goes through the engine's front (cases/case_engine.hpp).
DETAIL = re.compile(r'\b(?:PLOAD|IACOUN|FRACTION|DIAG|MID|CANT|run_case_sequence|keep_case|compute_case|'
                    r'compute_start_case|compute_group_case|lay_out_beams)\s*\(|\bCaseWork\b')


def code_of(line):
    """The line without a // comment (strings in this code hold no //)."""
    at = line.find("//")
    return line if at < 0 else line[:at]


def room_of(parts):
    """The analysis room of a path's parts (None at the top of analysis/), or False outside analysis/."""
    if len(parts) < 2 or parts[0] != "analysis":
        return False
    return parts[1] if len(parts) > 2 else None


def check_room(rel, target):
    """Why an include from analysis/ breaks the order of its rooms, or None."""
    here = room_of(rel.parts)
    there = room_of(pathlib.PurePosixPath(target).parts)
    if here is False or there is False or here is None:
        return None
    if there is None:
        return f"analysis/{here}/ includes {target}, the findings above every room"
    if there not in ROOMS:
        return f"analysis/{there}/ is not a room ({', '.join(ROOMS)})"
    if here in ROOMS and ROOMS.index(there) > ROOMS.index(here):
        return f"analysis/{here}/ includes {target} from the room above it"
    return None


def check(src):
    src = pathlib.Path(src)
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".hpp", ".cpp", ".h"):
            continue
        rel = path.relative_to(src)
        layer = rel.parts[0] if len(rel.parts) > 1 else None
        if layer not in LAYERS:
            problems.append(f"{rel}: not in a layer folder ({', '.join(LAYERS)})")
            continue
        rank = LAYERS.index(layer)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m:
                target = m.group(1).split("/")[0]
                if target in LAYERS and LAYERS.index(target) > rank:
                    problems.append(f"{rel}:{number}: {layer}/ includes {m.group(1)} from the layer above it")
                room_problem = check_room(rel, m.group(1))
                if room_problem:
                    problems.append(f"{rel}:{number}: {room_problem}")
            if layer != "cases" and DETAIL.search(code_of(line)):
                problems.append(f"{rel}:{number}: names a routine of the case engine's detail; use its front")
    return problems


def self_test():
    cases = [
        ({"model/a.hpp": '#include "records/record.hpp"\n'}, 0),
        ({"model/a.hpp": '#include "outputs/json_export.hpp"\n'}, 1),
        ({"analysis/a.cpp": '#include "app/program.hpp"\n#include "report/summary.hpp"\n'}, 2),
        ({"analysis/a.cpp": "  IACOUN(n, w, b, i, p, nb);\n"}, 1),
        ({"analysis/a.cpp": "  // IACOUN(...) is behind lever_fractions\n"}, 0),
        ({"cases/a.cpp": "  detail::FRACTION(1, 2);\n"}, 0),
        ({"app/a.cpp": "  CaseWork work{deck, table};\n"}, 1),
        ({"records/a.hpp": "  detail::Parser p{text};\n"}, 0),
        ({"stray.cpp": "int x;\n"}, 1),
        ({"analysis/cap/a.cpp": '#include "analysis/basis/load_basis.hpp"\n#include "analysis/cap/b.hpp"\n'}, 0),
        ({"analysis/cap/a.cpp": '#include "analysis/lrfd/lrfd_search.hpp"\n'}, 1),
        ({"analysis/lrfd/a.cpp": '#include "analysis/findings.hpp"\n'}, 1),
        ({"analysis/findings.cpp": '#include "analysis/design/design.hpp"\n'}, 0),
        ({"app/main.cpp": '#include "pierlive_version.hpp"\n#include <vector>\n'}, 0),
    ]
    failed = 0
    for files, expected in cases:
        with tempfile.TemporaryDirectory() as tmp:
            for name, text in files.items():
                p = pathlib.Path(tmp, name)
                p.parent.mkdir(parents=True, exist_ok=True)
                p.write_text(text)
            found = check(tmp)
            if len(found) != expected:
                failed += 1
                print(f"self-test: {files} gave {found}, expected {expected} problem(s)")
    print("check_layers self-test: " + ("ok" if not failed else f"{failed} failed"))
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    src = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    problems = check(src)
    for p in problems:
        print(p)
    print(f"check_layers: {'ok' if not problems else str(len(problems)) + ' violation(s)'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
