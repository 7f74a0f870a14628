#!/usr/bin/env python3
"""Writes assets/scenes/Loading.json, the loading screen that the scene loader shows between two scenes.

A dark screen with a title naming the scene being loaded and a bar: LoaderCallback tells the loader to go on after the first frame,
LoadingProgressBar fills the bar's "Fill" image with the load's progress. The sandbox picker opens its
scenes through it.
Run from the repository root: python3 tools/scenes/loading_scene.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def stretch(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-inset, -inset])


ents = [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": 5, "backgroundColor": [0.05, 0.06, 0.1, 1]}]},
    {"name": "Loader", "components": [{"type": "LoaderCallback"}]},
    {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
     "children": [
         {"name": "Title", "components": [
             rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 40], [1100, 60]),
             {"type": "Text", "text": "Loading", "fontSize": 44, "bold": True, "alignment": 4,
              "color": [1, 0.86, 0.36, 1]}, {"type": "LoadingTitle"}]},
         {"name": "Bar", "components": [
             rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -40], [560, 44]),
             {"type": "UiImage", "sprite": "ui/rounded", "sliceBorder": 24, "sliceScale": 0.5,
              "color": [0.12, 0.14, 0.22, 1]}],
          "children": [
              {"name": "Fill", "components": [
                  stretch(10),
                  {"type": "UiImage", "sprite": "ui/rounded", "sliceBorder": 24, "sliceScale": 0.4,
                   "color": [0.3, 0.75, 0.95, 1], "fillAmount": 0},
                  {"type": "LoadingProgressBar"}]}]}]},
]
scene = {"entities": ents}
out = '{\n  "entities": [\n' + ',\n'.join('    ' + json.dumps(e) for e in ents) + '\n  ]\n}\n'
(ROOT / 'assets' / 'scenes' / 'Loading.json').write_text(out)
