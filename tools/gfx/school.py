"""The title background: inside a wooden village school, morning light from a window.

The information panel (97..593 x 105..515) and the menu buttons (610..790)
cover the middle and the right, so the window with its light sits on the left
edge and the front row of desks along the bottom; the dark beam at y 56..86
carries the white footer line.
"""

from svgkit import (blur, circle, ellipse, group, lingrad, mix, new_rng, path, poly, radgrad,
                    rect, svg, text)

W, H = 800, 600
VP = (400, 240)  # vanishing point of the room
BACK = (140, 24, 660, 392)  # back wall: left, top, right, bottom

WOOD = ["#5a361e", "#6e4426", "#7c4e2c", "#664024"]


def floor_left(y):
    return BACK[0] - (y - BACK[3]) * BACK[0] / (520 - BACK[3])


def floor_right(y):
    return BACK[2] + (y - BACK[3]) * (W - BACK[2]) / (520 - BACK[3])


def walls(rng, defs):
    x0, y0, x1, y1 = BACK
    body = []
    defs.append(lingrad("backlight", [(0, "#ffd9a0", 0.28), (0.45, "#ffd9a0", 0.06), (1, "#000000", 0.25)], 0, 0, 1, 0))
    body.append(rect(x0, y0, x1 - x0, y1 - y0, fill=WOOD[1]))
    x = x0
    while x < x1:  # vertical planks of the back wall
        w = rng.uniform(24, 32)
        body.append(rect(x, y0, w, y1 - y0, fill=rng.choice(WOOD)))
        body.append(rect(x, y0, 1.2, y1 - y0, fill="#3a2210", opacity=0.7))
        for _ in range(2):  # grain
            gx = x + rng.uniform(4, w - 4)
            body.append(path(f"M{gx:.1f},{y0} q{rng.uniform(-3, 3):.1f},{(y1 - y0) / 2:.1f} 0,{y1 - y0}",
                             stroke="#2e1a0c", stroke_width=0.5, fill="none", opacity=0.35))
        x += w
    body.append(rect(x0, y0, x1 - x0, y1 - y0, fill="url(#backlight)"))

    # Left wall, right wall and ceiling in perspective.
    left = [(0, 0), (x0, y0), (x0, y1), (0, 520)]
    right = [(W, 0), (x1, y0), (x1, y1), (W, 520)]
    body.append(poly(left, fill="#5e3a20"))
    body.append(poly(right, fill="#4a2c18"))
    for i in range(1, 9):  # plank joints on the side walls, converging to the back
        t = i / 9
        body.append(path(f"M{x0 * t:.1f},{y0 * t:.1f} L{x0 * t:.1f},{y1 + (520 - y1) * (1 - t):.1f}",
                         stroke="#2e1a0c", stroke_width=1, opacity=0.6))
        xr = W - (W - x1) * t
        body.append(path(f"M{xr:.1f},{y0 * t:.1f} L{xr:.1f},{y1 + (520 - y1) * (1 - t):.1f}",
                         stroke="#2a180a", stroke_width=1, opacity=0.6))
    body.append(poly([(0, 0), (W, 0), (x1, y0), (x0, y0)], fill="#3a2312"))
    for i in range(5):  # rafters
        t = (i + 0.5) / 5
        xb = x0 + (x1 - x0) * t
        xf = W * t
        body.append(poly([(xf - 9, 0), (xf + 9, 0), (xb + 3, y0), (xb - 3, y0)], fill="#2a180a"))
    # Beams along the top of the wall (the footer line sits here) and skirting at the floor.
    body.append(rect(x0, 54, x1 - x0, 32, fill="#3b2514"))
    body.append(rect(x0, 54, x1 - x0, 3, fill="#6a4426"))
    body.append(rect(x0, 84, x1 - x0, 2, fill="#1e1208"))
    body.append(poly([(0, 32), (x0, 54), (x0, 86), (0, 70)], fill="#342010"))
    body.append(poly([(W, 32), (x1, 54), (x1, 86), (W, 70)], fill="#2c1a0c"))
    body.append(rect(x0, y1 - 12, x1 - x0, 12, fill="#3a2312"))
    return body


