#!/usr/bin/env python3
# The expected values of the liquid calculation tests, worked out from the
# formulas independently of the program: each formula evaluated in double with
# every constant a float, each result rounded to a float before the next step.
# Run it with python3; it prints the stored values of each test case, or with
# the argument `table` the rows of the table of stored results as the test
# lays them out.
import math
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP

def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]   # OverflowError beyond the range

def c_float(x):
    """A float32 value as the shortest C++ literal that reads back as it."""
    x = f32(x)
    for digits in range(1, 10):
        text = '%.*g' % (digits, x)
        if f32(float(text)) == x:
            break
    if x == int(x) and abs(x) < 2**31:
        return '%d' % x  # whole, written exactly: 44380 rather than 4.438e+04
    if 'e' in text and 1e-4 <= abs(x):
        text = format(Decimal(text), 'f')
    return text + 'f' if ('.' in text or 'e' in text) else text


def aligned_rows(rows, heads=(), indent='      '):
    """Rows of cells as C++ initializer lines under comment lines naming their
    columns (heads, one list of names per line of a row), each column as wide
    as its widest cell or name: a row is a list of lines, each a list of cells,
    and the first cell of a row's first line opens its brace."""
    widths = {}
    for row in [heads] + rows:
        for n, line in enumerate(row):
            for i, cell in enumerate(line):
                widths[n, i] = max(widths.get((n, i), 0), len(cell) + 2)

    def joined(n, cells, first=0):
        return ''.join(c.ljust(widths[n, i] - (first if i == 0 else 0))
                       for i, c in enumerate(cells[:-1])) + cells[-1]

    # A name stands over its column; the first one a column right of its cells.
    out = [indent + '// ' + joined(n, line, 2) for n, line in enumerate(heads)]
    for row in rows:
        for n, line in enumerate(row):
            last = n == len(row) - 1
            cells = [cell + ',' for cell in line[:-1]] + [line[-1] + ('},' if last else ',')]
            out.append(indent + (' ' if n else '{') + joined(n, cells))
    return '\n'.join(out)


def friction(re, e, d):
    if re < f32(2000):
        return f32(f32(64) / re), 0
    tol = f32(0.000001)
    upper, lower = f32(0.2), 0.0
    for n in range(1, 200):
        f = f32((upper + lower) / f32(2))
        r = f32(f32(0.868588) * math.log(f32(2.51) / (math.sqrt(f) * re) + e / (f32(3.7) * d)) + 1 / math.sqrt(f))
        if abs(r) < tol:
            return f, n
        if r > 0: lower = f
        if r < 0: upper = f
    raise RuntimeError("no end")

def liquid(q, s, mu, d, e, length, eqd=0, eff=0, cost=0):
    q, s, mu, d, e, length, eqd, eff, cost = map(f32, (q, s, mu, d, e, length, eqd, eff, cost))
    out = {}
    re = f32(f32(3157.44) / (d * mu) * q * s)
    fr, passes = friction(re, e, d)
    el = f32(eqd * d / f32(12))
    tl = f32(length + el)
    g = f32(f32(1.35) / math.pow(d, f32(5)) * s * fr * q * q)
    v = f32(f32(0.408) / (d * d) * q)
    out.update(Reynolds=re, Friction=fr, Passes=passes, EqLen=el, TotLen=tl, Gradient=g, Velocity=v)
    if eff != 0:
        hp = f32(q * g * tl / (f32(1714) * eff))
        yc = f32(hp * f32(0.7457) * f32(8760) * cost)
        out.update(Horsepower=hp, Cost=yc)
    out['Drop'] = f32(g * tl / f32(100))
    return out

def using(picture, v):
    # UsingFormat without the overflow's exponent form: m decimals, halves away from zero
    m = len(picture.split('.')[1]) if '.' in picture else 0
    k = len(picture.split('.')[0])
    text = str(abs(Decimal(v)).quantize(Decimal(1).scaleb(-m), ROUND_HALF_UP))
    ip, _, fp = text.partition('.')
    if ip == '0' and k == 0: ip = ''
    if v < 0: ip = '-' + ip
    body = ip + ('.' + fp if '.' in picture else '')
    return ('%' + body) if len(ip) > k else ' ' * (k - len(ip)) + body

# The problems of the table of stored results in liquid_calc_test.cpp.
TABLE = ['short', 'pump', 'laminar', 'aids', 'oil']
INPUTS = ['q', 's', 'mu', 'd', 'e', 'length', 'eqd', 'eff', 'cost']
RESULTS = ['Reynolds', 'Friction', 'EqLen', 'TotLen', 'Gradient', 'Velocity', 'Horsepower', 'Cost',
           'Drop']


def table_rows(cases):
    """The table's rows as liquid_calc_test.cpp lays them out: the inputs, then
    the stored results (0 for the pump's when there is no pump)."""
    rows = []
    for name in TABLE:
        args = {**dict(eqd=0, eff=0, cost=0), **cases[name]}
        r = liquid(**args)
        rows.append([['"%s"' % name] + [c_float(args[k]) for k in INPUTS],
                     [c_float(r.get(k, 0)) for k in RESULTS]])
    heads = [['name', 'gpm', 'S', 'cp', 'D in', 'e in', 'L ft', 'L/D', 'pump %', '$/kwh'],
             ['Reynolds', 'friction', 'eq. L ft', 'total ft', 'psi/100 ft', 'ft/s', 'hp', '$/yr',
              'drop psi']]
    return aligned_rows(rows, heads)


if __name__ == '__main__':
    # The cases of the liquid calculation tests.
    cases = {
        'short': dict(q=44380, s=1.1, mu=33.4, d=1.099, e=.00015, length=19.42),
        'pump': dict(q=250, s=.85, mu=2.5, d=3.068, e=.0018, length=500, eqd=340, eff=70, cost=.065),
        'laminar': dict(q=10, s=.9, mu=50, d=2.067, e=.0018, length=200, cost=.1),
        'aids': dict(q=200, s=.9, mu=2, d=2.067, e=.0018, length=300, eqd=800, eff=75, cost=.08),
        'oil': dict(q=5, s=.9, mu=100, d=3.068, e=.0018, length=100, eff=75, cost=.1),
        'water': dict(q=500, s=1, mu=1, d=3.068, e=.0018, length=100, eff=75, cost=.1),
    }
    if sys.argv[1:] == ['table']:
        print(table_rows(cases))
        sys.exit(0)
    for name, args in cases.items():
        r = liquid(**args)
        print(name, ', '.join('%s=%r' % kv for kv in r.items()))
    print('short velocity', using('###.###', liquid(**cases['short'])['Velocity']))
