#!/usr/bin/env python3
"""Writes assets/scenes/FirstPerson.json, the first-person hookshot level.

A floor inside four walls, four stone towers of different heights, floating platforms to hookshot between
and a few crates that fall and tumble; the player (a capsule whose origin is its centre and which reaches
0.9 above and below it, so that the hookshot's arrival distance of 1 can be reached against a wall, on a
floor and under a platform), its camera, the rope and the hit marker; a crosshair and a line of help. The end-to-end test's script (tests/app/FirstPersonScript.txt)
hooks the centre tower's face from the start and jumps off onto its top: move that tower, and the
script's timing moves with it.
Run from the repository root: python3 tools/scenes/first_person.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

def solid(name, pos, scale, material, tscale=(1,1), prim="Box", collider=True, extra=None, color=None, body=None, rot=None):
    """A stock solid scaled to size, textured (the texture repeated `tscale` times), with a box collider
    of its size unless `collider` is off, and a dynamic body of mass `body` when given."""
    comps=[{"type":"MeshFilter","primitive":prim},
           {"type":"MeshRenderer","material":material,"textureScale":list(tscale)}]
    if color: comps[1]["color"]=color
    if collider: comps.append({"type":"BoxCollider3D","size":[1,1,1]})
    if body: comps.append({"type":"Body3D","mass":body})
    e={"name":name,"position":list(pos),"scale":list(scale),"components":comps}
    if rot: e["rotation"]=list(rot)
    if extra: e.update(extra)
    return e

ents = []
ents.append({"name":"Sun","rotation":[50,30,0],"components":[{"type":"Light","color":[1,0.96,0.9,1],"intensity":0.85}]})
ents.append(solid("Floor",(0,-0.5,0),(200,1,200),"art/firstperson/floor",(40,40)))
for n,p,s,t in [("WallNorth",(0,10,100),(200,20,2),(40,4)),("WallSouth",(0,10,-100),(200,20,2),(40,4)),
                ("WallEast",(100,10,0),(2,20,200),(40,4)),("WallWest",(-100,10,0),(2,20,200),(40,4))]:
    ents.append(solid(n,p,s,"art/firstperson/wall",t))
    # A jump off the hookshot rises about 13 above the point it hooked, so a wall hooked near its top is
    # jumped over, and outside there is nothing to land on. Unseen, unhookable (layer 2 is left out of
    # ray casts) walls carry each wall on far up and keep the character in.
    ents.append({"name":n+"Above","layer":2,"position":[p[0],p[1]+s[1]/2+500,p[2]],"scale":[s[0],1000,s[2]],
                 "components":[{"type":"BoxCollider3D","size":[1,1,1]}]})
towers=[("TowerCentre",(0,15,22),(36,30,36)),("TowerWest",(-50,20,40),(14,40,14)),
        ("TowerEast",(55,12.5,30),(18,25,18)),("TowerSouth",(40,17.5,-40),(12,35,12))]
for n,p,s in towers:
    ents.append(solid(n,p,s,"art/firstperson/tower",(s[0]/8,s[1]/8)))
plats=[("PlatformWest",(-30,32,20),(10,1,10)),("PlatformEast",(34,28,0),(8,1,8)),
       ("PlatformHigh",(-10,44,55),(8,1,8)),("PlatformSouth",(15,34,-30),(8,1,8)),("PlatformLow",(-30,18,-25),(10,1,10))]
for n,p,s in plats:
    ents.append(solid(n,p,s,"art/firstperson/plate",(1,1)))
crates=[("Crate1",(-7,1,-48),2),("Crate2",(-4.5,1,-46.5),2),("Crate3",(-5.7,3.2,-47.2),2),("Crate4",(7,1.5,-50),3),("Crate5",(9,1,-45),2)]
for n,p,sz in crates:
    ents.append(solid(n,p,(sz,sz,sz),"art/firstperson/crate",(1,1),body=5))
ents.append(solid("HitMarker",(0,-20,0),(1.6,1.6,1.6),"art/firstperson/marker",prim="Sphere",collider=False))
player={"name":"Player","position":[0,1,-70],"components":[
    {"type":"CharacterController","radius":0.5,"height":1.8,"center":[0,0,0],"stepOffset":0.4,"slopeLimit":45,"skinWidth":0.02},
    {"type":"PlayerCharacterController","mouseSensitivity":1,"debugHitPointTransform":"HitMarker","hookshotTransform":"Player/Hookshot"}],
  "children":[
    {"name":"Camera","tag":"MainCamera","position":[0,0.7,0],"components":[
        {"type":"Camera","orthographic":False,"fieldOfView":60,"nearClipPlane":0.1,"farClipPlane":500,"backgroundColor":[0.55,0.7,0.9,1]},
        {"type":"CameraFov"}]},
    {"name":"Hookshot","active":False,"position":[0.45,0.25,0],"children":[
        solid("Rope",(0,0,0.5),(0.12,0.12,1),"art/firstperson/rope",collider=False)]}]}
ents.append(player)
ents.append({"name":"UI","components":[{"type":"Canvas","referenceResolution":[1280,720],"matchWidthOrHeight":0.5}],"children":[
    {"name":"Crosshair","components":[{"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"pivot":[0.5,0.5],"anchoredPosition":[0,0],"sizeDelta":[40,40]},
        {"type":"UiImage","sprite":"art/firstperson/crosshair","color":[1,1,1,1]}]},
    {"name":"Help","components":[{"type":"RectTransform","anchorMin":[0.5,0],"anchorMax":[0.5,0],"pivot":[0.5,0],"anchoredPosition":[0,14],"sizeDelta":[900,30]},
        {"type":"Text","text":"W A S D walk   mouse looks   Space jumps   E fires the hookshot   Esc frees the mouse","fontSize":17,"alignment":4,"color":[1,1,1,0.9]}]},
    {"name":"Needs3D","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},{"type":"OpenGLNotice","notice":"Text"}],"children":[
        {"name":"Text","active":False,"components":[{"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"pivot":[0.5,0.5],"anchoredPosition":[0,90],"sizeDelta":[1000,40]},
            {"type":"Text","text":"This 3D scene needs OpenGL 3.3 or OpenGL ES 3.0; this device draws 2D only","fontSize":24,"bold":True,"alignment":4,"color":[1,0.9,0.3,1]}]}]}]})
scene={"settings":{"sky":"art/firstperson/sky","ambientLight":[0.4,0.42,0.5,1],"gravity3D":[0,-20,0]},"entities":ents}
# One entity per line keeps diffs readable.
out='{\n  "settings": '+json.dumps(scene["settings"])+',\n  "entities": [\n'+',\n'.join('    '+json.dumps(e) for e in ents)+'\n  ]\n}\n'
(ROOT / 'assets' / 'scenes' / 'FirstPerson.json').write_text(out)