def window(defs):
    """The window in the left wall, opened wooden shutter and the bright garden outside."""
    body = []
    tl, tr, br, bl = (22, 118), (104, 136), (104, 338), (22, 366)
    defs.append(lingrad("outside", [(0, "#bfe4f6", 1), (0.55, "#fff4d6", 1), (1, "#f8d890", 1)]))
    defs.append(f'<clipPath id="win"><polygon points="{tl[0]},{tl[1]} {tr[0]},{tr[1]} {br[0]},{br[1]} {bl[0]},{bl[1]}"/></clipPath>')
    view = [rect(0, 100, 120, 280, fill="url(#outside)"),
            circle(70, 250, 60, fill="#ffffff", opacity=0.55, filter="url(#big)")]
    for px, top, s in ((40, 200, 1.0), (85, 230, 0.7)):  # palms and bushes outside
        view.append(rect(px - 2, top, 4 * s, 200, fill="#5c8a4a"))
        for k in range(9):
            a = -170 + k * 20
            view.append(ellipse(px, top, 24 * s, 5 * s, fill="#6fa050",
                                transform=f"rotate({a} {px} {top}) translate({18 * s:.1f} 0)"))
    view.append(ellipse(60, 350, 80, 30, fill="#7fb05a"))
    view.append(ellipse(20, 335, 40, 22, fill="#6a9a48"))
    body.append(group(view, clip_path="url(#win)"))
    # Frame and bars.
    frame = "#4a2c16"
    body.append(poly([tl, tr, br, bl], fill="none", stroke=frame, stroke_width=6))
    for i in range(1, 5):
        t = i / 5
        xt = tl[0] + (tr[0] - tl[0]) * t
        yt = tl[1] + (tr[1] - tl[1]) * t
        yb = bl[1] + (br[1] - bl[1]) * t
        body.append(path(f"M{xt:.1f},{yt:.1f} L{xt:.1f},{yb:.1f}", stroke=frame, stroke_width=3.5))
    body.append(path(f"M{tl[0]},{(tl[1] + bl[1]) / 2 - 10} L{tr[0]},{(tr[1] + br[1]) / 2 - 5}",
                     stroke=frame, stroke_width=3))
    # Sill and the opened shutter hanging into the room.
    body.append(poly([(14, 364), (108, 337), (116, 342), (18, 374)], fill="#7a4e2c"))
    body.append(poly([(104, 136), (132, 112), (132, 322), (104, 338)], fill="#6a4022", stroke="#3a2210", stroke_width=1.5))
    for i in range(6):
        y = 150 + i * 30
        body.append(path(f"M106,{y + 8 - i * 0.3:.1f} L130,{y - 12:.1f}", stroke="#3a2210", stroke_width=1.2, opacity=0.8))
    return body


def light_beams():
    """Sunlight falling through the window onto the floor and the desks."""
    beams = [
        [(22, 120), (104, 138), (560, 520), (300, 600)],
        [(30, 200), (104, 220), (430, 600), (210, 600)],
    ]
    items = [poly(b, fill="#ffe6b0", opacity=0.22) for b in beams]
    patch = [(230, 470), (420, 470), (520, 600), (280, 600)]
    items.append(poly(patch, fill="#ffd890", opacity=0.24))
    return group(items, filter="url(#big)")


