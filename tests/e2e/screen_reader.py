"""The window as a screen reader sees it, through AT-SPI: names, roles,
labelled-by relations, no stray relations, a mark's description, and the
route code announced when a conversion shows it, described by the place line,
and the map, named "Map" and described by the place line."""
import sys

import pyatspi
from gi.repository import GLib

problems = []


def expect(holds, what):
    if not holds:
        problems.append(what)


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and app.name.lower() == name:
                return app
        GLib.usleep(100000)
    sys.exit("no application named %s on the accessibility bus" % name)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


app = find_application("vemlor")
frame = app[0]
controls = {node.name: node for node in walk(frame) if node is not frame}
roles = {name: node.getRoleName() for name, node in controls.items()}

fields = ["Degrees Minutes Seconds, North, degrees", "Degrees Minutes Seconds, North, minutes",
          "Degrees Minutes Seconds, North, seconds", "Degrees Minutes Seconds, West, degrees",
          "Degrees Minutes Seconds, West, minutes", "Degrees Minutes Seconds, West, seconds",
          "Degrees Minutes.decimalminutes, North, degrees", "Degrees Minutes.decimalminutes, North, minutes",
          "Degrees Minutes.decimalminutes, West, degrees", "Degrees Minutes.decimalminutes, West, minutes",
          "Degrees.decimaldegrees, latitude", "Degrees.decimaldegrees, longitude, west negative"]
for name in fields:
    expect(roles.get(name) == "text", "field %r: role %r" % (name, roles.get(name)))
for name in ["Convert from DMS", "Convert from DMm", "Convert from Ddd", "Clear all entries"]:
    expect(roles.get(name) == "push button", "button %r: role %r" % (name, roles.get(name)))
expect(not any("DMS" in n or "DMm" in n or "Ddd" in n for n in controls if roles[n] == "text"),
       "a field's name uses an abbreviation")

# Who labels whom, and nothing else.
labelled_by = {}
for name, node in controls.items():
    for relation in node.getRelationSet():
        kind = relation.getRelationType()
        targets = [relation.getTarget(i).name for i in range(relation.getNTargets())]
        if kind == pyatspi.RELATION_LABELLED_BY:
            labelled_by[name] = targets
        elif kind in (pyatspi.RELATION_CONTROLLER_FOR, pyatspi.RELATION_CONTROLLED_BY):
            problems.append("%r has a stray relation to %r" % (name, targets))
for field, labels in [("Degrees Minutes Seconds, North, degrees", ["Degrees Minutes Seconds"]),
                      ("Degrees Minutes Seconds, North, seconds", ["North"]),
                      ("Degrees Minutes Seconds, West, seconds", ["West"]),
                      ("Degrees Minutes.decimalminutes, North, degrees", ["Degrees Minutes.decimalminutes"]),
                      ("Degrees.decimaldegrees, latitude", ["Degrees.decimaldegrees"]),
                      ("For Tarv Route", ["For Tarv Route"])]:
    expect(labelled_by.get(field) == labels, "%r labelled by %r, not %r" % (field, labelled_by.get(field), labels))

# A mark is described; the route code is announced when it appears.
latitude = controls["Degrees.decimaldegrees, latitude"]
longitude = controls["Degrees.decimaldegrees, longitude, west negative"]
latitude.queryEditableText().setTextContents("45,5")
GLib.usleep(300000)
expect(latitude.description == "Read as 45: a comma is not a decimal mark here. Type 45.5 instead, with a full stop.",
       "the mark's description: %r" % latitude.description)
route = controls["For Tarv Route"]
expect(route.getState().contains(pyatspi.STATE_READ_ONLY),
       "the route code field is not read-only to a screen reader")

heard = []


def listen(event):
    if event.source is not None and event.source.name == "For Tarv Route" and event.source.getRoleName() == "text":
        heard.append((event.type, str(event.any_data)))


pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing", "object:text-changed:insert")
latitude.queryEditableText().setTextContents("45.504167")
longitude.queryEditableText().setTextContents("-122.258333")


def press():
    button = controls["Convert from Ddd"]
    action = button.queryAction()
    action.doAction(0)
    return False


GLib.timeout_add(300, press)
GLib.timeout_add(2500, lambda: pyatspi.Registry.stop())
pyatspi.Registry.start()
expect(any(kind.startswith("object:state-changed:showing") for kind, _ in heard),
       "the route code's appearance was not announced: %r" % heard)
expect(any(kind.startswith("object:text-changed:insert") and "N45 30 W122 15" in data for kind, data in heard),
       "the route code's text was not announced: %r" % heard)
# Where the position lies is heard with the route code.
expect(route.description == "Oregon, United States", "the route code's description: %r" % route.description)
# The map shows, named, and described by the place line.
maps = [node for node in walk(frame) if node.name == "Map"]
expect(len(maps) == 1, "the map on the accessibility tree: %d nodes named Map" % len(maps))
if maps:
    expect(maps[0].description == "Oregon, United States", "the map's description: %r" % maps[0].description)
    expect(maps[0].getState().contains(pyatspi.STATE_SHOWING), "the map does not show after a conversion")

# An edit withdraws the answer: the rows not typed in are described as earlier results.
latitude.queryEditableText().setTextContents("46")
GLib.usleep(300000)
dms_degrees = controls["Degrees Minutes Seconds, North, degrees"]
expect(dms_degrees.description.startswith("Earlier result"), "after an edit, the DMS row says %r" % dms_degrees.description)
expect(not route.getState().contains(pyatspi.STATE_SHOWING), "the route code still shows after an edit")
expect(not any(node.name == "Map" and node.getState().contains(pyatspi.STATE_SHOWING) for node in walk(frame)),
       "the map still shows after an edit")

for problem in problems:
    print("FAILED:", problem)
if problems:
    sys.exit(1)
print("screen reader: names, roles, relations, marks, the route code announcement and the map all as seen")
