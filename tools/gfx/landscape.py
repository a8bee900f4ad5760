"""The four level backgrounds: one Burmese river landscape at dawn, day, dusk and night.

The golden pagoda stands on the left, where nothing covers it; the sky and the
far hills behind the syllable box (470..740 x 90..360) stay plain, and the
river and the bank show below the answer boxes (y 404..500).
"""

import math

from svgkit import (blur, circle, ellipse, group, lingrad, mix, new_rng, path, poly, radgrad,
                    rect, ridge, svg)

W, H = 800, 600
HORIZON = 392

# Colours per time of day. sky: top, middle, horizon; hills: far to near.
PALETTES = {
    "dawn": dict(
        sky=["#2b3170", "#8a5a9a", "#f6b48a"], sky_mid=0.55,
        sun=("#fff1c8", 17, 452, 366), glow="#ffcf9a", glow_r=150,
        hills=["#a982a8", "#7d6591", "#56496f"], plain="#4a4a5a", near="#272838",
        water=["#f0b08c", "#8a6d9a", "#4a4e7c"],
        gold=["#ffe0a8", "#e6a060", "#a0604a"], gold_edge="#5a3440",
        palm="#1d1a2a", clouds="#f4c0b0", cloud_alpha=0.55, mist=0.4, stars=0,
    ),
    "day": dict(
        sky=["#2f6fbf", "#5fa4e0", "#cfe8f4"], sky_mid=0.6,
        sun=("#fffbe8", 22, 372, 110), glow="#fff6d0", glow_r=110,
        hills=["#9cc0c8", "#6d9c84", "#4f7e4e"], plain="#6f9a48", near="#38602c",
        water=["#bfe0f0", "#5e9ccf", "#2f6aa6"],
        gold=["#fff2a0", "#f0c030", "#b07818"], gold_edge="#6a4410",
        palm="#2a4a22", clouds="#ffffff", cloud_alpha=0.85, mist=0.0, stars=0,
    ),
    "dusk": dict(
        sky=["#2a1a4a", "#b0406a", "#ffa040"], sky_mid=0.55,
        sun=("#ffe080", 30, 420, 362), glow="#ff9040", glow_r=190,
        hills=["#b05a6a", "#7a3a5a", "#4a2444"], plain="#3a2038", near="#1e1024",
        water=["#ffb060", "#b04a60", "#3a2048"],
        gold=["#ffd080", "#e08040", "#8a3a30"], gold_edge="#3a1424",
        palm="#180a1a", clouds="#ff9a70", cloud_alpha=0.6, mist=0.12, stars=0,
    ),
    "night": dict(
        sky=["#060a22", "#112048", "#23406a"], sky_mid=0.6,
        sun=("#f4f0dc", 20, 392, 112), glow="#b8c8ff", glow_r=90,
        hills=["#253a5c", "#1a2a48", "#111c34"], plain="#0e1830", near="#080e1e",
        water=["#2a4670", "#15264a", "#0a1430"],
        gold=["#fff0b0", "#f0b040", "#a86a20"], gold_edge="#3a2a18",
        palm="#05070f", clouds="#3a4a70", cloud_alpha=0.35, mist=0.0, stars=140,
    ),
}