def blackboard(rng, defs):
    body = []
    x, y, w, h = 226, 112, 348, 190
    defs.append(lingrad("board", [(0, "#2f5040", 1), (1, "#22392e", 1)], 0, 0, 1, 1))
    body.append(rect(x - 12, y - 12, w + 24, h + 24, fill="#7a4a24", rx=3))
    body.append(rect(x - 12, y - 12, w + 24, 4, fill="#9a6434"))
    body.append(rect(x, y, w, h, fill="url(#board)"))
    for _ in range(9):  # wiped chalk
        body.append(ellipse(x + rng.uniform(30, w - 30), y + rng.uniform(20, h - 20), rng.uniform(30, 70),
                            rng.uniform(8, 18), fill="#e8efe8", opacity=0.05, filter="url(#mid)"))
    chalk = dict(fill="#eef3ea", opacity=0.5)
    # The letters sit in the band between the high-score heading and its first row.
    letters = ["က", "ခ", "ဂ", "ဃ", "င"]
    for i, ch in enumerate(letters):
        body.append(text(x + 44 + i * 64, y + 57, ch, font_family="Noto Sans Myanmar", font_size=38,
                         text_anchor="middle", **chalk))
    body.append(path(f"M{x + 20},{y + 66} q{w / 2 - 20},6 {w - 40},0", stroke="#eef3ea", stroke_width=1.2,
                     fill="none", opacity=0.35))
    # A chalk sun in the corner, as a child would draw it.
    cx, cy = x + w - 40, y + 152
    body.append(circle(cx, cy, 12, fill="none", stroke="#ffe9a0", stroke_width=1.8, opacity=0.75))
    for k in range(10):
        import math
        a = k * math.tau / 10
        body.append(path(f"M{cx + 16 * math.cos(a):.1f},{cy + 16 * math.sin(a):.1f} "
                         f"L{cx + 23 * math.cos(a):.1f},{cy + 23 * math.sin(a):.1f}",
                         stroke="#ffe9a0", stroke_width=1.6, opacity=0.75))
    # Tray with chalk and a duster.
    body.append(rect(x - 6, y + h + 10, w + 12, 6, fill="#5e3a1c"))
    body.append(rect(x + 40, y + h + 6, 14, 4, fill="#f4f4ee", rx=2))
    body.append(rect(x + 62, y + h + 6, 10, 4, fill="#f4e08a", rx=2))
    body.append(rect(x + w - 70, y + h + 2, 36, 9, fill="#8a6a4a", rx=2))
    return body


def wall_things():
    body = []
    # A clock high on the right wall, seen at an angle.
    body.append(ellipse(712, 104, 17, 22, fill="#f4ead4", stroke="#3a2414", stroke_width=3))
    body.append(path("M712,104 L712,90 M712,104 L720,108", stroke="#2a1a0c", stroke_width=2))
    # An alphabet chart on the back wall between the board and the corner.
    body.append(rect(596, 140, 52, 120, fill="#efe2bc", stroke="#5a3a1c", stroke_width=2))
    for r in range(5):
        for c in range(2):
            body.append(text(610 + c * 24, 164 + r * 22, "ကခဂဃငစဆဇဈည"[r * 2 + c], font_family="Noto Sans Myanmar",
                             font_size=15, text_anchor="middle", fill=["#b03020", "#205090"][c]))
    # A small shelf with books on the left of the board.
    body.append(rect(150, 200, 58, 5, fill="#3a2312"))
    x = 154
    for colour, w, h in (("#a83a2a", 8, 30), ("#2a6a8a", 6, 26), ("#d0a030", 9, 32), ("#3a7a3a", 7, 28), ("#8a4a8a", 6, 24)):
        body.append(rect(x, 200 - h, w, h, fill=colour))
        x += w + 1.5
    body.append(rect(150, 280, 58, 5, fill="#3a2312"))
    body.append(ellipse(178, 266, 15, 14, fill="#b8683a"))  # a clay pot with a plant
    body.append(ellipse(174, 262, 6, 7, fill="#d88a58", opacity=0.6))
    body.append(rect(166, 250, 24, 5, fill="#9a5430", rx=2))
    body.append(path("M178,250 q-8,-20 -18,-28 M178,250 q4,-22 14,-30 M178,250 q0,-22 -2,-34",
                     stroke="#4a8a3a", stroke_width=3, fill="none"))
    return body


