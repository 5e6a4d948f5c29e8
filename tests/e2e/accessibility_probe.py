"""Reads the accessible tree of a running qorn through the AT-SPI bridge.

usage: accessibility_probe.py WINDOW-TITLE CAPTION EXPECTED-DESCRIPTION

Finds the group window by its title, checks that its grid is a list whose
items are named by their captions, that the item CAPTION is a list item
described by its command line, that the menu items are named without their
shortcut text, and starts the item through its press action. Prints what
it found; exits 1 on the first thing that is wrong.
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
    # The bridge registers the program a moment after its window shows.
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


def main():
    title, caption, description = sys.argv[1:4]
    window = find_window(title)
    nodes = list(walk(window))

    lists = [n for n in nodes if n.getRole() == pyatspi.ROLE_LIST]
    if len(lists) != 1:
        fail("the window holds %d lists, not the grid alone" % len(lists))
    items = [lists[0].getChildAtIndex(i) for i in range(lists[0].childCount)]
    print("items:", [(i.name, i.getRoleName()) for i in items])
    matching = [i for i in items if i.name == caption]
    if len(matching) != 1:
        fail("no single item named %r in the grid" % caption)
    item = matching[0]
    if item.getRole() != pyatspi.ROLE_LIST_ITEM:
        fail("the item's role is %s" % item.getRoleName())
    if item.description != description:
        fail("the item's description is %r" % item.description)

    menu_items = [n for n in nodes if n.getRole() == pyatspi.ROLE_MENU_ITEM]
    names = [m.name for m in menu_items]
    print("menu items:", names)
    if "Open" not in names or any("\t" in n for n in names):
        fail("menu items carry their shortcut text: %r" % names)
    open_item = menu_items[names.index("Open")]
    keys = open_item.queryAction().getKeyBinding(0) if open_item.queryAction().nActions else ""
    print("Open's key binding:", repr(keys))
    if "Enter" not in keys:
        fail("Open does not report Enter as its shortcut: %r" % keys)

    action = item.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    print("item actions:", names)
    if "press" not in names:
        fail("the item has no press action")
    action.doAction(names.index("press"))
    print("pressed")


main()
