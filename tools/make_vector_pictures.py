#!/usr/bin/env python3
"""Writes the game's vector pictures (Data/Pictures/Vectors/**.svg) in one style:
a dark outline, flat fills with a light highlight and a shadow band, a soft
ground shadow, and the palette of the park a picture belongs to. The SVG files
are the pictures the game renders; this script is how they were drawn, kept so
a change of style reaches all of them. Run from the repository root."""
import os
import sys

OUT = '#2d2438'  # the outline of everything
ROOT = sys.argv[1] if len(sys.argv) > 1 else 'Data/Pictures/Vectors'

PARKS = {
    'main':   {'ground': '#7cc35a', 'groundDark': '#4f9a3c', 'accent': '#ef5a6f', 'accent2': '#ffc93c', 'sky': '#5ec8f0'},
    'spooky': {'ground': '#6b5a86', 'groundDark': '#45395e', 'accent': '#ff8c2b', 'accent2': '#a8e05f', 'sky': '#3b2f55'},
    'space':  {'ground': '#8c8fb8', 'groundDark': '#5d6091', 'accent': '#4fe0f0', 'accent2': '#ff5fb0', 'sky': '#1e2450'},
    'winter': {'ground': '#eef6ff', 'groundDark': '#b9d3ee', 'accent': '#4aa3e8', 'accent2': '#e84a5f', 'sky': '#a9dcff'},
}


def svg(w, h, body, defs=''):
    d = f'<defs>{defs}</defs>' if defs else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{d}{body}</svg>\n')


def line(sw=4):
    return f'stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000" opacity="0.22"/>'


def shine(cx, cy, rx, ry, rot=-25):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#fff" opacity="0.45" transform="rotate({rot} {cx} {cy})"/>'


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


# ---- the world map ---------------------------------------------------------------

def island(park, emblem):
    p = PARKS[park]
    body = (shadow(128, 176, 110, 18) +
            # the rock under the ground, then the ground with its lit top
            f'<path d="M22 120 C30 168 90 186 128 186 C170 186 226 168 234 120 Z" fill="#9a7a5a" {line(5)}/>'
            f'<path d="M40 146 C80 170 176 170 216 146" fill="none" stroke="#7a5c40" stroke-width="5" stroke-linecap="round"/>'
            f'<ellipse cx="128" cy="118" rx="108" ry="40" fill="{p["ground"]}" {line(5)}/>'
            f'<path d="M30 126 C70 156 186 156 226 126 C216 148 170 158 128 158 C86 158 40 148 30 126 Z" fill="{p["groundDark"]}"/>'
            + shine(96, 104, 46, 12, -6) + emblem)
    return svg(256, 200, body)


def main_island():
    p = PARKS['main']
    e = (
        # ferris wheel
        f'<circle cx="176" cy="72" r="34" fill="none" {line(5)}/>'
        f'<circle cx="176" cy="72" r="34" fill="none" stroke="{p["accent2"]}" stroke-width="3"/>'
        + ''.join(f'<line x1="176" y1="72" x2="{176 + 34 * c:.1f}" y2="{72 + 34 * s:.1f}" stroke="{OUT}" stroke-width="2.5"/>'
                  for c, s in [(1, 0), (0.5, 0.866), (-0.5, 0.866), (-1, 0), (-0.5, -0.866), (0.5, -0.866)])
        + ''.join(f'<rect x="{176 + 34 * c - 6:.1f}" y="{72 + 34 * s - 5:.1f}" width="12" height="10" rx="3" fill="{col}" {line(2.5)}/>'
                  for (c, s), col in zip([(1, 0), (0.5, 0.866), (-0.5, 0.866), (-1, 0), (-0.5, -0.866), (0.5, -0.866)],
                                         [p['accent'], '#5ec8f0', p['accent2'], p['accent'], '#5ec8f0', p['accent2']]))
        + f'<path d="M160 126 L176 72 L192 126" fill="none" {line(5)}/>'
        # big top tent
        f'<path d="M56 124 L56 92 L96 60 L136 92 L136 124 Z" fill="#fff" {line(5)}/>'
        f'<path d="M66 124 L66 92 L96 64 L86 124 Z M106 124 L96 64 L126 92 L126 124 Z" fill="{p["accent"]}"/>'
        f'<path d="M56 124 L56 92 L96 60 L136 92 L136 124 Z" fill="none" {line(5)}/>'
        f'<path d="M84 124 L84 104 C84 96 108 96 108 104 L108 124 Z" fill="{OUT}"/>'
        f'<line x1="96" y1="60" x2="96" y2="42" {line(4)}/>'
        f'<path d="M96 42 L114 48 L96 54 Z" fill="{p["accent2"]}" {line(3)}/>'
        # trees
        + tree(34, 124, '#3f9a48') + tree(222, 120, '#3f9a48'))
    return island('main', e)


def tree(x, y, col, s=1.0):
    return (f'<rect x="{x - 3 * s}" y="{y - 14 * s}" width="{6 * s}" height="{14 * s}" fill="#8a5a34" {line(3)}/>'
            f'<circle cx="{x}" cy="{y - 24 * s}" r="{14 * s}" fill="{col}" {line(3.5)}/>'
            + shine(x - 4 * s, y - 30 * s, 6 * s, 4 * s))


def spooky_island():
    p = PARKS['spooky']
    e = (
        # haunted house
        f'<path d="M70 126 L70 76 L104 50 L138 76 L138 126 Z" fill="#4a3d63" {line(5)}/>'
        f'<path d="M60 80 L104 42 L148 80" fill="none" {line(7)}/>'
        f'<path d="M60 80 L104 42 L148 80" fill="none" stroke="#2a2040" stroke-width="3"/>'
        f'<rect x="80" y="84" width="16" height="16" rx="2" fill="#ffd65a" {line(3)}/>'
        f'<rect x="112" y="84" width="16" height="16" rx="2" fill="#ffd65a" {line(3)}/>'
        f'<path d="M94 126 L94 108 C94 100 114 100 114 108 L114 126 Z" fill="{OUT}"/>'
        f'<rect x="118" y="34" width="10" height="24" fill="#4a3d63" {line(3.5)}/>'
        # a dead tree and the moon
        f'<path d="M196 124 L196 84 M196 98 L182 84 M196 92 L210 76 M210 76 L216 78 M182 84 L176 80" fill="none" {line(6)}/>'
        f'<path d="M196 124 L196 84 M196 98 L182 84 M196 92 L210 76" fill="none" stroke="#6a5040" stroke-width="2.5" stroke-linecap="round"/>'
        f'<circle cx="208" cy="34" r="18" fill="#fff5c8" {line(3.5)}/><circle cx="216" cy="28" r="14" fill="{p["sky"]}" opacity="0"/>'
        # pumpkins
        + pumpkin(52, 128, 12) + pumpkin(160, 132, 10)
        # a little ghost
        + f'<path d="M170 70 C170 54 188 54 188 70 L188 88 L184 84 L179 88 L174 84 L170 88 Z" fill="#f4f0ff" {line(3)}/>'
        f'<circle cx="176" cy="70" r="2" fill="{OUT}"/><circle cx="183" cy="70" r="2" fill="{OUT}"/>')
    return island('spooky', e)


def pumpkin(x, y, r):
    p = PARKS['spooky']
    return (f'<ellipse cx="{x}" cy="{y - r}" rx="{r * 1.3}" ry="{r}" fill="{p["accent"]}" {line(3)}/>'
            f'<ellipse cx="{x}" cy="{y - r}" rx="{r * 0.5}" ry="{r}" fill="none" stroke="{OUT}" stroke-width="2"/>'
            f'<rect x="{x - 2}" y="{y - 2 * r - 5}" width="4" height="6" fill="#4f8a34" {line(2)}/>')