def floor(rng):
    body = []
    y0 = BACK[3]
    body.append(poly([(0, 520), (BACK[0], y0), (BACK[2], y0), (W, 520), (W, H), (0, H)], fill="#6a4226"))
    for i in range(-12, 13):  # boards converging to the vanishing point
        xb = 400 + i * 60
        xt = VP[0] + (xb - VP[0]) * (y0 - VP[1]) / (H - VP[1])
        body.append(line_(xt, y0, xb, H, "#3a2210", 1.1, 0.7))
    for k in range(6):  # board ends
        y = y0 + (H - y0) * (k + 1) ** 1.6 / 6 ** 1.6
        body.append(line_(floor_left(y), y, floor_right(y), y, "#3a2210", 0.6, 0.35))
    defs_shade = poly([(0, 520), (BACK[0], y0), (BACK[2], y0), (W, 520), (W, H), (0, H)], fill="url(#floorshade)")
    body.append(defs_shade)
    return body


def line_(x1, y1, x2, y2, colour, width, opacity):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{colour}" '
            f'stroke-width="{width}" opacity="{opacity}"/>')


def desk_row(rng, y, s, lit):
    """Two desks with their benches either side of the aisle, seen from behind.

    y is where the bench legs meet the floor, s the scale at that depth."""
    body = []
    left, right = floor_left(y) + 18 * s, floor_right(y) - 18 * s
    aisle = 46 * s
    top_col, face_col, leg_col = ("#b07a48", "#7a4a28", "#4a2c16") if lit else ("#9a6a40", "#6a4024", "#40260f")
    for x0, x1 in ((left, 400 - aisle / 2), (400 + aisle / 2, right)):
        # desk: top, back panel, legs
        dt = y - 88 * s
        body.append(rect(x0 + 6 * s, dt, x1 - x0 - 12 * s, 48 * s, fill=face_col))
        body.append(poly([(x0, dt), (x1, dt), (x1 - 8 * s, dt - 16 * s), (x0 + 8 * s, dt - 16 * s)], fill=top_col))
        body.append(rect(x0, dt, x1 - x0, 4 * s, fill=mix(top_col, "#000000", 0.3)))
        for lx in (x0 + 10 * s, x1 - 16 * s):
            body.append(rect(lx, dt + 40 * s, 6 * s, 44 * s, fill=leg_col))
        # things on the desk: slates, books
        n = max(2, int((x1 - x0) / (60 * s)))
        for k in range(n):
            cx = x0 + (k + 0.5) * (x1 - x0) / n
            what = rng.random()
            if what < 0.45:
                body.append(poly([(cx - 14 * s, dt - 4 * s), (cx + 14 * s, dt - 4 * s), (cx + 11 * s, dt - 13 * s),
                                  (cx - 11 * s, dt - 13 * s)], fill="#2e3a36", stroke="#a07040", stroke_width=1.5 * s))
            elif what < 0.8:
                colour = rng.choice(["#c0402a", "#2a70a0", "#e0b040", "#3a8a4a", "#f2f0e6"])
                body.append(poly([(cx - 10 * s, dt - 5 * s), (cx + 10 * s, dt - 5 * s), (cx + 8 * s, dt - 12 * s),
                                  (cx - 8 * s, dt - 12 * s)], fill=colour))
                body.append(rect(cx - 10 * s, dt - 5 * s, 20 * s, 2 * s, fill="#f4efe0"))
        # bench: seat and legs
        bt = y - 34 * s
        body.append(rect(x0 + 4 * s, bt, x1 - x0 - 8 * s, 7 * s, fill=top_col))
        body.append(rect(x0 + 4 * s, bt + 7 * s, x1 - x0 - 8 * s, 3 * s, fill=face_col))
        for lx in (x0 + 12 * s, x1 - 18 * s):
            body.append(rect(lx, bt + 8 * s, 5 * s, 26 * s, fill=leg_col))
        body.append(ellipse((x0 + x1) / 2, y + 1, (x1 - x0) / 2, 4 * s, fill="#000000", opacity=0.25))
    return body


