"""The title band and the small pictures: life, close button, arrows, listen.

The arrows, the listen icon and the close button are tinted grey by the game
and shown at full brightness under the pointer, so they are drawn near white
on transparent, with a soft dark edge that keeps them clear on light ground.
"""

from landscape import pagoda
from svgkit import blur, circle, group, lingrad, path, radgrad, rect, svg, text

LIGHT = [(0, "#ffffff", 1), (1, "#dfe8f2", 1)]
EDGE = "#1a2430"


def drop(fid="drop", sd=1.5, dy=1.5, alpha=0.6):
    """A filter that puts a soft black shadow under whatever it is applied to."""
    return (f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{sd}"/>'
            f'<feOffset dy="{dy}" result="b"/>'
            f'<feComponentTransfer in="b" result="s"><feFuncA type="linear" slope="{alpha}"/></feComponentTransfer>'
            f'<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def shadowed(shape_items, dy=1.5, sd=1.6, alpha=0.6):
    """The shapes with a soft dark shadow below them."""
    return [group(shape_items, filter="url(#drop)")], drop(sd=sd, dy=dy, alpha=alpha)


def logo():
    w, h = 800, 64
    defs = [
        lingrad("band", [(0, "#3e170c", 0.97), (0.7, "#5a2412", 0.95), (1, "#2e1008", 0.92)]),
        lingrad("titlegold", [(0, "#fff4c0", 1), (0.5, "#f4c850", 1), (1, "#c08020", 1)]),
        lingrad("gold", [(0, "#ffe8a0", 1), (0.5, "#f0c040", 1), (1, "#a87020", 1)], 0, 0, 1, 0),
        lingrad("fade", [(0, "#e0a840", 0), (0.5, "#e0a840", 0.9), (1, "#e0a840", 0)], 0, 0, 1, 0),
        blur("glow", 4), blur("shadow", 1.5),
    ]
    body = [rect(0, 0, w, 54, fill="url(#band)")]
    body.append(rect(0, 53, w, 2, fill="#e8b448"))
    # a row of small lotus petals hanging from the band
    petals = []
    for i in range(0, 800, 16):
        petals.append(path(f"M{i},55 q8,9 16,0 Z", fill="#5a2412"))
        petals.append(path(f"M{i + 8},56 l0,4", stroke="#e8b448", stroke_width=1))
    body.append(group(petals))
    body.append(rect(0, 55, w, 1, fill="#a06a28"))
    # thin ornament lines with diamonds leading to the title
    for x0, x1 in ((24, 250), (550, 776)):
        body.append(rect(x0, 26, x1 - x0, 1.4, fill="url(#fade)"))
        for k in range(5):
            cx = x0 + (x1 - x0) * (k + 0.5) / 5
            body.append(path(f"M{cx:.1f},21.5 l4.5,5 l-4.5,5 l-4.5,-5 Z", fill="#e8b448", opacity=0.85))
    # a small golden stupa either side of the title
    for cx in (268, 532):
        body.append(group(pagoda(cx, 50, 44, "url(#gold)", "#4a2410"), opacity=0.95))
    title = dict(x=400, y=42, font_family="Noto Serif", font_weight="bold", font_size=38,
                 letter_spacing=3, text_anchor="middle")
    body.append(text(s="Kavelune", fill="#ffc040", opacity=0.45, filter="url(#glow)", **title))
    body.append(text(s="Kavelune", fill="url(#titlegold)", stroke="#2a0c04", stroke_width=1.2,
                     paint_order="stroke", **title))
    return svg(w, h, defs, body)


def life():
    w, h = 20, 48
    defs = [lingrad("gold", [(0, "#fff0a8", 1), (0.45, "#f4c030", 1), (1, "#b07010", 1)], 0, 0, 1, 0),
            blur("glow", 1.6), blur("shadow", 1)]
    stupa = pagoda(10, 46.5, 45, "url(#gold)", "#4a2808")
    body = [group(pagoda(10, 46.5, 45, "#ffd060", "#ffd060"), filter="url(#glow)", opacity=0.7,
                  transform="translate(10 0) scale(0.72 1) translate(-10 0)")]
    body.append(group(stupa, transform="translate(10 0) scale(0.72 1) translate(-10 0)"))
    return svg(w, h, defs, body)


def appexit():
    w, h = 48, 48
    defs = [lingrad("light", LIGHT), blur("shadow", 1.5),
            lingrad("red", [(0, "#e4584a", 1), (1, "#a8281e", 1)])]
    disc = [circle(24, 24, 20.5, fill="url(#red)", fill_opacity=0.9, stroke="url(#light)", stroke_width=3.2)]
    cross = [path("M16,16 L32,32 M32,16 L16,32", stroke="url(#light)", stroke_width=5, stroke_linecap="round",
                  fill="none")]
    body, f = shadowed(disc + cross, dy=0.5, sd=1.5, alpha=0.7)
    defs.append(f)
    return svg(w, h, defs, body)


def arrow(direction):
    w, h = 128, 76
    defs = [lingrad("light", LIGHT), blur("shadow", 2)]
    d = "M10,38 L56,8 L56,24 L116,24 L116,52 L56,52 L56,68 Z"
    shape = [path(d, fill="url(#light)", stroke="url(#light)", stroke_width=6, stroke_linejoin="round")]
    inner = [path(d, fill="none", stroke=EDGE, stroke_width=1, stroke_linejoin="round", opacity=0.25,
                  transform="translate(0 0)")]
    body, f = shadowed(shape, dy=2, sd=2, alpha=0.6)
    body += inner
    defs.append(f)
    if direction == "right":
        body = [group(body, transform=f"translate({w} 0) scale(-1 1)")]
    return svg(w, h, defs, body)


def ear():
    w, h = 64, 64
    defs = [lingrad("light", LIGHT), blur("shadow", 1.5)]
    stroke = dict(fill="none", stroke="url(#light)", stroke_linecap="round", stroke_linejoin="round")
    shapes = [
        # outer rim of the ear, like a question mark
        path("M26,27 C26,15 33,8 41,8 C51,8 57,16 57,26 C57,35 50,38 47,44 C44,50 45,57 37,58 "
             "C32,59 29,55 29,52", stroke_width=6, **stroke),
        # inner fold
        path("M35,28 C35,22 38,18 42,18 C47,18 49,22 49,26 C49,29 47,31 44,32", stroke_width=4.5, **stroke),
        path("M42,33 C44,35 43,38 40,39", stroke_width=4, **stroke),
        # sound arriving
        path("M16,22 Q10,31 16,40", stroke_width=4, **stroke),
        path("M8,15 Q-1,31 8,47", stroke_width=4, **stroke),
    ]
    body, f = shadowed(shapes, dy=1.2, alpha=0.65)
    defs.append(f)
    return svg(w, h, defs, body)


def app_icon():
    """The program's icon: a golden stupa on the title band's deep red, in a
    rounded square. Shapes only (no text), so the SVG needs no font and
    stays readable down to 16 px."""
    w = h = 256
    defs = [
        lingrad("ground", [(0, "#7a3018", 1), (0.6, "#5a2412", 1), (1, "#2e1008", 1)]),
        lingrad("gold", [(0, "#ffe8a0", 1), (0.5, "#f0c040", 1), (1, "#a87020", 1)], 0, 0, 1, 0),
        radgrad("halo", [(0, "#ffd060", 0.55), (1, "#ffd060", 0)], 0.5, 0.45, 0.5),
    ]
    body = [
        rect(8, 8, 240, 240, rx=44, fill="url(#ground)", stroke="#e8b448", stroke_width=8),
        circle(128, 118, 100, fill="url(#halo)"),
        group(pagoda(128, 222, 210, "url(#gold)", "#3a1606")),
    ]
    return svg(w, h, defs, body)


def ALL():
    return {
        "logo1": logo(),
        "life": life(),
        "appexit": appexit(),
        "arrowleft": arrow("left"),
        "arrowright": arrow("right"),
        "ear": ear(),
        "kavelune": app_icon(),
    }
