"""Small helpers for writing SVG drawings as text.

Every picture is drawn in its logical size (the viewBox) and rendered at
twice that size by the build script, so coordinates here are logical pixels.
"""

import math
import random


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = f"{value:.2f}"
        out.append(f'{name}="{value}"')
    return " ".join(out)


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def poly(points, **kw):
    return f'<polygon points="{pts(points)}" {attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def rect(x, y, w, h, **kw):
    return f'<rect {attrs(x=float(x), y=float(y), width=float(w), height=float(h), **kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle {attrs(cx=float(cx), cy=float(cy), r=float(r), **kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse {attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line {attrs(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw)}/>'


def text(x, y, s, **kw):
    return f'<text {attrs(x=float(x), y=float(y), **kw)}>{esc(s)}</text>'


def group(items, **kw):
    return f'<g {attrs(**kw)}>' + "\n".join(items) + "</g>"


def lingrad(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    """stops: (offset 0..1, colour, opacity)."""
    s = "".join(
        f'<stop offset="{o:.3f}" stop-color="{c}" stop-opacity="{a:.3f}"/>' for o, c, a in stops
    )
    u = f' gradientUnits="{units}"' if units else ""
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}>{s}</linearGradient>'


def radgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, units=None):
    s = "".join(
        f'<stop offset="{o:.3f}" stop-color="{c}" stop-opacity="{a:.3f}"/>' for o, c, a in stops
    )
    u = f' gradientUnits="{units}"' if units else ""
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{u}>{s}</radialGradient>'


def blur(fid, sd):
    return (
        f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
        f'<feGaussianBlur stdDeviation="{sd}"/></filter>'
    )


def svg(width, height, defs, body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n<defs>{"".join(defs)}</defs>\n' + "\n".join(body) + "\n</svg>\n"
    )


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Colour between a and b, t = 0 gives a."""
    ra, ga, ba = hexrgb(a)
    rb, gb, bb = hexrgb(b)
    return "#%02x%02x%02x" % (
        round(ra + (rb - ra) * t),
        round(ga + (gb - ga) * t),
        round(ba + (bb - ba) * t),
    )


def ridge(rng, x0, x1, base, amp, step=8, waves=3):
    """Points of a hill line from x0 to x1 around height base."""
    phases = [rng.uniform(0, math.tau) for _ in range(waves)]
    freqs = [rng.uniform(0.004, 0.012) * (i + 1) for i in range(waves)]
    out = []
    x = x0
    while x <= x1 + step:
        y = base
        for i in range(waves):
            y -= amp / (i + 1) * math.sin(x * freqs[i] + phases[i])
        out.append((x, y))
        x += step
    return out


def new_rng(seed):
    return random.Random(seed)