def pagoda(cx, base, h, fill, edge, shine=None):
    """A bell-shaped stupa with terraces, bands, banana bud and umbrella."""
    items = []
    y = base
    for w, th in ((0.62, 0.045), (0.52, 0.04), (0.42, 0.04)):
        items.append(rect(cx - w * h / 2, y - th * h, w * h, th * h, fill=fill, stroke=edge, stroke_width=0.6))
        y -= th * h
    yb = y
    neck = yb - 0.3 * h
    d = (f"M{cx - 0.19 * h:.1f},{yb:.1f} C{cx - 0.2 * h:.1f},{yb - 0.13 * h:.1f} "
         f"{cx - 0.07 * h:.1f},{yb - 0.16 * h:.1f} {cx - 0.065 * h:.1f},{neck:.1f} "
         f"L{cx + 0.065 * h:.1f},{neck:.1f} C{cx + 0.07 * h:.1f},{yb - 0.16 * h:.1f} "
         f"{cx + 0.2 * h:.1f},{yb - 0.13 * h:.1f} {cx + 0.19 * h:.1f},{yb:.1f} Z")
    items.append(path(d, fill=fill, stroke=edge, stroke_width=0.6))
    y = neck
    for i in range(4):
        w = (0.075 - 0.008 * i) * h
        items.append(ellipse(cx, y - 0.012 * h, w, 0.014 * h, fill=fill, stroke=edge, stroke_width=0.5))
        y -= 0.022 * h
    bud_top = y - 0.3 * h
    d = (f"M{cx - 0.05 * h:.1f},{y:.1f} C{cx - 0.05 * h:.1f},{y - 0.12 * h:.1f} "
         f"{cx - 0.012 * h:.1f},{y - 0.2 * h:.1f} {cx:.1f},{bud_top:.1f} "
         f"C{cx + 0.012 * h:.1f},{y - 0.2 * h:.1f} {cx + 0.05 * h:.1f},{y - 0.12 * h:.1f} "
         f"{cx + 0.05 * h:.1f},{y:.1f} Z")
    items.append(path(d, fill=fill, stroke=edge, stroke_width=0.5))
    hti = bud_top + 0.04 * h
    items.append(poly([(cx - 0.035 * h, hti), (cx + 0.035 * h, hti), (cx + 0.012 * h, hti - 0.05 * h),
                       (cx - 0.012 * h, hti - 0.05 * h)], fill=fill, stroke=edge, stroke_width=0.4))
    items.append(rect(cx - 0.004 * h, hti - 0.13 * h, 0.008 * h, 0.09 * h, fill=fill))
    items.append(circle(cx, hti - 0.135 * h, 0.012 * h, fill=shine or fill))
    return items


def small_stupa(cx, base, h, fill):
    """A distant brick temple: square base, bell, thin spire, one flat colour."""
    d = (f"M{cx - 0.32 * h:.1f},{base:.1f} L{cx - 0.32 * h:.1f},{base - 0.25 * h:.1f} "
         f"L{cx - 0.2 * h:.1f},{base - 0.25 * h:.1f} C{cx - 0.2 * h:.1f},{base - 0.45 * h:.1f} "
         f"{cx - 0.06 * h:.1f},{base - 0.5 * h:.1f} {cx - 0.04 * h:.1f},{base - 0.62 * h:.1f} "
         f"L{cx:.1f},{base - h:.1f} L{cx + 0.04 * h:.1f},{base - 0.62 * h:.1f} "
         f"C{cx + 0.06 * h:.1f},{base - 0.5 * h:.1f} {cx + 0.2 * h:.1f},{base - 0.45 * h:.1f} "
         f"{cx + 0.2 * h:.1f},{base - 0.25 * h:.1f} L{cx + 0.32 * h:.1f},{base - 0.25 * h:.1f} "
         f"L{cx + 0.32 * h:.1f},{base:.1f} Z")
    return path(d, fill=fill)


def palm(rng, x, base, height, colour, lean=0.0, crown=40):
    """A toddy palm: a slim trunk and a round crown of fan leaves."""
    items = []
    top_x, top_y = x + lean * height, base - height
    mid_x = x + lean * height * 0.35
    d = (f"M{x - 4:.1f},{base:.1f} Q{mid_x - 3:.1f},{base - height * 0.5:.1f} {top_x - 2:.1f},{top_y:.1f} "
         f"L{top_x + 2:.1f},{top_y:.1f} Q{mid_x + 3:.1f},{base - height * 0.5:.1f} {x + 4:.1f},{base:.1f} Z")
    items.append(path(d, fill=colour))
    for i in range(17):
        ang = math.radians(-200 + i * 220 / 16 + rng.uniform(-6, 6))
        reach = crown * rng.uniform(0.55, 0.8)
        ex, ey = top_x + math.cos(ang) * reach, top_y + math.sin(ang) * reach
        items.append(f'<line x1="{top_x:.1f}" y1="{top_y:.1f}" x2="{ex:.1f}" y2="{ey:.1f}" '
                     f'stroke="{colour}" stroke-width="1.6"/>')
        fan_r = crown * rng.uniform(0.38, 0.5)
        spread = math.radians(rng.uniform(28, 40))
        pts_ = [(ex, ey)]
        for k in range(9):
            a = ang - spread + 2 * spread * k / 8
            rr = fan_r * (1.0 if k % 2 == 0 else 0.78)
            pts_.append((ex + math.cos(a) * rr, ey + math.sin(a) * rr))
        items.append(poly(pts_, fill=colour))
    for i in range(5):  # dry leaves hanging under the crown
        a = math.radians(60 + i * 15 + rng.uniform(-5, 5))
        ex, ey = top_x + math.cos(a) * crown * 0.55, top_y + math.sin(a) * crown * 0.75
        items.append(poly([(top_x - 3, top_y + 2), (top_x + 3, top_y + 2), (ex + 4, ey), (ex - 4, ey)],
                          fill=colour))
    return items