def front_desk(rng):
    """The nearest desk, cut by the bottom edge: a slate with a letter, a notebook and pencils."""
    body = []
    y = 548
    body.append(rect(-10, y, 820, 70, fill="#6a4022"))
    body.append(poly([(-10, y), (810, y), (790, y - 26), (10, y - 26)], fill="#b47e4a"))
    body.append(rect(-10, y, 820, 5, fill="#7a4a28"))
    for i in range(14):  # wood grain on the desk top
        yy = y - 3 - i * 1.8
        body.append(line_(20 + rng.uniform(0, 300), yy, 420 + rng.uniform(0, 380), yy, "#8a5a30", 0.5, 0.5))
    # slate with a chalk letter (bottom left, beside the panel)
    body.append(poly([(8, y - 4), (100, y - 4), (94, y - 28), (16, y - 28)], fill="#8a5a30"))
    body.append(poly([(14, y - 7), (94, y - 7), (89, y - 25), (20, y - 25)], fill="#2e3e38"))
    body.append(text(54, y - 9, "က", font_family="Noto Sans Myanmar", font_size=19, text_anchor="middle",
                     fill="#eef3ea", opacity=0.9, transform=f"translate(0 0)"))
    # open notebook
    body.append(poly([(300, y - 6), (380, y - 6), (374, y - 24), (306, y - 24)], fill="#f6f1e2"))
    body.append(poly([(380, y - 6), (460, y - 6), (454, y - 24), (386, y - 24)], fill="#efe8d4"))
    for k in range(4):
        yy = y - 10 - k * 3.8
        body.append(line_(310, yy, 372, yy, "#8aa0c0", 0.6, 0.8))
        body.append(line_(388, yy, 452, yy, "#8aa0c0", 0.6, 0.8))
    body.append(line_(380, y - 6, 380, y - 24, "#c0b090", 1, 1))
    # pencils and a cup with flowers on the right, below the buttons
    body.append(poly([(520, y - 10), (590, y - 16), (591, y - 13), (521, y - 7)], fill="#e8b830"))
    body.append(poly([(590, y - 16), (598, y - 15), (591, y - 13)], fill="#3a2a1a"))
    body.append(path(f"M690,{y - 8} l4,-30 l28,0 l4,30 Z", fill="#3a6a9a"))
    body.append(ellipse(708, y - 38, 14, 3, fill="#2a5080"))
    for fx, fy in ((696, y - 62), (712, y - 70), (726, y - 58), (704, y - 52), (720, y - 50)):
        body.append(path(f"M708,{y - 38} L{fx},{fy}", stroke="#4a7a3a", stroke_width=1.4))
        body.append(circle(fx, fy, 5, fill="#ffc828"))
        body.append(circle(fx, fy, 2, fill="#e08a10"))
    return body


def motes(rng):
    items = []
    for _ in range(40):
        t = rng.random()
        x = 40 + t * 380 + rng.uniform(-30, 30)
        y = 150 + t * 380 + rng.uniform(-60, 20)
        items.append(circle(x, y, rng.uniform(0.5, 1.3), fill="#fff6d8", opacity=round(rng.uniform(0.25, 0.7), 2)))
    return items


def scene():
    rng = new_rng(42)
    defs = [blur("big", 10), blur("mid", 4),
            lingrad("floorshade", [(0, "#000000", 0.35), (0.4, "#000000", 0.05), (1, "#000000", 0.3)]),
            radgrad("vignette", [(0, "#000000", 0), (0.65, "#000000", 0.05), (1, "#000000", 0.55)], 0.45, 0.5, 0.75)]
    body = walls(rng, defs)
    body += window(defs)
    body += blackboard(rng, defs)
    body += wall_things()
    body += floor(rng)
    body.append(light_beams())
    for y, s in ((420, 0.42), (470, 0.6), (536, 0.85)):
        body += desk_row(rng, y, s, lit=False)
    body += front_desk(rng)
    body += motes(rng)
    body.append(rect(0, 0, W, H, fill="url(#vignette)"))
    body.append(rect(0, 0, W, H, fill="#ff9a40", opacity=0.06))  # warm morning tone
    return svg(W, H, defs, body)
