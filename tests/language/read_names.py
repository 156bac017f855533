"""Prints the names of the push buttons of quorbit's main window, one a line, as a screen
reader reads them through AT-SPI; waits for the window with a deadline."""
import sys
import time

import pyatspi

DEADLINE_SECONDS = 20


def main():
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is None or app.name != "quorbit":
                    continue
                names = []
                stack = [app]
                while stack:
                    node = stack.pop()
                    if node.getRoleName() == "push button" and node.name:
                        names.append(node.name)
                    if len(stack) < 2000:
                        stack.extend(c for c in (node.getChildAtIndex(j)
                                                 for j in range(node.childCount)) if c)
                if names:
                    print("\n".join(sorted(names)))
                    return 0
        except Exception:  # the tree may change under the reader while the window comes up
            pass
        time.sleep(0.1)  # polling AT-SPI for the window, within the deadline
    print("read_names: no quorbit window read within %d s" % DEADLINE_SECONDS, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