def space_island():
    p = PARKS['space']
    e = (
        # craters
        f'<ellipse cx="70" cy="128" rx="18" ry="6" fill="{p["groundDark"]}" {line(3)}/>'
        f'<ellipse cx="188" cy="136" rx="14" ry="5" fill="{p["groundDark"]}" {line(3)}/>'
        # a ringed planet dome
        f'<circle cx="90" cy="92" r="28" fill="{p["accent2"]}" {line(5)}/>'
        + shine(82, 82, 10, 6) +
        f'<ellipse cx="90" cy="94" rx="46" ry="10" fill="none" {line(7)}/>'
        f'<ellipse cx="90" cy="94" rx="46" ry="10" fill="none" stroke="{p["accent"]}" stroke-width="3"/>'
        # the rocket
        f'<path d="M160 126 L150 132 L152 108 Z M192 126 L202 132 L200 108 Z" fill="{p["accent2"]}" {line(4)}/>'
        f'<path d="M176 30 C196 50 198 90 192 126 L160 126 C154 90 156 50 176 30 Z" fill="#f2f4ff" {line(5)}/>'
        f'<path d="M176 30 C184 38 188 46 190 54 L162 54 C164 46 168 38 176 30 Z" fill="{p["accent2"]}" {line(4)}/>'
        f'<circle cx="176" cy="80" r="10" fill="{p["accent"]}" {line(4)}/>'
        + shine(172, 76, 4, 3) +
        f'<path d="M166 128 L176 150 L186 128 Z" fill="#ffb13c" {line(3)}/>'
        # stars
        + star(40, 50, 7, '#fff27a') + star(226, 60, 6, '#fff27a') + star(128, 26, 5, '#fff27a'))
    return island('space', e)


def star(x, y, r, col, sw=2.5):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f'{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}')
    return f'<polygon points="{" ".join(pts)}" fill="{col}" {line(sw)}/>'


def winter_island():
    p = PARKS['winter']
    e = (
        pine(58, 126, 1.1) + pine(210, 122, 0.9) +
        # snowman
        f'<circle cx="110" cy="106" r="20" fill="#fff" {line(4)}/>'
        f'<circle cx="110" cy="74" r="14" fill="#fff" {line(4)}/>'
        f'<circle cx="105" cy="71" r="2" fill="{OUT}"/><circle cx="115" cy="71" r="2" fill="{OUT}"/>'
        f'<path d="M110 76 L122 79 L110 80 Z" fill="#ff9a3c" {line(1.5)}/>'
        f'<path d="M96 86 C104 92 116 92 124 86 L126 92 C116 98 104 98 94 92 Z" fill="{p["accent2"]}" {line(3)}/>'
        f'<rect x="99" y="50" width="22" height="12" fill="{OUT}"/><rect x="94" y="60" width="32" height="4" fill="{OUT}"/>'
        # sleigh
        f'<path d="M148 120 L196 120 C204 120 206 112 200 110" fill="none" {line(5)}/>'
        f'<path d="M150 112 L150 96 L180 96 C190 96 190 112 180 112 Z" fill="{p["accent2"]}" {line(4)}/>'
        f'<path d="M154 112 L154 120 M176 112 L176 120" {line(4)}/>'
        # snow flakes
        + flake(36, 60, 7) + flake(222, 44, 8) + flake(150, 40, 6))
    return island('winter', e)


def pine(x, y, s):
    g = '#3a8f6a'
    return (f'<rect x="{x - 3 * s}" y="{y - 10 * s}" width="{6 * s}" height="{10 * s}" fill="#8a5a34" {line(3)}/>'
            f'<path d="M{x} {y - 56 * s} L{x + 22 * s} {y - 10 * s} L{x - 22 * s} {y - 10 * s} Z" fill="{g}" {line(3.5)}/>'
            f'<path d="M{x} {y - 56 * s} L{x + 10 * s} {y - 36 * s} L{x - 10 * s} {y - 36 * s} Z" fill="#fff"/>'
            f'<path d="M{x} {y - 56 * s} L{x + 22 * s} {y - 10 * s} L{x - 22 * s} {y - 10 * s} Z" fill="none" {line(3.5)}/>')


def flake(x, y, r):
    return ''.join(f'<line x1="{x}" y1="{y}" x2="{x + dx * r:.1f}" y2="{y + dy * r:.1f}" stroke="#fff" stroke-width="2.5" stroke-linecap="round"/>'
                   for dx, dy in [(1, 0), (-1, 0), (0.5, 0.866), (-0.5, -0.866), (0.5, -0.866), (-0.5, 0.866)])


def green_button():
    # A rounded glossy button; drawn wide and stretched into the button's rectangle.
    body = (f'<rect x="4" y="8" width="312" height="84" rx="28" fill="#2f8a3a"/>'
            f'<rect x="4" y="4" width="312" height="80" rx="28" fill="#4cc25a" {line(4)}/>'
            f'<rect x="18" y="12" width="284" height="30" rx="15" fill="#fff" opacity="0.28"/>')
    return svg(320, 96, body)


# ---- portraits ---------------------------------------------------------------------

SKIN = '#f6c9a0'


def portrait(bg, inner):
    clip = '<clipPath id="frame"><circle cx="64" cy="64" r="58"/></clipPath>'
    body = (f'<circle cx="64" cy="64" r="58" fill="{bg}"/>'
            f'<circle cx="64" cy="52" r="40" fill="#fff" opacity="0.18"/>'
            f'<g clip-path="url(#frame)">{inner}</g>'
            f'<circle cx="64" cy="64" r="58" fill="none" {line(5)}/>')
    return svg(128, 128, body, clip)


def bust(shirt, skin=SKIN, neck=True):
    return ((f'<rect x="57" y="80" width="14" height="14" fill="{skin}" {line(3)}/>' if neck else '') +
            f'<path d="M22 132 C22 102 40 90 64 90 C88 90 106 102 106 132 Z" fill="{shirt}" {line(4)}/>'
            f'<path d="M30 132 C32 110 44 100 56 96" fill="none" stroke="#fff" stroke-width="4" opacity="0.3" stroke-linecap="round"/>')


def face(cx=64, cy=60, r=24, skin=SKIN, eyes='dot', mouth='smile'):
    out = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{skin}" {line(4)}/>'
    ex, ey = r * 0.38, cy + r * 0.02
    if eyes == 'dot':
        out += (f'<ellipse cx="{cx - ex}" cy="{ey}" rx="3" ry="4" fill="{OUT}"/><ellipse cx="{cx + ex}" cy="{ey}" rx="3" ry="4" fill="{OUT}"/>'
                f'<circle cx="{cx - ex + 1}" cy="{ey - 1.5}" r="1.2" fill="#fff"/><circle cx="{cx + ex + 1}" cy="{ey - 1.5}" r="1.2" fill="#fff"/>')
    elif eyes == 'big':
        out += (f'<ellipse cx="{cx - ex}" cy="{ey}" rx="4.5" ry="5.5" fill="{OUT}"/><ellipse cx="{cx + ex}" cy="{ey}" rx="4.5" ry="5.5" fill="{OUT}"/>'
                f'<circle cx="{cx - ex + 1.5}" cy="{ey - 2}" r="1.8" fill="#fff"/><circle cx="{cx + ex + 1.5}" cy="{ey - 2}" r="1.8" fill="#fff"/>')
    out += (f'<circle cx="{cx - r * 0.62}" cy="{cy + r * 0.3}" r="4" fill="#ff7a8a" opacity="0.45"/>'
            f'<circle cx="{cx + r * 0.62}" cy="{cy + r * 0.3}" r="4" fill="#ff7a8a" opacity="0.45"/>')
    if mouth == 'smile':
        out += f'<path d="M{cx - 7} {cy + r * 0.42} Q{cx} {cy + r * 0.72} {cx + 7} {cy + r * 0.42}" fill="none" {line(3)}/>'
    elif mouth == 'open':
        out += f'<path d="M{cx - 7} {cy + r * 0.38} Q{cx} {cy + r * 0.85} {cx + 7} {cy + r * 0.38} Z" fill="#b0394f" {line(3)}/>'
    return out


