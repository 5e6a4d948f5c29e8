#!/usr/bin/env python3
"""Fails when a text of the program has no finished translation in a shipped
catalogue, or a catalogue holds one for a text the program no longer has.

Each catalogue is copied and brought up to date with the sources by lupdate,
with the options the build's own update uses; the copy must then hold
exactly the shipped messages, every one finished. Each translation must also
keep what the program reads back from it: the same format arguments, one
mnemonic where the English has one, the key after a tab unchanged, an
ellipsis where the English ends with one, and the same line breaks around
the text.

usage: check_catalogues.py LUPDATE SOURCE_DIR SOURCES... -- OPTIONS... -- TS...
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# printf's conversions (a translation may number them: %2$s), and Qt's %1.
CONVERSIONS = re.compile(r"%(?:\d+\$)?([sduX])")
QT_ARGS = re.compile(r"%(\d)(?![\d$])")


def arguments(text):
    return sorted(CONVERSIONS.findall(text)), sorted(QT_ARGS.findall(text))


def messages(path):
    out = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            tr = m.find("translation")
            out[(name, m.findtext("source"))] = (tr.get("type"), tr.text or "")
    return out


def mnemonics(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def problems(source, translation):
    found = []
    label, _, key = source.partition("\t")
    tlabel, _, tkey = translation.partition("\t")
    if arguments(source) != arguments(translation):
        found.append("its format arguments differ from the English")
    if mnemonics(label) != mnemonics(tlabel):
        found.append("it has %d mnemonics where the English has %d" % (mnemonics(tlabel), mnemonics(label)))
    if key != tkey:
        found.append("the key after the tab must stay %r" % key)
    if label.endswith("...") and not tlabel.endswith("..."):
        found.append("the ellipsis of the English is lost")
    for edge in (lambda t: len(t) - len(t.lstrip("\n")), lambda t: len(t) - len(t.rstrip("\n"))):
        if edge(source) != edge(translation):
            found.append("its leading or trailing line breaks differ from the English")
            break
    return found


def main(argv):
    lupdate, source_dir = argv[1], argv[2]
    rest = argv[3:]
    first = rest.index("--")
    second = rest.index("--", first + 1)
    sources, options, catalogues = rest[:first], rest[first + 1:second], rest[second + 1:]
    failures = []
    work = tempfile.mkdtemp()
    try:
        for shipped in catalogues:
            name = os.path.basename(shipped)
            copy = os.path.join(work, name)
            shutil.copy(shipped, copy)
            subprocess.run([lupdate, *options, *sources, "-ts", copy], cwd=source_dir, check=True,
                           stdout=subprocess.DEVNULL)
            before, after = messages(shipped), messages(copy)
            for key, (kind, text) in sorted(after.items()):
                where = "%s: [%s] %r" % (name, key[0], key[1])
                if key not in before:
                    failures.append(where + ": a text of the program that the catalogue lacks")
                elif kind in ("vanished", "obsolete"):
                    failures.append(where + ": no longer a text of the program")
                elif kind == "unfinished" or not text:
                    failures.append(where + ": not translated")
                else:
                    failures += ["%s: %s" % (where, p) for p in problems(key[1], text)]
    finally:
        shutil.rmtree(work)
    for f in failures:
        print(f)
    print("%d catalogues checked, %d problems" % (len(catalogues), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