def clouds(rng, p, kind):
    items = []
    if kind == "day":
        for cx, cy, s in ((110, 70, 1.0), (300, 160, 0.7), (620, 60, 0.9), (770, 200, 0.6)):
            puffs = [(cx + dx * s, cy + dy * s, r * s) for dx, dy, r in
                     ((-40, 8, 18), (-18, -4, 24), (8, -10, 28), (36, 0, 22), (58, 8, 15), (0, 10, 20))]
            items.append(group([circle(x, y, r, fill=p["clouds"]) for x, y, r in puffs] +
                               [rect(cx - 50 * s, cy + 5 * s, 115 * s, 16 * s, fill=p["clouds"], rx=8 * s)],
                               opacity=p["cloud_alpha"], filter="url(#soft)"))
    else:
        for i in range(7):
            y = rng.uniform(60, 300) if kind != "night" else rng.uniform(150, 300)
            x = rng.uniform(-50, 750)
            w = rng.uniform(120, 260)
            items.append(ellipse(x + w / 2, y, w / 2, rng.uniform(4, 9), fill=p["clouds"],
                                 opacity=p["cloud_alpha"] * rng.uniform(0.6, 1.0), filter="url(#soft)"))
    return items


def stars(rng, n):
    items = []
    for _ in range(n):
        x, y = rng.uniform(0, W), rng.uniform(0, HORIZON - 60) ** 1.0
        if 470 < x < 740 and 90 < y < 360 and rng.random() < 0.6:
            continue  # fewer stars behind the syllable box
        r = rng.choice((0.5, 0.6, 0.7, 0.9, 1.2))
        items.append(circle(x, y, r, fill="#ffffff", opacity=round(rng.uniform(0.4, 1.0), 2)))
    return items