def portraits():
    out = {}
    out['Normal'] = portrait('#7cc8f0', bust('#3f7fd8') + face() +
                             f'<path d="M40 58 C38 36 54 30 66 32 C80 32 90 42 88 58 C82 46 72 42 60 44 C52 46 44 50 40 58 Z" fill="#7a4a2a" {line(3.5)}/>')
    out['Kid'] = portrait('#ffd36b', bust('#ef5a6f') + face(cy=64, r=22, eyes='big', mouth='open') +
                          f'<path d="M42 58 C42 38 86 38 86 58 Z" fill="#3fae5a" {line(3.5)}/>'
                          f'<path d="M84 56 L102 58 L86 62 Z" fill="#3fae5a" {line(3)}/>')
    out['VipVisitor'] = portrait('#b48cf0', bust('#2d2a3a') +
                                 f'<path d="M56 92 L64 110 L72 92 Z" fill="#fff" {line(2.5)}/>'
                                 f'<path d="M56 96 L64 100 L56 104 Z M72 96 L64 100 L72 104 Z" fill="#e8404f" {line(2)}/>' + face() +
                                 f'<rect x="46" y="14" width="36" height="26" rx="3" fill="#2d2a3a" {line(3.5)}/>'
                                 f'<rect x="38" y="36" width="52" height="8" rx="4" fill="#2d2a3a" {line(3.5)}/>'
                                 f'<rect x="46" y="30" width="36" height="5" fill="#ffc93c"/>'
                                 f'<circle cx="55" cy="62" r="6" fill="none" stroke="#ffc93c" stroke-width="2.5"/>')
    out['Ghost'] = portrait('#4a3d73',
                            f'<path d="M32 132 L32 62 C32 30 96 30 96 62 L96 132 Z" fill="#f4f0ff" {line(4)}/>'
                            + shine(52, 48, 10, 6) +
                            f'<ellipse cx="52" cy="64" rx="6" ry="9" fill="{OUT}"/><ellipse cx="76" cy="64" rx="6" ry="9" fill="{OUT}"/>'
                            f'<ellipse cx="64" cy="86" rx="7" ry="9" fill="{OUT}"/>')
    out['Alien'] = portrait('#2b3470', bust('#9aa3d8') +
                            f'<path d="M50 32 L42 14 M78 32 L86 14" {line(3.5)}/>'
                            f'<circle cx="42" cy="14" r="5" fill="#ff5fb0" {line(3)}/><circle cx="86" cy="14" r="5" fill="#ff5fb0" {line(3)}/>'
                            f'<path d="M64 88 C44 88 34 70 34 56 C34 38 48 28 64 28 C80 28 94 38 94 56 C94 70 84 88 64 88 Z" fill="#86e070" {line(4)}/>'
                            f'<ellipse cx="51" cy="58" rx="9" ry="6" fill="{OUT}" transform="rotate(25 51 58)"/>'
                            f'<ellipse cx="77" cy="58" rx="9" ry="6" fill="{OUT}" transform="rotate(-25 77 58)"/>'
                            f'<circle cx="53" cy="56" r="2" fill="#fff"/><circle cx="79" cy="56" r="2" fill="#fff"/>'
                            f'<path d="M58 76 Q64 80 70 76" fill="none" {line(2.5)}/>')
    def spots(points):
        return ''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="#7a4a1a"/>' for x, y in points)
    out['Leopard'] = portrait('#a8e05f', bust('#f0b440') + spots([(34, 110), (52, 104), (76, 106), (94, 112)]) +
                              f'<circle cx="42" cy="36" r="9" fill="#f0b440" {line(3.5)}/><circle cx="86" cy="36" r="9" fill="#f0b440" {line(3.5)}/>'
                              f'<circle cx="64" cy="58" r="28" fill="#f0b440" {line(4)}/>' +
                              spots([(44, 50), (84, 48), (50, 40), (78, 40), (40, 64), (88, 64)]) +
                              face(cy=64, r=17, eyes='dot', mouth='smile'))
    out['Pimrofan'] = portrait('#ff9ac8', bust('#7a5cf0') + face() +
                               f'<path d="M40 56 C40 32 88 32 88 56 C80 44 48 44 40 56 Z" fill="#f2d24a" {line(3.5)}/>'
                               f'<rect x="38" y="44" width="52" height="7" rx="3" fill="#ef5a6f" {line(2.5)}/>'
                               + star(64, 47, 6, '#ffe14a', 2) +
                               f'<circle cx="102" cy="96" r="14" fill="#ff5fb0" {line(3)}/>'
                               f'<circle cx="26" cy="96" r="14" fill="#4fe0f0" {line(3)}/>')
    out['Mascot'] = portrait('#ffe08a', bust('#c98a4a', skin='#c98a4a', neck=False) +
                             f'<circle cx="40" cy="34" r="12" fill="#c98a4a" {line(4)}/><circle cx="88" cy="34" r="12" fill="#c98a4a" {line(4)}/>'
                             f'<circle cx="40" cy="34" r="6" fill="#f2c28a"/><circle cx="88" cy="34" r="6" fill="#f2c28a"/>'
                             f'<circle cx="64" cy="60" r="30" fill="#c98a4a" {line(4)}/>'
                             f'<ellipse cx="64" cy="72" rx="14" ry="10" fill="#f2dcb8" {line(3)}/>'
                             f'<ellipse cx="64" cy="67" rx="5" ry="3.5" fill="{OUT}"/>'
                             f'<circle cx="52" cy="54" r="3.5" fill="{OUT}"/><circle cx="76" cy="54" r="3.5" fill="{OUT}"/>'
                             f'<path d="M58 76 Q64 81 70 76" fill="none" {line(2.5)}/>')
    out['Engineer'] = portrait('#8fd0c0', bust('#f08a2b') +
                               f'<rect x="44" y="92" width="8" height="40" fill="#e8e04a" opacity="0.9"/><rect x="76" y="92" width="8" height="40" fill="#e8e04a" opacity="0.9"/>'
                               + face() +
                               f'<path d="M36 52 C36 26 92 26 92 52 Z" fill="#ffc93c" {line(4)}/>'
                               f'<rect x="32" y="50" width="64" height="8" rx="4" fill="#ffc93c" {line(3.5)}/>'
                               f'<rect x="60" y="28" width="8" height="22" fill="#f0a72b"/>'
                               f'<path d="M96 100 L112 84 M108 80 C104 84 110 90 114 86 C118 82 112 76 108 80 Z" fill="#b8c0cc" {line(3.5)}/>')
    out['DogTeam'] = portrait('#8fc8ff', bust('#3f7fd8', skin='#e8c090', neck=False) +
                              f'<path d="M36 40 C26 50 28 76 38 80 C46 70 48 52 44 42 Z" fill="#8a5a34" {line(3.5)}/>'
                              f'<path d="M92 40 C102 50 100 76 90 80 C82 70 80 52 84 42 Z" fill="#8a5a34" {line(3.5)}/>'
                              f'<ellipse cx="64" cy="60" rx="26" ry="28" fill="#e8c090" {line(4)}/>'
                              f'<ellipse cx="64" cy="74" rx="12" ry="9" fill="#fff1dc" {line(3)}/>'
                              f'<ellipse cx="64" cy="69" rx="5" ry="4" fill="{OUT}"/>'
                              f'<circle cx="54" cy="56" r="3.5" fill="{OUT}"/><circle cx="74" cy="56" r="3.5" fill="{OUT}"/>'
                              f'<path d="M60 80 Q64 88 68 80" fill="#ff7a8a" {line(2.5)}/>'
                              f'<path d="M44 98 L84 98" stroke="#ef5a6f" stroke-width="6" stroke-linecap="round"/>'
                              f'<circle cx="64" cy="104" r="5" fill="#ffc93c" {line(2.5)}/>')
    out['MagicGirl'] = portrait('#c8a8ff', bust('#8a4ad8') + face() +
                                f'<path d="M40 62 C36 44 42 36 52 36 L76 36 C86 36 92 44 88 62 C84 50 76 46 64 46 C52 46 44 50 40 62 Z" fill="#ff8ac0" {line(3.5)}/>'
                                f'<path d="M28 44 L100 44 L92 38 L74 36 L60 4 L50 36 L36 38 Z" fill="#4a2a8a" {line(4)}/>'
                                + star(66, 28, 6, '#ffe14a', 2) +
                                f'<path d="M96 126 L110 92" {line(4)}/>' + star(111, 90, 8, '#ffe14a', 2.5))
    return out


