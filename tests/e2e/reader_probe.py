"""What a screen reader hears of qorn, through the AT-SPI bridge.

usage: reader_probe.py empty-hint WINDOW-TITLE | about | icons

empty-hint: the grid of the group window titled WINDOW-TITLE is a list
whose description is the empty group's hint, and the hint names the menu
command File > New > Item beside the key Ins.
about: the About box's push buttons are named by their own texts ("OK",
"Help") and nothing labels them.
icons: the Change Icon dialog's icons are list items named by what they
show: the program's own icons by name ("terminal", "text editor").
Prints what it found; exits 1 on the first thing that is wrong.
"""
import sys
import time

import pyatspi


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def walk(acc, depth=0):
    yield acc
    if depth > 20:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_window(title):
    # The bridge registers a window a moment after it shows.
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and window.name == title:
                    return window
        time.sleep(0.1)
    fail("no accessible window named %r" % title)


def empty_hint(title):
    lists = [n for n in walk(find_window(title)) if n.getRole() == pyatspi.ROLE_LIST]
    if len(lists) != 1:
        fail("the window holds %d lists, not the grid alone" % len(lists))
    hint = lists[0].description
    print("hint:", repr(hint))
    if "Ins" not in hint or "File \u25b8 New \u25b8 Item" not in hint:
        fail("the empty group's hint reads %r" % hint)


def about():
    box = find_window("About")
    buttons = [n for n in walk(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    names = sorted(b.name for b in buttons)
    print("buttons:", names)
    if names != ["Help", "OK"]:
        fail("the About box's buttons are named %r" % names)
    for b in buttons:
        labels = [r for r in b.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        if labels:
            fail("%r is labelled by %r" % (b.name, [r.getTarget(0).name for r in labels]))


def icons():
    dialog = find_window("Change Icon")
    lists = [n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_LIST]
    entries = [e.name for l in lists for e in walk(l) if e.getRole() == pyatspi.ROLE_LIST_ITEM]
    print("icons:", entries)
    if len(entries) < 16 or entries[0] != "group of programs" or "terminal" not in entries or \
            "text editor" not in entries or any(not e for e in entries):
        fail("the icons are named %r" % entries)


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode == "empty-hint":
        empty_hint(sys.argv[2])
    elif mode == "about":
        about()
    elif mode == "icons":
        icons()
    else:
        fail("unknown mode %r" % mode)


main()