def scene(kind):
    p = PALETTES[kind]
    rng = new_rng(7)  # the same land and trees in every level; only the light changes
    deco = new_rng({"dawn": 1, "day": 2, "dusk": 3, "night": 4}[kind])
    sky_top, sky_mid, sky_hor = p["sky"]
    defs = [
        lingrad("sky", [(0, sky_top, 1), (p["sky_mid"], sky_mid, 1), (1, sky_hor, 1)]),
        lingrad("water", [(0, p["water"][0], 1), (0.35, p["water"][1], 1), (1, p["water"][2], 1)]),
        radgrad("glow", [(0, p["glow"], 0.85), (0.35, p["glow"], 0.35), (1, p["glow"], 0)]),
        lingrad("gold", [(0, p["gold"][0], 1), (0.45, p["gold"][1], 1), (1, p["gold"][2], 1)], 0, 0, 1, 0),
        lingrad("mist", [(0, "#ffffff", 0), (0.5, "#ffffff", p["mist"]), (1, "#ffffff", 0)]),
        lingrad("shade", [(0, "#000000", 0), (1, "#000000", 0.35)]),
        blur("soft", 3), blur("glowblur", 6), blur("haze", 1.2),
    ]
    body = [rect(0, 0, W, HORIZON + 20, fill="url(#sky)")]
    if p["stars"]:
        body += stars(deco, p["stars"])
    sc, sr, sx, sy = p["sun"]
    body.append(circle(sx, sy, p["glow_r"], fill="url(#glow)"))
    if kind == "night":
        body.append(circle(sx, sy, sr, fill=sc))
        body.append(circle(sx + 6, sy - 4, sr * 0.22, fill="#d8d4c0", opacity=0.6))
        body.append(circle(sx - 7, sy + 6, sr * 0.16, fill="#d8d4c0", opacity=0.5))
    else:
        body.append(circle(sx, sy, sr, fill=sc, opacity=0.95))
    body += clouds(deco, p, kind)

    # Far hills, three layers, each closer one darker.
    bases = [(HORIZON - 22, 20), (HORIZON - 6, 14), (HORIZON + 6, 8)]
    for (base, amp), colour in zip(bases, p["hills"]):
        ridge_pts = ridge(rng, -10, W + 10, base, amp)
        body.append(poly(ridge_pts + [(W + 10, H), (-10, H)], fill=colour, filter="url(#haze)"))
    # Temples scattered on the plain, as at Bagan.
    for cx, h in ((430, 22), (455, 14), (520, 18), (585, 12), (660, 24), (700, 13), (760, 19), (380, 12)):
        body.append(small_stupa(cx, HORIZON + 6 + rng.uniform(-1, 2), h, p["hills"][2]))
    body.append(rect(0, HORIZON + 8, W, H, fill=p["plain"]))

    # The river comes from the horizon and widens towards the viewer.
    river = [(440, HORIZON + 8), (474, HORIZON + 8), (530, 428), (600, 466), (720, 515), (800, 536),
             (800, 600), (300, 600), (372, 540), (430, 482), (456, 440)]
    d = "M" + " L".join(f"{x},{y}" for x, y in river) + " Z"
    defs.append(f'<clipPath id="riverclip"><path d="{d}"/></clipPath>')
    body.append(path(d, fill="url(#water)"))
    shine = []
    if kind == "day":
        for i in range(16):
            x, y = rng.uniform(440, 780), rng.uniform(440, 595)
            shine.append(ellipse(x, y, rng.uniform(8, 22), 0.9, fill="#ffffff", opacity=0.45))
    else:  # the low sun or the moon paints a path on the water
        for i in range(16):
            y = HORIZON + 12 + i * 12.5
            half = 5 + i * 3
            shine.append(ellipse(sx + deco.uniform(-4, 4), y, half, 1.3, fill=p["glow"],
                                 opacity=round(0.65 - i * 0.03, 2)))
    body.append(group(shine, clip_path="url(#riverclip)"))

    if p["mist"]:
        body.append(rect(0, HORIZON - 24, W, 90, fill="url(#mist)"))
    if kind != "night":  # a few birds between the pagoda and the syllable box
        bird = p["palm"] if kind != "day" else "#2a3a4a"
        for bx_, by_, bs in ((330, 150, 1.0), (352, 162, 0.8), (318, 172, 0.7), (372, 140, 0.6), (400, 190, 0.55)):
            body.append(path(f"M{bx_ - 7 * bs:.1f},{by_ - 3 * bs:.1f} q{4 * bs:.1f},{-1 * bs:.1f} {7 * bs:.1f},{3 * bs:.1f} "
                             f"q{3 * bs:.1f},{-4 * bs:.1f} {7 * bs:.1f},{-3 * bs:.1f}",
                             stroke=bird, stroke_width=1.3, fill="none", stroke_linecap="round", opacity=0.85))

    # Hill of the golden pagoda on the left, with trees and a covered stairway.
    hill_top, hill_foot = mix(p["hills"][1], p["near"], 0.15), mix(p["hills"][2], p["near"], 0.6)
    defs.append(lingrad("hill", [(0, hill_top, 1), (1, hill_foot, 1)]))
    body.append(path("M-10,338 C40,318 90,314 130,314 L300,314 C350,318 400,360 452,410 "
                     "C430,450 360,520 250,600 L-10,600 Z", fill="url(#hill)"))
    tree_col = mix(hill_foot, p["near"], 0.55)
    for i in range(16):  # clumps of trees on the slopes
        x = rng.uniform(-5, 445)
        top = 326 if x < 320 else 326 + (x - 320) * 0.8
        y = rng.uniform(top + 10, top + 90)
        r = rng.uniform(5, 9)
        clump = [rect(x - 1, y, 2, r * 1.6, fill=tree_col)]
        clump += [circle(x + dx * r, y + dy * r, r * k, fill=tree_col)
                  for dx, dy, k in ((0, -0.2, 0.9), (-0.7, 0.3, 0.7), (0.7, 0.25, 0.75), (0.1, -0.9, 0.6))]
        body.append(group(clump, opacity=0.85))
    body.append(circle(200, 180, 130, fill="url(#glow)", opacity=0.45 if kind == "night" else 0.2))
    if kind == "night":
        body.append(group(pagoda(200, 314, 205, "#ffd070", "#ffd070"), filter="url(#glowblur)", opacity=0.6))
    # The platform the stupas stand on.
    body.append(poly([(52, 318), (348, 318), (356, 328), (44, 328)], fill=mix(p["gold"][2], p["near"], 0.25),
                     stroke=p["gold_edge"], stroke_width=0.6))
    body.append(rect(52, 314, 296, 5, fill=p["gold"][2], stroke=p["gold_edge"], stroke_width=0.5))
    body += pagoda(200, 314, 205, "url(#gold)", p["gold_edge"], shine="#ffffff")
    body += pagoda(112, 314, 80, "url(#gold)", p["gold_edge"])
    body += pagoda(290, 314, 92, "url(#gold)", p["gold_edge"])
    if kind == "night":
        for i in range(9):  # oil lamps along the terrace
            body.append(circle(72 + i * 33, 314, 1.6, fill="#ffe9a0"))
            body.append(circle(72 + i * 33, 314, 5, fill="#ffc060", opacity=0.35, filter="url(#soft)"))

    # Near bank, palms and a boat below the answer boxes.
    bank = ridge(rng, -10, 200, 520, 6) + [(260, 560), (180, 600), (-10, 600)]
    body.append(poly(bank, fill=p["near"]))
    bank_r = [(690, 600)] + [(x, 585 + 6 * math.sin(x / 20)) for x in range(700, 811, 10)] + [(810, 600)]
    body.append(poly(bank_r, fill=p["near"]))
    body += palm(rng, 28, 560, 300, p["palm"], lean=-0.04, crown=44)
    body += palm(rng, 76, 560, 230, p["palm"], lean=0.05, crown=36)
    body += palm(rng, 785, 600, 330, p["palm"], lean=0.02, crown=34)
    for i in range(30):  # reeds
        x = rng.uniform(0, 250)
        y = 560 + rng.uniform(-30, 40)
        body.append(path(f"M{x:.1f},{y + 14:.1f} q{rng.uniform(-3, 3):.1f},-8 {rng.uniform(-5, 5):.1f},-{rng.uniform(10, 22):.1f}",
                         stroke=p["palm"], stroke_width=1.2, fill="none"))
    bx, by = 470, 540  # a long-tail boat with a rower
    body.append(path(f"M{bx - 46},{by - 4} Q{bx},{by + 8} {bx + 46},{by - 6} L{bx + 40},{by} Q{bx},{by + 10} {bx - 40},{by} Z",
                     fill=p["palm"]))
    body.append(path(f"M{bx + 14},{by - 5} l-3,-12 a4,4 0 1 1 6,0 l-1,12 Z", fill=p["palm"]))
    body.append(line_(bx + 16, by - 12, bx + 36, by + 10, p["palm"]))
    body.append(ellipse(bx, by + 6, 52, 2.5, fill="#000000", opacity=0.2))
    if kind == "night":
        for i in range(18):  # fireflies over the near bank
            fx, fy = rng.uniform(10, 300), rng.uniform(505, 590)
            body.append(circle(fx, fy, 3.5, fill="#d8ff80", opacity=0.25, filter="url(#soft)"))
            body.append(circle(fx, fy, 0.9, fill="#f0ffb0", opacity=0.9))
        body.append(circle(bx - 30, by - 9, 2, fill="#ffd080"))
        body.append(circle(bx - 30, by - 9, 7, fill="#ffb050", opacity=0.4, filter="url(#soft)"))
        body.append(ellipse(bx - 30, by + 10, 4, 1, fill="#ffb050", opacity=0.6))
    # A slight darkening at the very top keeps the white status line clear.
    body.append(rect(0, 0, W, 70, fill="url(#shadeTop)"))
    defs.append(lingrad("shadeTop", [(0, "#000000", 0.28), (1, "#000000", 0)]))
    return svg(W, H, defs, body)


def line_(x1, y1, x2, y2, colour):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{colour}" stroke-width="1.4"/>'


BACKGROUNDS = {"bk1": "dawn", "bk2": "day", "bk3": "dusk", "bk4": "night"}