# ---- the shop's chests -------------------------------------------------------------

def chest(wood, band, gem):
    body = (shadow(64, 112, 48, 8) +
            f'<path d="M18 58 L110 58 L110 106 C110 110 108 112 104 112 L24 112 C20 112 18 110 18 106 Z" fill="{wood}" {line(4)}/>'
            f'<path d="M18 58 C18 30 34 20 64 20 C94 20 110 30 110 58 Z" fill="{wood}" {line(4)}/>'
            f'<path d="M26 52 C28 34 40 28 62 26" fill="none" stroke="#fff" stroke-width="5" opacity="0.35" stroke-linecap="round"/>'
            f'<path d="M18 98 L110 98 L110 106 C110 110 108 112 104 112 L24 112 C20 112 18 110 18 106 Z" fill="#000" opacity="0.18"/>'
            f'<rect x="14" y="54" width="100" height="10" rx="3" fill="{band}" {line(3.5)}/>'
            f'<path d="M34 22 L34 112 M94 22 L94 112" stroke="{band}" stroke-width="8"/>'
            f'<path d="M30 24 L30 112 M38 21 L38 112 M90 21 L90 112 M98 24 L98 112" stroke="{OUT}" stroke-width="2"/>'
            f'<rect x="52" y="50" width="24" height="28" rx="5" fill="{band}" {line(3.5)}/>'
            f'<path d="M64 56 L70 64 L64 72 L58 64 Z" fill="{gem}" {line(2.5)}/>')
    return svg(128, 128, body)


# ---- particles and effects -----------------------------------------------------------

def sparkle(col):
    body = (f'<path d="M32 2 C35 22 42 29 62 32 C42 35 35 42 32 62 C29 42 22 35 2 32 C22 29 29 22 32 2 Z" fill="{col}" {line(3)}/>'
            f'<path d="M32 14 C33 26 38 31 50 32 C38 33 33 38 32 50 C31 38 26 33 14 32 C26 31 31 26 32 14 Z" fill="#fff" opacity="0.7"/>')
    return svg(64, 64, body)


def coin():
    body = (f'<circle cx="32" cy="33" r="27" fill="#c8861a" {line(3.5)}/>'
            f'<circle cx="32" cy="30" r="27" fill="#ffc93c" {line(3.5)}/>'
            f'<circle cx="32" cy="30" r="19" fill="none" stroke="#e09a1a" stroke-width="4"/>'
            f'<path d="M32 18 L32 42 M26 24 C26 20 38 20 38 25 C38 30 26 30 26 35 C26 40 38 40 38 36" fill="none" stroke="#b86e10" stroke-width="4" stroke-linecap="round"/>'
            + shine(22, 18, 7, 4))
    return svg(64, 64, body)


def gem():
    body = (f'<path d="M14 22 L24 8 L40 8 L50 22 L32 56 Z" fill="#3fd08a" {line(3.5)}/>'
            f'<path d="M14 22 L50 22 M24 8 L28 22 L32 56 L36 22 L40 8" fill="none" stroke="{OUT}" stroke-width="2"/>'
            f'<path d="M24 8 L28 22 L14 22 Z" fill="#9af0c8"/><path d="M36 22 L32 56 L50 22 Z" fill="#1fa06a"/>')
    return svg(64, 64, body)


def puff(col):
    body = (f'<path d="M14 44 C4 44 4 30 14 30 C12 18 28 12 34 22 C40 12 58 16 54 30 C62 32 62 46 52 46 Z" fill="{col}" {line(3)}/>'
            + shine(26, 28, 8, 5))
    return svg(64, 64, body)


def confetti():
    body = ''.join(f'<rect x="{x}" y="{y}" width="10" height="16" rx="2" fill="{c}" transform="rotate({r} {x + 5} {y + 8})" {line(2)}/>'
                   for x, y, r, c in [(8, 8, 20, '#ef5a6f'), (36, 6, -30, '#ffc93c'), (20, 36, 60, '#4fe0f0'), (42, 38, -10, '#86e070')])
    return svg(64, 64, body)


def drop(col):
    body = f'<path d="M32 6 C40 22 50 32 50 42 C50 54 42 60 32 60 C22 60 14 54 14 42 C14 32 24 22 32 6 Z" fill="{col}" {line(3)}/>' + shine(25, 40, 5, 8, 15)
    return svg(64, 64, body)


def snowflake():
    return svg(64, 64, f'<g transform="translate(0 0)">{flake(32, 32, 26).replace("#fff", "#dff2ff").replace("2.5", "6")}'
                       f'{flake(32, 32, 26).replace("2.5", "2.5")}</g>'.replace('stroke-width="6"', f'stroke-width="7" ').replace('#dff2ff', OUT) +
               flake(32, 32, 25).replace('#fff', '#dff2ff'))


# ---- the park's ground pieces ----------------------------------------------------------

def slot():
    # An empty building plot: a paved square with corner studs (a tile by design, drawn as one).
    body = (f'<rect x="6" y="6" width="116" height="116" rx="14" fill="#d9c9a3" opacity="0.55" {line(4)}/>'
            f'<rect x="20" y="20" width="88" height="88" rx="8" fill="none" stroke="#fff" stroke-width="4" stroke-dasharray="12 8" opacity="0.8"/>'
            f'<path d="M64 44 L64 84 M44 64 L84 64" stroke="#fff" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M64 44 L64 84 M44 64 L84 64" stroke="{OUT}" stroke-width="2" stroke-linecap="round" opacity="0.4"/>')
    return svg(128, 128, body)


def aura_area():
    # The ground a building's aura reaches: a white disc with a brighter rim, tinted by its owner.
    body = ('<circle cx="64" cy="64" r="61" fill="#fff" opacity="0.55"/>'
            '<circle cx="64" cy="64" r="58" fill="none" stroke="#fff" stroke-width="6"/>')
    return svg(128, 128, body)


def grid_cell(rim):
    # A plot's paving once a building stands on it: a square of flagstones, its rim gold for a premium plot.
    body = (f'<rect x="4" y="4" width="120" height="120" rx="12" fill="#d9c9a3" {line(4)}/>'
            f'<rect x="4" y="4" width="120" height="120" rx="12" fill="none" stroke="{rim}" stroke-width="6" opacity="0.9"/>'
            '<path d="M64 10 L64 118 M10 64 L118 64" stroke="#b8a47c" stroke-width="3" opacity="0.7"/>'
            '<path d="M14 20 C30 12 50 10 60 12" fill="none" stroke="#fff" stroke-width="5" opacity="0.35" stroke-linecap="round"/>')
    return svg(128, 128, body)


