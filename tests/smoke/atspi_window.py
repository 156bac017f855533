#!/usr/bin/python3
"""quorbit's windows as the accessibility bus shows them, for a script that has no pointer
or keyboard to drive them with (a compositor without input devices):

  atspi_window.py showing ROLE TITLE          exits 0 when quorbit shows a top-level window
                                              of that role and title, 1 when it does not
  atspi_window.py press ROLE TITLE BUTTON     presses the push button BUTTON of that window
                                              through its own action

Needs the session bus with the accessibility bus in DBUS_SESSION_BUS_ADDRESS.
"""

import sys

import pyatspi


def fail(why):
    print("atspi_window: " + why, file=sys.stderr)
    sys.exit(1)


def top_level(role, title):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "quorbit":
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if (window is not None and window.getRoleName() == role and window.name == title
                    and window.getState().contains(pyatspi.STATE_SHOWING)):
                return window
    return None


def find(node, role, name, depth=0):
    if node.getRoleName() == role and node.name == name:
        return node
    if depth > 12:
        return None
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = find(child, role, name, depth + 1) if child is not None else None
        if found is not None:
            return found
    return None


def main():
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "showing":
        sys.exit(0 if top_level(args[1], args[2]) is not None else 1)
    if len(args) == 4 and args[0] == "press":
        window = top_level(args[1], args[2])
        if window is None:
            fail("no %s %r is showing" % (args[1], args[2]))
        button = find(window, "push button", args[3])
        if button is None:
            fail("%r has no button %r" % (args[2], args[3]))
        actions = button.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if "Press" not in names:
            fail("the button %r offers only %s" % (args[3], names))
        actions.doAction(names.index("Press"))
        return
    fail("usage: atspi_window.py showing ROLE TITLE | press ROLE TITLE BUTTON")


if __name__ == "__main__":
    main()
