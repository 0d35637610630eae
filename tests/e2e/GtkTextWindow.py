#!/usr/bin/python3
# Plays an application the user writes in that is built with GTK: a text view, whose keys GTK
# turns into text itself. It keeps what the view holds in a file, whole after every change, and
# prints its window id once the window is on screen. GTK 3 unless told 4.
#
#   GtkTextWindow.py TEXT_PATH [4]

import os
import sys

import gi

version = sys.argv[2] if len(sys.argv) > 2 else "3"
gi.require_version("Gtk", version + ".0")
gi.require_version("GdkX11", version + ".0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401

path = sys.argv[1]


def keep(buffer):
    text = buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)
    partial = path + ".partial"
    with open(partial, "w", encoding="utf-8") as file:
        file.write(text)
    os.replace(partial, path)


def announce(window):
    # GdkX11 makes the surface an X11 one, which knows its window.
    surface = window.get_surface() if version == "4" else window.get_window()
    print(surface.get_xid(), flush=True)
    return False


view = Gtk.TextView()
view.get_buffer().connect("changed", keep)
keep(view.get_buffer())
window = Gtk.Window(title="Notes")
window.set_default_size(320, 200)
if version == "4":
    window.set_child(view)
    window.connect("close-request", lambda *_: loop.quit())
    window.present()
    loop = GLib.MainLoop()
    GLib.idle_add(announce, window)
    loop.run()
else:
    window.add(view)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    GLib.idle_add(announce, window)
    Gtk.main()