def helipad():
    # The helicopter's landing pad: a round concrete pad, its yellow ring and the white H.
    body = (shadow(64, 70, 58, 54) +
            f'<circle cx="64" cy="64" r="58" fill="#8a94a8" {line(4)}/>'
            f'<path d="M18 52 C26 28 46 14 70 14" fill="none" stroke="#fff" stroke-width="6" opacity="0.3" stroke-linecap="round"/>'
            f'<path d="M110 84 C100 106 80 118 58 118" fill="none" stroke="#5d667a" stroke-width="6" opacity="0.45" stroke-linecap="round"/>'
            f'<circle cx="64" cy="64" r="44" fill="none" stroke="#ffc93c" stroke-width="7"/>'
            f'<circle cx="64" cy="64" r="44" fill="none" stroke="{OUT}" stroke-width="1.5" opacity="0.5"/>'
            f'<path d="M46 40 L46 88 M82 40 L82 88 M46 64 L82 64" fill="none" {line(15)}/>'
            f'<path d="M46 40 L46 88 M82 40 L82 88 M46 64 L82 64" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round"/>')
    return svg(128, 128, body)


def fan_arrow():
    # A gust of the fan's wind: a white arrow with curled tails (tinted by its owner).
    body = (f'<path d="M8 40 C24 30 40 30 56 40 L56 26 L90 48 L56 70 L56 56 C40 66 24 66 8 56 C16 50 16 46 8 40 Z" fill="#fff" {line(4)}/>'
            f'<path d="M20 44 C30 40 40 40 50 44" fill="none" stroke="#cfe8ff" stroke-width="4" stroke-linecap="round"/>')
    return svg(96, 96, body)


def main():
    write('Park/FanArrow.svg', fan_arrow())
    write('WorldMap/IslandMain.svg', main_island())
    write('WorldMap/IslandSpooky.svg', spooky_island())
    write('WorldMap/IslandSpace.svg', space_island())
    write('WorldMap/IslandWinter.svg', winter_island())
    write('UI/ButtonGreen.svg', green_button())
    for name, text in portraits().items():
        write(f'Portraits/{name}.svg', text)
    write('Shop/ChestWood.svg', chest('#b87a44', '#8a8f9a', '#4fe0f0'))
    write('Shop/ChestSilver.svg', chest('#6a8ad0', '#d8dde8', '#ff5fb0'))
    write('Shop/ChestGold.svg', chest('#a04ad0', '#ffc93c', '#3fd08a'))
    write('Effects/Sparkle.svg', sparkle('#ffe14a'))
    write('Effects/SparkleBlue.svg', sparkle('#8ae0ff'))
    write('Effects/Coin.svg', coin())
    write('Effects/Gem.svg', gem())
    write('Effects/Smoke.svg', puff('#e8e4f0'))
    write('Effects/Confetti.svg', confetti())
    write('Effects/Drop.svg', drop('#9ad86a'))
    write('Effects/Snowflake.svg', svg(64, 64, flake(32, 32, 26).replace('#fff', OUT).replace('2.5', '7') + flake(32, 32, 26)))
    # White pictures for particles: the particle system tints them with its colours.
    write('Effects/ParticleSparkle.svg', sparkle('#ffffff').replace(f'stroke="{OUT}"', 'stroke="#c8c8d0"'))
    write('Effects/ParticlePuff.svg', puff('#ffffff').replace(f'stroke="{OUT}"', 'stroke="#c8c8d0"'))
    write('Effects/ParticleDrop.svg', drop('#ffffff').replace(f'stroke="{OUT}"', 'stroke="#c8c8d0"'))
    write('Park/Slot.svg', slot())
    write('Park/Helipad.svg', helipad())
    write('Park/AuraArea.svg', aura_area())
    write('Park/GridCell.svg', grid_cell('#efe3c4'))
    write('Park/GridCellPremium.svg', grid_cell('#ffc93c'))



# ---- the interface's stat icons: one badge, one white symbol ----------------------------

BADGES = {'money': '#f0a72b', 'time': '#4a9be8', 'people': '#4cb85a', 'ride': '#e8505f', 'service': '#9a6ae0'}
W = '#ffffff'


def badge(group, symbol, boost=False):
    col = BADGES[group]
    body = (f'<circle cx="64" cy="66" r="56" fill="#000" opacity="0.2"/>'
            f'<circle cx="64" cy="62" r="56" fill="{col}" {line(5)}/>'
            f'<path d="M20 52 C26 26 50 12 76 14 C60 20 40 32 34 58 Z" fill="#fff" opacity="0.3"/>'
            f'<g fill="{W}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">{symbol}</g>')
    if boost:
        body += (f'<circle cx="100" cy="98" r="20" fill="#4cb85a" {line(4)}/>'
                 f'<path d="M100 86 L110 100 L104 100 L104 110 L96 110 L96 100 L90 100 Z" fill="#fff" {line(2.5)}/>')
    return svg(128, 128, body)


SYMBOLS = {
    'ticket': '<path d="M26 44 L102 44 L102 56 C94 56 94 70 102 70 L102 82 L26 82 L26 70 C34 70 34 56 26 56 Z"/>'
              '<path d="M78 48 L78 78" stroke-dasharray="5 6" fill="none"/>',
    'coin': '<circle cx="64" cy="62" r="30"/><path d="M64 44 L64 80 M56 52 C56 46 72 46 72 53 C72 60 56 62 56 70 C56 78 72 78 72 72" fill="none"/>',
    'clock': '<circle cx="64" cy="64" r="32"/><path d="M64 44 L64 64 L78 72" fill="none"/><path d="M56 26 L72 26" />',
    'hourglass': '<path d="M40 28 L88 28 L88 34 C88 50 70 56 70 62 C70 68 88 74 88 92 L88 98 L40 98 L40 92 C40 74 58 68 58 62 C58 56 40 50 40 34 Z"/>'
                 '<path d="M52 90 C52 80 76 80 76 90 Z" fill="#f0a72b" stroke-width="2.5"/>',
    'reload': '<path d="M88 50 A28 28 0 1 0 92 68" fill="none" stroke="#fff" stroke-width="12"/>'
              '<path d="M88 50 A28 28 0 1 0 92 68" fill="none" stroke="none"/>'
              '<path d="M78 34 L100 42 L90 62 Z"/>',
    'people': '<circle cx="40" cy="50" r="11"/><path d="M24 88 C24 70 56 70 56 88 Z"/>'
              '<circle cx="88" cy="50" r="11"/><path d="M72 88 C72 70 104 70 104 88 Z"/>'
              '<circle cx="64" cy="44" r="13"/><path d="M44 92 C44 68 84 68 84 92 Z"/>',
    'seat': '<path d="M42 30 L58 30 L58 66 L88 66 L88 80 L42 80 Z"/><path d="M46 80 L46 98 M84 80 L84 98" fill="none"/>',
    'cushion': '<path d="M42 30 L58 30 L58 66 L88 66 L88 80 L42 80 Z"/><path d="M46 80 L46 98 M84 80 L84 98" fill="none"/>'
               '<ellipse cx="72" cy="62" rx="20" ry="8" fill="#ff8ac0"/>',
    'bus': '<rect x="28" y="36" width="72" height="48" rx="10"/><path d="M34 46 L94 46 L94 62 L34 62 Z" fill="#8ae0ff" stroke-width="3"/>'
           '<circle cx="46" cy="88" r="8"/><circle cx="84" cy="88" r="8"/>',
    'gate': '<path d="M30 96 L30 50 C30 28 98 28 98 50 L98 96 L82 96 L82 54 C82 42 46 42 46 54 L46 96 Z"/>',
    'bolt': '<path d="M70 22 L38 70 L60 70 L52 104 L90 52 L66 52 Z"/>',
    'star': '<path d="M64 26 L74 50 L100 52 L80 69 L86 95 L64 81 L42 95 L48 69 L28 52 L54 50 Z"/>',
    'wrench': '<path d="M40 96 L70 66 C62 50 72 30 90 32 L80 44 L84 52 L92 54 L102 44 C104 62 86 74 72 68 L46 102 C42 106 36 100 40 96 Z"/>',
    'ghost': '<path d="M38 98 L38 58 C38 30 90 30 90 58 L90 98 L81 90 L72 98 L64 90 L56 98 L47 90 Z"/>'
             '<ellipse cx="54" cy="60" rx="5" ry="7" fill="#2d2438" stroke="none"/><ellipse cx="74" cy="60" rx="5" ry="7" fill="#2d2438" stroke="none"/>',
    'dizzy': '<circle cx="64" cy="64" r="32" fill="#b8ec8a"/><path d="M50 56 C50 50 60 50 58 58 M78 56 C78 50 68 50 70 58" fill="none" stroke-width="3.5"/>'
             '<path d="M52 80 C58 74 70 86 76 78" fill="none"/>',
    'glasses': '<path d="M22 54 L106 54 L102 80 L72 80 L64 68 L56 80 L26 80 Z"/>'
               '<path d="M30 60 L54 60 L52 74 L32 74 Z" fill="#e8505f" stroke-width="2.5"/><path d="M74 60 L98 60 L96 74 L76 74 Z" fill="#4a9be8" stroke-width="2.5"/>',
    'camera': '<rect x="26" y="42" width="76" height="50" rx="8"/><path d="M46 42 L52 32 L76 32 L82 42 Z"/>'
              '<circle cx="64" cy="67" r="15" fill="#8ae0ff"/><circle cx="64" cy="67" r="6" fill="#2d2438" stroke="none"/>',
    'box': '<path d="M30 46 L64 32 L98 46 L98 86 L64 100 L30 86 Z"/><path d="M30 46 L64 60 L98 46 M64 60 L64 100" fill="none"/>',
    'arrows': '<path d="M26 64 L44 48 L44 58 L84 58 L84 48 L102 64 L84 80 L84 70 L44 70 L44 80 Z"/>',
    'speed': '<path d="M44 30 L44 98 M44 30 L84 30 L84 98" fill="none" stroke="#fff" stroke-width="12"/>'
             '<path d="M44 30 L44 98 M44 30 L84 30 L84 98" fill="none" stroke-width="3"/>'
             '<path d="M96 50 L110 50 M92 64 L110 64 M96 78 L110 78" fill="none"/>',
}

