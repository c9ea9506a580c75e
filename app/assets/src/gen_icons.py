# Generates the icons whose geometry is easier computed than typed (cancel, visibility,
# visibility_off) into ../icons/.
import math
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons") + os.sep

def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return s if s != "-0" else "0"

def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            + body + '</svg>\n')

# cancel: a filled disc with an X cut out (even-odd, no masks: Qt's SVG renderer has none)
def cancel():
    c, L, t = 12.0, 4.6, 2.2          # centre, arm reach, bar thickness
    a = t / math.sqrt(2)               # offset of bar edges along the axes
    # walk the outline of the X clockwise starting at the top notch
    pts = [(c, c - a), (c + L - a, c - L), (c + L, c - L + a), (c + a, c),
           (c + L, c + L - a), (c + L - a, c + L), (c, c + a), (c - L + a, c + L),
           (c - L, c + L - a), (c - a, c), (c - L, c - L + a), (c - L + a, c - L)]
    x = "M" + "L".join(f"{fmt(px)} {fmt(py)}" for px, py in pts) + "Z"
    disc = "M12 2A10 10 0 1 1 12 22A10 10 0 1 1 12 2Z"
    return svg(f'  <path d="{disc}{x}" fill="#000000" fill-rule="evenodd"/>\n')

def bezier(p0, p1, p2, p3, n=40):
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        yield (u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0],
               u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1])

def eye_outline():
    top = list(bezier((1.5, 12), (5, 5.2), (19, 5.2), (22.5, 12)))
    bottom = list(bezier((22.5, 12), (19, 18.8), (5, 18.8), (1.5, 12)))
    return top + bottom[1:]

def circle(cx, cy, r, n=72):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n + 1)]

EYE_STYLE = 'fill="none" stroke="#000000" stroke-width="2" stroke-linejoin="round"'

def visibility():
    return svg(f'  <path d="M1.5 12C5 5.2 19 5.2 22.5 12C19 18.8 5 18.8 1.5 12Z" {EYE_STYLE}/>\n'
               f'  <circle cx="12" cy="12" r="3.4" {EYE_STYLE}/>\n'
               '  <circle cx="12" cy="12" r="1.2" fill="#000000"/>\n')

def dist_to_segment(p, a, b):
    ax, ay = a; bx, by = b; px, py = p
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))

def runs(points, a, b, gap):
    """Splits a polyline into the runs that keep `gap` away from the slash a-b."""
    out, cur = [], []
    for p in points:
        if dist_to_segment(p, a, b) < gap:
            if len(cur) > 1:
                out.append(cur)
            cur = []
        else:
            cur.append(p)
    if len(cur) > 1:
        out.append(cur)
    # a closed outline that was cut: join the run that wraps over the start
    if len(out) > 1 and out[0][0] == points[0] and out[-1][-1] == points[-1] and points[0] == points[-1]:
        out[0] = out[-1][:-1] + out[0]
        out.pop()
    return out

def path_of(run):
    return "M" + "L".join(f"{fmt(x)} {fmt(y)}" for x, y in run)

def visibility_off():
    a, b = (3.5, 3.5), (20.5, 20.5)
    gap = 2.25                         # half slash + gap + half outline
    d = "".join(path_of(r) for r in runs(eye_outline(), a, b, gap))
    d += "".join(path_of(r) for r in runs(circle(12, 12, 3.4), a, b, gap))
    return svg(f'  <path d="{d}" {EYE_STYLE} stroke-linecap="butt"/>\n'
               f'  <path d="M{fmt(a[0])} {fmt(a[1])}L{fmt(b[0])} {fmt(b[1])}" fill="none" stroke="#000000" stroke-width="2" stroke-linecap="round"/>\n')

for name, body in (("cancel", cancel()), ("visibility", visibility()), ("visibility_off", visibility_off())):
    with open(OUT + name + ".svg", "w") as f:
        f.write(body)
