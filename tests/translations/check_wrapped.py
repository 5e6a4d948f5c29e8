#!/usr/bin/env python3
"""Fails when a text that reads like a sentence or a label is written in the
program's logic outside a translation call, so that it would show in English
whatever the user's language.

A string literal counts as such a text when it holds two words with a blank
between them, starts with a capitalised word, starts with a mnemonic (&) or
ends with an ellipsis; one inside Translate(...), Translatable(...) or Qt's
own translate calls is wrapped, when the call's first argument is itself
a literal (lupdate reads no other, so a text after a named context would
be in no catalogue). A literal that reads like a text but is no
text the user reads (a key of a group file, a class or service name, a font)
is named, with its file, in the allow-list beside this script. Class-like
names (GroupWindow), file names (Qorn.hlp) and the headers of sections in
a file ([Desktop Entry]) are never texts.

usage: check_wrapped.py ALLOW_LIST SOURCE_DIR FOLDER...
       check_wrapped.py --self-test
"""
import os
import re
import sys
import tempfile

TRANSLATION_CALL = re.compile(r"\b(?:Translate|Translatable|QT_TRANSLATE_NOOP|QT_TR_NOOP|translate|tr)\s*\(")
LITERAL = re.compile(r'(?<![\w\'])"((?:[^"\\\n]|\\.)*)"')
READS_LIKE_TEXT = re.compile(r"[A-Za-z]{2,} +[A-Za-z]|^[A-Z][a-z]+|^&[A-Za-z]|\.\.\.$")
CLASS_NAME = re.compile(r"^[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+$")
FILE_NAME = re.compile(r"^[\w-]+\.[a-z]{2,3}$")
SECTION_HEADER = re.compile(r"^\[[\w -]+\]$")


def blank_comments(source):
    """The source with its comments blanked out and its line breaks kept, so
    offsets and line numbers stay those of the file."""
    out = []
    i, n = 0, len(source)
    while i < n:
        if source.startswith("//", i):
            end = source.find("\n", i)
            end = n if end < 0 else end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
        elif source[i] in "\"'":
            end = skip_quoted(source, i)
            out.append(source[i:end])
            i = end
            continue
        else:
            out.append(source[i])
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", source[i:end]))
        i = end
    return "".join(out)


def skip_quoted(source, i):
    quote, j = source[i], i + 1
    while j < len(source) and source[j] != quote and source[j] != "\n":
        j += 2 if source[j] == "\\" else 1
    return j + 1


def wrapped_spans(source):
    spans = []
    for call in TRANSLATION_CALL.finditer(source):
        i, depth = call.end(), 1
        while i < len(source) and depth:
            if source[i] in "\"'":
                i = skip_quoted(source, i)
                continue
            depth += {"(": 1, ")": -1}.get(source[i], 0)
            i += 1
        spans.append((call.start(), i))
    return spans


def unwrapped_texts(source):
    """(line, literal) of each text outside a translation call, and of each
    call whose first argument is no literal: lupdate reads only literals, so
    its text would be in no catalogue."""
    source = blank_comments(source)
    spans = wrapped_spans(source)
    found = []
    for call in TRANSLATION_CALL.finditer(source):
        if not source[call.end():].lstrip().startswith('"'):
            end = source.find(")", call.end())
            found.append((source.count("\n", 0, call.start()) + 1, source[call.start():end + 1]))
    for m in LITERAL.finditer(source):
        text = m.group(1)
        if not READS_LIKE_TEXT.search(text) or CLASS_NAME.match(text) or FILE_NAME.match(text) or \
                SECTION_HEADER.match(text):
            continue
        if any(start <= m.start() < end for start, end in spans):
            continue
        line_start = source.rfind("\n", 0, m.start()) + 1
        if source[line_start:m.start()].lstrip().startswith("#"):
            continue
        found.append((source.count("\n", 0, m.start()) + 1, text))
    return found


def read_allow_list(path):
    allowed = set()
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        where, _, text = line.partition(": ")
        allowed.add((where, text))
    return allowed


def check(allowed, source_dir, folders):
    failures, used = [], set()
    for folder in folders:
        for directory, _, names in sorted(os.walk(os.path.join(source_dir, folder))):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(directory, name)
                where = os.path.relpath(path, source_dir)
                for line, text in unwrapped_texts(open(path, encoding="utf-8").read()):
                    if (where, text) in allowed:
                        used.add((where, text))
                    else:
                        failures.append('%s:%d: "%s" is not wrapped in Translate with literals' % (where, line, text))
    for where, text in sorted(allowed - used):
        failures.append('allow-list: "%s" is no longer written in %s' % (text, where))
    return failures


# Each row: a piece of source, and the texts the check must report in it.
SELF_TEST = [
    ('MessageBox(w, "Cannot save the group.", kAppCaption, MB_OK);', ["Cannot save the group."]),
    ('SetWindowText(w, "Untitled");', ["Untitled"]),
    ('MENUITEM("&Edit", 0)', ["&Edit"]),
    ('Menu("Copy...")', ["Copy..."]),
    ('return "did not " \n "answer in time";', ["did not ", "answer in time"]),
    ('Translate("Ctx", "Cannot save the group.")', []),
    ('platform::Translate("Ctx",\n    "two " "lines")', []),
    ('Translatable("Menu", "&File")', []),
    ('QCoreApplication::translate("Help", "No topics found")', []),
    ('FormatText(Translate("Ctx", "Open %s (%d)?"), {a})', []),
    ('f(Translate("Ctx", "a b"), "Stray text")', ["Stray text"]),
    ('std::fprintf(stderr, "qorn: %s\\n", why);', []),
    ('#include "platform/text/some header.h"', []),
    ('// A comment says "Some words here".\n/* and "Here too" */', []),
    ('RegisterClass("GroupWindow"); Open("Qorn.hlp"); Section("[Desktop Entry]");', []),
    ('Label("[Not a section] here")', ["[Not a section] here"]),
    ('Translate(kContext, "Words here")', ["Translate(kContext, \"Words here\")"]),
    ('Quote("Say \\"yes\\" here")', ['Say \\"yes\\" here']),
]


def self_test():
    failures = []
    for source, expected in SELF_TEST:
        got = [text for _, text in unwrapped_texts(source)]
        if got != expected:
            failures.append("%r: reported %r, expected %r" % (source, got, expected))
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "dialogs"))
        with open(os.path.join(root, "dialogs", "planted.cpp"), "w") as f:
            f.write('void F() { MessageBox(0, "A planted text", "Quorlane", 0); Key("Window"); }\n')
        allow = os.path.join(root, "allow.txt")
        with open(allow, "w") as f:
            f.write("# keys\ndialogs/planted.cpp: Quorlane\ndialogs/planted.cpp: Window\ndialogs/gone.cpp: Gone\n")
        got = check(read_allow_list(allow), root, ["dialogs"])
        expected = ['dialogs/planted.cpp:1: "A planted text" is not wrapped in Translate with literals',
                    'allow-list: "Gone" is no longer written in dialogs/gone.cpp']
        if got != expected:
            failures.append("a planted tree: reported %r, expected %r" % (got, expected))
    for f in failures:
        print(f)
    print("%d cases checked, %d wrong" % (len(SELF_TEST) + 1, len(failures)))
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    failures = check(read_allow_list(argv[1]), argv[2], argv[3:])
    for f in failures:
        print(f)
    print("%d texts outside a translation call" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