STAT_ICONS = {
    'EntryTicket': ('money', 'ticket', False), 'EntryTicketBoost': ('money', 'ticket', True),
    'IncomePerMinute': ('money', 'coin', False), 'IncomeBoost': ('money', 'coin', True),
    'ServiceTime': ('time', 'clock', False), 'WaitingTime': ('time', 'hourglass', False),
    'ReloadTime': ('time', 'reload', False), 'RestockSpeed': ('service', 'box', True),
    'StockCapacity': ('service', 'box', False), 'QueueLength': ('people', 'people', False),
    'SeatsAmount': ('people', 'seat', False), 'ComfortSeats': ('people', 'cushion', False),
    'BusCapacity': ('people', 'bus', False), 'BusFrequency': ('time', 'bus', True),
    'GateSize': ('people', 'gate', False), 'GateSpeed': ('time', 'speed', False),
    'BoostSpeed': ('ride', 'bolt', True), 'MadTime': ('ride', 'bolt', False),
    'AttractionImproved': ('ride', 'star', False), 'Improvement': ('service', 'star', True),
    'Renovation': ('service', 'wrench', False), 'Fear': ('ride', 'ghost', False),
    'Nausea': ('ride', 'dizzy', False), 'Glasses3D': ('service', 'glasses', False),
    'PhotoBooth': ('service', 'camera', False),
}


def stat_icons():
    for name, (group, symbol, boost) in STAT_ICONS.items():
        write(f'UI/Stats/{name}.svg', badge(group, SYMBOLS[symbol], boost))


# ---- the park's visitors: one figure per kind, seen from the front ------------------------
# A square picture, the figure standing on its ground shadow, the head high
# enough for a hat in the figure's hat slot and a free right hand for its object.

TONES = {1: '#fbdcc4', 2: '#f6c9a0', 3: '#dba673', 4: '#a8724a', 5: '#70482c'}
SHIRTS = {1: '#3fb8a8', 2: '#3f7fd8', 3: '#4cb85a', 4: '#e8505f', 5: '#9a6ae0'}
HAIR = {1: '#e8b84a', 2: '#7a4a2a', 3: '#3a2a20', 4: '#2a1e18', 5: '#1e1612'}


def figure(skin, shirt, legs, head, hair='', extra='', arms=None, head_r=20, head_y=36, body_top=56, body_bottom=96):
    """A standing visitor: legs, body, arms, head; `head` adds the face, `hair` goes over the head."""
    arms = arms or shirt
    return (shadow(64, 120, 30, 6) +
            # legs and shoes
            f'<path d="M50 {body_bottom - 4} L50 112 L61 112 L61 {body_bottom - 4} Z M67 {body_bottom - 4} L67 112 L78 112 L78 {body_bottom - 4} Z" fill="{legs}" {line(3.5)}/>'
            f'<path d="M46 114 C46 108 62 108 62 114 Z M66 114 C66 108 82 108 82 114 Z" fill="{OUT}" {line(3)}/>'
            # arms, then the body over them
            f'<path d="M40 {body_top + 6} C30 {body_top + 14} 30 {body_top + 30} 34 {body_top + 38}" fill="none" stroke="{OUT}" stroke-width="13" stroke-linecap="round"/>'
            f'<path d="M40 {body_top + 6} C30 {body_top + 14} 30 {body_top + 30} 34 {body_top + 38}" fill="none" stroke="{arms}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M88 {body_top + 6} C98 {body_top + 14} 98 {body_top + 30} 94 {body_top + 38}" fill="none" stroke="{OUT}" stroke-width="13" stroke-linecap="round"/>'
            f'<path d="M88 {body_top + 6} C98 {body_top + 14} 98 {body_top + 30} 94 {body_top + 38}" fill="none" stroke="{arms}" stroke-width="7" stroke-linecap="round"/>'
            f'<circle cx="34" cy="{body_top + 40}" r="5.5" fill="{skin}" {line(3)}/><circle cx="94" cy="{body_top + 40}" r="5.5" fill="{skin}" {line(3)}/>'
            f'<path d="M42 {body_bottom} L42 {body_top + 10} C42 {body_top} 52 {body_top - 2} 64 {body_top - 2} C76 {body_top - 2} 86 {body_top} 86 {body_top + 10} L86 {body_bottom} Z" fill="{shirt}" {line(4)}/>'
            f'<path d="M42 {body_bottom} L42 {body_bottom - 10} L86 {body_bottom - 10} L86 {body_bottom} Z" fill="#000" opacity="0.18"/>'
            f'<path d="M48 {body_bottom - 14} L48 {body_top + 10} C48 {body_top + 4} 54 {body_top + 2} 60 {body_top + 2}" fill="none" stroke="#fff" stroke-width="4" opacity="0.35" stroke-linecap="round"/>'
            + extra +
            # head
            f'<circle cx="64" cy="{head_y}" r="{head_r}" fill="{skin}" {line(4)}/>' + head + hair)


def eyes(y=37, dx=7, big=False):
    rx, ry = (3.4, 4.4) if big else (2.6, 3.4)
    return (f'<ellipse cx="{64 - dx}" cy="{y}" rx="{rx}" ry="{ry}" fill="{OUT}"/><ellipse cx="{64 + dx}" cy="{y}" rx="{rx}" ry="{ry}" fill="{OUT}"/>'
            f'<circle cx="{64 - dx + 1}" cy="{y - 1.5}" r="1.1" fill="#fff"/><circle cx="{64 + dx + 1}" cy="{y - 1.5}" r="1.1" fill="#fff"/>')


