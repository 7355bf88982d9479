#!/usr/bin/env python3
# The expected values of the gas calculation table, worked out from the formulas
# of the gas calculation independently of the program: each formula evaluated
# in double from left to right with every constant a float, each result rounded
# to a float before the next step uses it. The friction factor is the bisection
# of the liquid reference. Run it with python3; it prints the table's rows as
# the test lays them out.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'liquid'))
from liquid_reference import aligned_rows, c_float, f32, friction  # noqa: E402

PI = f32(3.14159)
AREA_DIVISOR = f32(576)
RANKINE = f32(459.67)
STD_T = f32(60)
STD_P = f32(14.696)
SECONDS = f32(60)
MOLAR_VOLUME = f32(379.46)
AIR_MW = f32(28.9644)
LBHR_FACTOR = f32(1737.864)
REYNOLDS_FACTOR = f32(22700)
GRADIENT_FACTOR = f32(43.5)
HUNDRED = f32(100)
TWELVE = f32(12)
SONIC_FACTOR = f32(69457.23)
SONIC_TERM = f32(31927404)


def gas(q, t, p, z, s, mu, d, e, length, eqd=0):
    q, t, p, z, s, mu, d, e, length, eqd = map(f32, (q, t, p, z, s, mu, d, e, length, eqd))
    area = f32(PI * d * d / AREA_DIVISOR)
    qa = f32((t + RANKINE) / (SECONDS * ((RANKINE + STD_T) * p)) * q * STD_P * z)
    v = f32(qa / area)
    rho = f32((STD_T + RANKINE) / ((RANKINE + t) * MOLAR_VOLUME * STD_P * z) * s * AIR_MW * p)
    lbhr = f32(q * s * LBHR_FACTOR / MOLAR_VOLUME)
    re = f32(REYNOLDS_FACTOR / (d * mu) * qa * rho)
    fr, _ = friction(re, e, d)
    g = f32(GRADIENT_FACTOR / math.pow(d, 5) * fr * HUNDRED * rho * qa * qa)
    el = f32(eqd * d / TWELVE)
    tl = f32(el + length)
    c = f32(math.sqrt((t * SONIC_FACTOR + SONIC_TERM) / (s * AIR_MW)))
    loss = f32(g * tl / HUNDRED)
    percent = f32(g * tl / p)
    sonic = f32(v * HUNDRED / c)
    return [area, qa, rho, v, lbhr, re, fr, g, el, tl, c, loss, percent, sonic]


CASES = [
    # name, SCFM, deg F, psia, Z, S, cp, D in, e in, L ft, L/D
    ('air', 1000, 60, 14.696, 1, 1, 0.02, 3, 0.0018, 100, 0),
    ('air100', 100, 60, 14.696, 1, 1, 0.02, 3, 0.0018, 100, 0),
    ('pressed', 1000, 60, 100, 0.9, 1, 0.02, 3, 0.0018, 100, 0),
    ('natural', 20000, 80, 500, 0.92, 0.65, 0.012, 6.065, 0.0018, 5000, 200),
    ('heavy', 250, 140, 50, 0.97, 2, 0.015, 2.067, 0.0018, 300, 340),
    ('cold', 5, 0, 30, 1, 1.5, 0.018, 1.049, 0.00006, 50, 30),
    ('laminar', 0.5, 60, 14.696, 1, 1, 0.02, 4.026, 0.0018, 200, 0),
    # Lines far beyond sonic, chosen because with any of the constants that are
    # not whole numbers held as a double instead of a float some result here
    # moves by a last bit.
    ('supersonic', 31743.4, 200, 250, 0.95, 2, 0.01, 1.049, 0.0018, 2500, 0),
    ('hot', 5129.5, 200, 250, 0.95, 1.2, 0.011, 3.068, 0.00006, 333, 1000),
    ('propane', 15020.9, 75, 14.696, 1, 1.52, 0.011, 3.068, 0.0006, 100, 150),
    ('warm', 26384.9, 150, 50, 0.88, 1, 0.018, 3.068, 0.0006, 333, 0),
    ('warmheavy', 17608.5, 150, 50, 0.88, 2, 0.02, 1.61, 0.0006, 100, 30),
]

if __name__ == '__main__':
    # Each case as gas_calc_test.cpp lays it out: its inputs, then its stored
    # results on two lines.
    rows = []
    for name, *args in CASES:
        values = [c_float(x) for x in gas(*args)]
        rows.append([['"%s"' % name] + [c_float(a) for a in args], values[:7], values[7:]])
    heads = [['name', 'SCFM', 'deg F', 'psia', 'Z', 'S', 'cp', 'D in', 'e in', 'L ft', 'L/D'],
             ['area ft2', 'line ft3/s', 'lb/ft3', 'ft/s', 'lb/hr', 'Reynolds', 'friction'],
             ['psi/100 ft', 'eq. L ft', 'total ft', 'sonic ft/s', 'loss psi', 'loss %', 'sonic %']]
    print(aligned_rows(rows, heads))
