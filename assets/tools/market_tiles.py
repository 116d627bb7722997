# Writes the market's tile sprites from the game's own art: plain tiles for the
# machines and the oven, and the thirteen upgraded tiles (gold tile, the
# item's picture, a red star badge).
import os
import re
S = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sprites")
INK = "#4A2C1D"

def inner(name):
    text = open(os.path.join(S, name + ".svg")).read()
    m = re.search(r'<svg[^>]*width="([\d.]+)" height="([\d.]+)"[^>]*>(.*)</svg>', text, re.S)
    w, h, body = float(m.group(1)), float(m.group(2)), m.group(3)
    body = re.sub(r'<!--.*?-->', '', body, flags=re.S)
    body = "\n".join("    " + l.strip() for l in body.strip().splitlines() if l.strip())
    return w, h, body

def placed(name, box, cx, cy):
    w, h, body = inner(name)
    s = box / max(w, h)
    tx, ty = cx - w * s / 2, cy - h * s / 2
    return f'  <g transform="translate({tx:.2f} {ty:.2f}) scale({s:.4f})">\n{body}\n  </g>'

def tile(face, lip, light):
    return (f'  <rect x="6" y="6" width="148" height="148" rx="30" fill="{lip}"/>\n'
            f'  <rect x="6" y="6" width="148" height="138" rx="30" fill="{face}"/>\n'
            f'  <rect x="22" y="14" width="116" height="14" rx="7" fill="{light}" opacity="0.8"/>')

def outline():
    return f'  <rect x="6" y="6" width="148" height="148" rx="30" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'

def star(cx, cy, r):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return " ".join(pts)

def badge():
    # A red disc with a white star at the top right, and gold rays at the corners.
    return (f'  <circle cx="128" cy="32" r="28" fill="#B8311F"/>\n'
            f'  <circle cx="128" cy="30" r="26" fill="#E8452C" stroke="{INK}" stroke-width="4"/>\n'
            f'  <polygon points="{star(128, 31, 17)}" fill="#FFFBF2" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')

def write(name, comment, parts):
    body = "\n".join(parts)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">\n'
           f'  <!-- {comment} -->\n{body}\n</svg>\n')
    open(os.path.join(S, name + ".svg"), "w").write(svg)

plain = {"Drink": "machine_cola", "Soup": "machine_soup", "Leg": "machine_leg", "Oven": "oven_closed"}
for item, src in plain.items():
    write("market_" + item, f"market tile: {src.replace('_', ' ')}",
          [tile("#FFF4DE", "#F3DDB3", "#FFFBF2"), placed(src, 124, 80, 78), outline()])

sources = {"Cheese": "ing_Cheese", "Beef": "ing_Beef", "Chicken": "ing_Chicken", "Fish": "ing_Fish",
           "Mashroom": "ing_Mashroom", "Olive": "ing_Olive", "Paproni": "ing_Paproni", "Pinapple": "ing_Pinapple",
           "Salad": "ing_Salad", "Drink": "machine_cola", "Soup": "machine_soup", "Leg": "machine_leg",
           "Oven": "oven_closed"}
for item, src in sources.items():
    box = 112 if src.startswith("ing_") else 118
    write("upgraded_" + item, f"upgraded market tile: {src.replace('_', ' ')} on gold, with a star badge",
          [tile("#FFC93C", "#EFA421", "#FFE48A"), placed(src, box, 78, 84), outline(), badge()])

open(os.path.join(S, "price_tag.svg"), "w").write(
    '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="64" viewBox="0 0 200 64">\n'
    '  <!-- price tag: a green pill for a coin and a price -->\n'
    '  <rect x="4" y="4" width="192" height="56" rx="28" fill="#2F7D32"/>\n'
    '  <rect x="4" y="4" width="192" height="50" rx="25" fill="#4FAF4A"/>\n'
    '  <rect x="24" y="10" width="152" height="10" rx="5" fill="#86D16B" opacity="0.8"/>\n'
    f'  <rect x="4" y="4" width="192" height="56" rx="28" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    '</svg>\n')
