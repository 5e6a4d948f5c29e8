"""Reads the accessible tree of a running qorn through the AT-SPI bridge.

usage: accessibility_probe.py WINDOW-TITLE CAPTION EXPECTED-DESCRIPTION [--about]

Finds the group window by its title, checks that its grid is a list whose
items are named by their captions, that the item CAPTION is a list item
described by its command line, that every menu of the bar (Help too) and
its items are in the tree, named without their shortcut text, and starts
the item through its press action, and with --about the About box through
Help > About; the group window must be a frame and the box a dialog.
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


def check_menu_bar(nodes):
    bars = [n for n in nodes if n.getRole() == pyatspi.ROLE_MENU_BAR]
    if len(bars) != 1:
        fail("the window holds %d menu bars, not one" % len(bars))
    bar = bars[0]
    menus = [bar.getChildAtIndex(i) for i in range(bar.childCount)]
    names = [m.name for m in menus if m.getRole() == pyatspi.ROLE_MENU_ITEM]
    print("menu bar:", names)
    if names != ["File", "Edit", "Options", "Help"]:
        fail("the menu bar reads %r" % names)
    help_menu = [m for m in menus if m.name == "Help"][0]
    if not help_menu.getState().contains(pyatspi.STATE_SHOWING):
        fail("Help is in the tree but not shown")
    help_items = [n for n in walk(help_menu) if n.getRole() == pyatspi.ROLE_MENU_ITEM][1:]
    names = [m.name for m in help_items]
    print("Help:", names)
    if names != ["Contents", "Search for Help on...", "How to Use Help", "About"]:
        fail("the Help menu reads %r" % names)
    contents = help_items[0].queryAction()
    keys = contents.getKeyBinding(0) if contents.nActions else ""
    print("Contents' key binding:", repr(keys))
    if "F1" not in keys:
        fail("Contents does not report F1 as its shortcut: %r" % keys)
    return help_items[names.index("About")]


def main():
    title, caption, description = sys.argv[1:4]
    press_about = sys.argv[4:] == ["--about"]
    window = find_window(title)
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail("the group window is a %s, not a frame" % window.getRoleName())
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

    about = check_menu_bar(nodes)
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

    action = about.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        fail("Help > About has no press action: %r" % names)
    if not press_about:
        return
    action.doAction(names.index("press"))
    box = find_window("About")
    if box.getRole() != pyatspi.ROLE_DIALOG:
        fail("the About box is a %s, not a dialog" % box.getRoleName())
    print("About came up")


main()