def smile(y=45, w=6):
    return f'<path d="M{64 - w} {y} Q64 {y + 5} {64 + w} {y}" fill="none" {line(2.5)}/>'


def cheeks(y=43, dx=12):
    return (f'<circle cx="{64 - dx}" cy="{y}" r="3" fill="#ff7a8a" opacity="0.45"/>'
            f'<circle cx="{64 + dx}" cy="{y}" r="3" fill="#ff7a8a" opacity="0.45"/>')


def normal_visitor(tone):
    skin, shirt, hair = TONES[tone], SHIRTS[tone], HAIR[tone]
    head = eyes() + cheeks() + smile()
    top = (f'<path d="M44 34 C42 12 60 10 68 12 C82 12 88 24 84 36 C80 26 72 22 62 24 C54 26 48 30 44 34 Z" fill="{hair}" {line(3.5)}/>')
    return svg(128, 128, figure(skin, shirt, '#4a5a7a', head, top))


def kid_visitor(tone):
    skin = TONES[tone]
    shirt = {1: '#ffb13c', 2: '#ef5a6f', 3: '#ef5a6f', 4: '#4fc0e8', 5: '#ffc93c'}[tone]
    head = eyes(y=46, dx=8, big=True) + cheeks(y=53, dx=13) + f'<path d="M58 54 Q64 61 70 54 Z" fill="#b0394f" {line(2.5)}/>'
    # a cap with its peak to the side
    cap = (f'<path d="M42 40 C42 20 86 20 86 40 Z" fill="#3fae5a" {line(3.5)}/>'
           f'<path d="M84 38 L102 40 L86 44 Z" fill="#3fae5a" {line(3)}/>'
           f'<circle cx="64" cy="22" r="3" fill="#ffc93c" {line(2)}/>')
    # a kid: a bigger head, a shorter body, shorts
    return svg(128, 128, figure(skin, shirt, '#3f7fd8', head, cap, head_r=23, head_y=44, body_top=70, body_bottom=100))


def vip_visitor():
    skin = TONES[2]
    shirt_front = (f'<path d="M56 56 L64 80 L72 56 Z" fill="#fff" {line(2.5)}/>'
                   f'<path d="M56 60 L64 64 L56 68 Z M72 60 L64 64 L72 68 Z" fill="#e8404f" {line(2)}/>'
                   f'<circle cx="64" cy="76" r="1.8" fill="#ffc93c"/><circle cx="64" cy="86" r="1.8" fill="#ffc93c"/>')
    head = eyes() + smile() + f'<circle cx="71" cy="37" r="5.5" fill="none" stroke="#ffc93c" stroke-width="2.5"/>'
    hat = (f'<rect x="50" y="4" width="28" height="20" rx="2" fill="#2d2a3a" {line(3.5)}/>'
           f'<rect x="42" y="21" width="44" height="6" rx="3" fill="#2d2a3a" {line(3.5)}/>'
           f'<rect x="50" y="16" width="28" height="4" fill="#ffc93c"/>')
    return svg(128, 128, figure(skin, '#2d2a3a', '#2d2a3a', head, hat, extra=shirt_front, arms='#2d2a3a'))


def ghost_visitor():
    body = (shadow(64, 120, 26, 5) +
            f'<path d="M34 108 L34 50 C34 18 94 18 94 50 L94 108 L84 100 L74 110 L64 100 L54 110 L44 100 Z" fill="#f4f0ff" {line(4)}/>'
            f'<path d="M34 96 L34 108 L44 100 L54 110 L64 100 L74 110 L84 100 L94 108 L94 96 C80 104 48 104 34 96 Z" fill="#c8bce8"/>'
            f'<path d="M34 108 L34 50 C34 18 94 18 94 50 L94 108 L84 100 L74 110 L64 100 L54 110 L44 100 Z" fill="none" {line(4)}/>'
            + shine(50, 36, 9, 6) +
            f'<path d="M28 64 C20 60 18 70 26 74 M100 64 C108 60 110 70 102 74" fill="none" {line(4)}/>'
            f'<ellipse cx="54" cy="52" rx="5" ry="8" fill="{OUT}"/><ellipse cx="74" cy="52" rx="5" ry="8" fill="{OUT}"/>'
            f'<ellipse cx="64" cy="72" rx="6" ry="8" fill="{OUT}"/>'
            f'<circle cx="46" cy="62" r="3.5" fill="#ff9ac8" opacity="0.5"/><circle cx="82" cy="62" r="3.5" fill="#ff9ac8" opacity="0.5"/>')
    return svg(128, 128, body)


def alien_visitor():
    skin = '#86e070'
    head = (f'<ellipse cx="55" cy="38" rx="6" ry="4" fill="{OUT}" transform="rotate(25 55 38)"/>'
            f'<ellipse cx="73" cy="38" rx="6" ry="4" fill="{OUT}" transform="rotate(-25 73 38)"/>'
            f'<circle cx="56" cy="37" r="1.4" fill="#fff"/><circle cx="74" cy="37" r="1.4" fill="#fff"/>'
            f'<path d="M60 48 Q64 51 68 48" fill="none" {line(2.5)}/>')
    antennae = (f'<path d="M54 20 L46 6 M74 20 L82 6" {line(3.5)}/>'
                f'<circle cx="46" cy="6" r="4.5" fill="#ff5fb0" {line(3)}/><circle cx="82" cy="6" r="4.5" fill="#ff5fb0" {line(3)}/>')
    suit = (f'<path d="M42 74 L86 74" stroke="#4fe0f0" stroke-width="5"/>'
            f'<circle cx="64" cy="66" r="5" fill="#4fe0f0" {line(2.5)}/>')
    return svg(128, 128, antennae + figure(skin, '#9aa3d8', '#5d6091', head, extra=suit, head_r=22, head_y=38))


def astronaut_visitor():
    head = (f'<path d="M48 36 C48 26 80 26 80 36 C80 46 48 46 48 36 Z" fill="#4fe0f0" {line(3)}/>'
            + shine(58, 33, 6, 3) +
            f'<path d="M56 40 Q64 44 72 40" fill="none" stroke="#2d6a8a" stroke-width="2" stroke-linecap="round"/>')
    suit = (f'<rect x="54" y="64" width="20" height="14" rx="3" fill="#dfe6f0" {line(2.5)}/>'
            f'<circle cx="59" cy="71" r="2.5" fill="#e8505f"/><circle cx="69" cy="71" r="2.5" fill="#4a9be8"/>')
    return svg(128, 128, figure('#f2f4ff', '#f2f4ff', '#dfe6f0', head, extra=suit, arms='#f2f4ff', head_r=24, head_y=36))


def leopard_visitor():
    fur = '#f0b440'

    def spots(points):
        return ''.join(f'<circle cx="{x}" cy="{y}" r="2.6" fill="#7a4a1a"/>' for x, y in points)
    ears = (f'<circle cx="46" cy="20" r="8" fill="{fur}" {line(3.5)}/><circle cx="82" cy="20" r="8" fill="{fur}" {line(3.5)}/>'
            f'<circle cx="46" cy="20" r="3.5" fill="#ffd6a0"/><circle cx="82" cy="20" r="3.5" fill="#ffd6a0"/>')
    head = (spots([(50, 26), (78, 26), (58, 20), (72, 20)]) +
            f'<ellipse cx="64" cy="44" rx="9" ry="6" fill="#fff1dc" {line(2.5)}/>'
            f'<ellipse cx="64" cy="41" rx="3" ry="2.2" fill="{OUT}"/>' + eyes(y=34) + smile(y=46, w=4))
    body_spots = spots([(50, 70), (60, 80), (76, 68), (72, 86), (52, 88)])
    tail = f'<path d="M86 92 C104 92 108 74 100 66" fill="none" {line(9)}/><path d="M86 92 C104 92 108 74 100 66" fill="none" stroke="{fur}" stroke-width="4" stroke-linecap="round"/>'
    return svg(128, 128, ears + tail + figure(fur, fur, fur, head, extra=body_spots, arms=fur))


