#!/usr/bin/env python3
"""Draws the icon of the storage settings' "verbose" button (run in this
folder): a white page with text lines, for recording into the output window,
16 x 16 and 32 x 32 pixels, 32-bit with alpha, by the writer of the result
browser's icons."""
import ast
import pathlib


def page(x, y):
    """Colour of the point (x, y) in the unit square, or None."""
    if not (0.18 <= x <= 0.82 and 0.08 <= y <= 0.92):
        return None
    if x < 0.24 or x > 0.76 or y < 0.14 or y > 0.86:
        return (60, 70, 90)  # frame
    for top in (0.24, 0.40, 0.56, 0.72):
        if top <= y <= top + 0.07 and 0.30 <= x <= (0.70 if top != 0.72 else 0.55):
            return (40, 90, 170)
    return (250, 250, 245)


def gervanti_icon_writer():
    """write_icon of Gervanti's icon script, without running its own icons."""
    script = pathlib.Path(__file__).resolve().parents[2] / 'gervanti' / 'icons' / 'make_icons.py'
    tree = ast.parse(script.read_text())
    tree.body = [node for node in tree.body if isinstance(node, (ast.Import, ast.FunctionDef))]
    namespace = {}
    exec(compile(tree, str(script), 'exec'), namespace)
    return namespace['write_icon']


gervanti_icon_writer()('StorageVerbose.ico', page)
