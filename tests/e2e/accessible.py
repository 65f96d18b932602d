#!/usr/bin/python3
"""What a screen reader learns of ペルモラ's windows over AT-SPI.

  accessible.py focused TITLE [DESCRIPTION]
                                the object that has the focus in the window
                                titled TITLE: role, name and description;
                                with DESCRIPTION, once the focus is on an
                                object with that description
  accessible.py box TITLE       the window titled TITLE: role, description and
                                the texts it shows

Each prints one field a line and waits up to a minute for what it looks for;
it exits with status 1 when that never appears.
"""
import sys
import time

import pyatspi


def walk(node, depth=0):
    yield node
    if depth < 20:
        for child in node:
            if child is not None:
                yield from walk(child, depth + 1)


def window(title):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != 'pelmora':
            continue
        for top in app:
            if top is not None and top.name == title and top.getState().contains(pyatspi.STATE_SHOWING):
                return top
    return None


def focused(title, description=None):
    top = window(title)
    if top is None:
        return None
    for node in walk(top):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node is not top:
            if description is not None and node.description != description:
                return None
            return [node.getRoleName(), node.name, node.description]
    return None


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return node.name


def box(title):
    top = window(title)
    if top is None:
        return None
    texts = [text_of(node) for node in walk(top)
             if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and text_of(node)]
    icons = [node.name for node in walk(top) if node.getRole() in (pyatspi.ROLE_ICON, pyatspi.ROLE_IMAGE)]
    return [top.getRoleName(), top.description, *icons, *texts]


def windows():
    """What the desktop shows of each application's windows, to tell why a
    search found nothing."""
    lines = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        lines.append(f'application {app.name!r}')
        for top in app:
            if top is not None:
                states = [pyatspi.stateToString(state) for state in top.getState().getStates()]
                lines.append(f'  {top.getRoleName()} {top.name!r}: {" ".join(states)}')
    return lines


def main():
    look, args = {'focused': focused, 'box': box}[sys.argv[1]], sys.argv[2:]
    deadline = time.monotonic() + 60
    error = None
    while time.monotonic() < deadline:
        try:
            found = look(*args)
            error = None
        except Exception as e:  # a window going away under the walk
            found, error = None, e
        if found:
            print('\n'.join(found))
            return 0
        time.sleep(0.2)
    print(f'nothing found for {sys.argv[1]} {args!r}' + (f' (last error: {error!r})' if error else ''), file=sys.stderr)
    try:
        print('\n'.join(windows()) or 'no application on the desktop', file=sys.stderr)
    except Exception as e:
        print(f'the desktop cannot be read: {e!r}', file=sys.stderr)
    return 1


if __name__ == '__main__':
    sys.exit(main())