def visitors():
    for tone in TONES:
        write(f'Visitors/Normal{tone}.svg', normal_visitor(tone))
        write(f'Visitors/Kid{tone}.svg', kid_visitor(tone))
    write('Visitors/VipVisitor.svg', vip_visitor())
    write('Visitors/Ghost.svg', ghost_visitor())
    write('Visitors/Alien.svg', alien_visitor())
    write('Visitors/Astronaut.svg', astronaut_visitor())
    write('Visitors/Leopard.svg', leopard_visitor())


# ---- the interface's badges: the VIP club's features, the trophy cards' marks, the opening gift ---

BADGES.update({'silver': '#aab4c4', 'golden': '#f0c030', 'gems': '#3fc0a0'})
SYMBOLS.update({
    'gem': '<path d="M34 50 L48 30 L80 30 L94 50 L64 98 Z"/><path d="M34 50 L94 50 M48 30 L56 50 L64 98 L72 50 L80 30" fill="none" stroke-width="3"/>',
    'hammer': '<path d="M44 100 L76 60" fill="none" stroke="#fff" stroke-width="12"/><path d="M44 100 L76 60" fill="none" stroke-width="3"/>'
              '<path d="M60 42 L84 30 L100 50 L78 66 Z"/>',
})
FEATURE_ICONS = {
    'icon_gems': ('gems', 'gem', False), 'icon_gate_silver': ('silver', 'gate', False),
    'icon_gate_golden': ('golden', 'gate', False), 'icon_build_speed': ('time', 'hammer', True),
    'icon_token_booster': ('ride', 'ticket', True), 'icon_revenue_booster': ('money', 'coin', True),
}


def lock_badge():
    body = (f'<circle cx="32" cy="34" r="28" fill="#000" opacity="0.2"/>'
            f'<circle cx="32" cy="32" r="28" fill="#5a5670" {line(3.5)}/>'
            f'<path d="M22 28 L22 22 C22 10 42 10 42 22 L42 28" fill="none" {line(9)}/>'
            f'<path d="M22 28 L22 22 C22 10 42 10 42 22 L42 28" fill="none" stroke="#c8ccd8" stroke-width="4"/>'
            f'<rect x="16" y="27" width="32" height="24" rx="5" fill="#ffc93c" {line(3.5)}/>'
            f'<circle cx="32" cy="37" r="3.5" fill="{OUT}"/><path d="M32 38 L32 45" {line(3)}/>')
    return svg(64, 64, body)


def placed_badge():
    body = (f'<circle cx="32" cy="34" r="28" fill="#000" opacity="0.2"/>'
            f'<circle cx="32" cy="32" r="28" fill="#4cb85a" {line(3.5)}/>'
            f'<path d="M14 26 C18 14 30 8 40 10 C30 14 22 20 20 30 Z" fill="#fff" opacity="0.3"/>'
            f'<path d="M18 33 L28 43 L47 22" fill="none" {line(10)}/><path d="M18 33 L28 43 L47 22" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(64, 64, body)


def red_packet(opened):
    # A red envelope lying on its side, its gold seal at the left end; its amount stands under it.
    red, dark = ('#e8404f', '#b8283a') if not opened else ('#c9939a', '#a87078')
    seal = '#ffc93c' if not opened else '#d8c8a0'
    flap = (f'<path d="M10 14 L86 60 L10 106 Z" fill="{dark}" {line(4)}/>' if not opened else
            f'<path d="M10 14 L-2 60 L10 106 Z" fill="{dark}" {line(4)}/>'
            f'<path d="M10 14 L70 60 L10 106" fill="none" stroke="{dark}" stroke-width="3" opacity="0.7"/>')
    body = (f'<rect x="10" y="14" width="280" height="96" rx="12" fill="#000" opacity="0.2"/>'
            f'<rect x="10" y="10" width="280" height="96" rx="12" fill="{red}" {line(4)}/>'
            f'<path d="M22 18 L278 18" stroke="#fff" stroke-width="5" opacity="0.3" stroke-linecap="round"/>'
            + flap.replace('106', '106') +
            f'<circle cx="64" cy="58" r="18" fill="{seal}" {line(4)}/>'
            f'<circle cx="64" cy="58" r="10" fill="none" stroke="{OUT}" stroke-width="2" opacity="0.5"/>'
            f'<path d="M250 30 L262 30 M256 24 L256 36" stroke="{seal}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M240 86 L248 86 M244 82 L244 90" stroke="{seal}" stroke-width="2.5" stroke-linecap="round"/>')
    return svg(300, 120, body)


def badges():
    for name, (group, symbol, boost) in FEATURE_ICONS.items():
        write(f'UI/Features/{name}.svg', badge(group, SYMBOLS[symbol], boost))
    write('UI/Badges/Lock.svg', lock_badge())
    write('UI/Badges/Placed.svg', placed_badge())
    write('UI/Gifts/PacketClosed.svg', red_packet(False))
    write('UI/Gifts/PacketOpen.svg', red_packet(True))


# ---- the park's ground: grass and paving that meet without a drawn line ----------------------

def ground_tile(fill, light, dark, marks):
    # Seamless: the edge is the fill itself, only the faint bevel inside tells one tile from the next.
    body = (f'<rect width="64" height="64" fill="{fill}"/>'
            f'<path d="M1 63 L1 1 L63 1" fill="none" stroke="{light}" stroke-width="2" opacity="0.35"/>'
            f'<path d="M1 63 L63 63 L63 1" fill="none" stroke="{dark}" stroke-width="2" opacity="0.2"/>' + marks)
    return svg(64, 64, body)


def tiles():
    grass = ''.join(f'<path d="M{x} {y} l2 -6 l2 6" fill="none" stroke="#5fa844" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
                    for x, y in [(12, 20), (40, 14), (26, 42), (50, 48), (8, 54)])
    write('Park/TileGrass.svg', ground_tile('#7cc35a', '#9ad676', '#5fa844', grass))
    # The special parks' ground in their own palettes: dusk moss, moon dust, snow.
    moss = grass.replace('#5fa844', '#4f4068')
    write('Park/TileSpooky.svg', ground_tile('#6b5a86', '#86759f', '#45395e', moss))
    craters = ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.6:.1f}" fill="#6f72a3" opacity="0.6"/>'
                      for x, y, r in [(18, 20, 5), (46, 40, 4), (24, 50, 3)])
    write('Park/TileSpace.svg', ground_tile('#8c8fb8', '#a4a7cc', '#5d6091', craters))
    drifts = ''.join(f'<path d="M{x} {y} q6 -4 12 0" fill="none" stroke="#cfe0f2" stroke-width="2" stroke-linecap="round"/>'
                     for x, y in [(10, 22), (36, 14), (22, 46), (44, 52)])
    write('Park/TileSnow.svg', ground_tile('#eef6ff', '#ffffff', '#b9d3ee', drifts))
    # The road keeps its brick red (196/103/88); the grids know a road cell by its name, not its look.
    stones = ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#a85446" opacity="0.5"/>'
                     for x, y, rx, ry in [(16, 18, 5, 3), (44, 30, 4, 2.5), (26, 50, 6, 3), (52, 54, 3, 2)])
    write('Park/TileRoad.svg', ground_tile('#c46758', '#d88676', '#9a4a3e', stones))
    write('Park/TilePath.svg', ground_tile('#e0c49a', '#ecd6b4', '#bfa07a', ''))


main_pictures = main


def main():
    main_pictures()
    stat_icons()
    visitors()
    badges()
    tiles()


if __name__ == '__main__':
    main()
