#!/usr/bin/env python3
# The expected values of the liquid calculation tests, worked out from the
# formulas independently of the program: each formula evaluated in double with
# every constant a float, each result rounded to a float before the next step.
# Run it with python3; it prints the stored values of each test case.
import math
import struct
from decimal import Decimal, ROUND_HALF_UP

def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]   # OverflowError beyond the range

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

if __name__ == '__main__':
    # The cases of the liquid calculation tests.
    cases = {
        'short': dict(q=44380, s=1.1, mu=33.4, d=1.099, e=.00015, length=19.42),
        'pump': dict(q=250, s=.85, mu=2.5, d=3.068, e=.0018, length=500, eqd=340, eff=70, cost=.065),
        'laminar': dict(q=10, s=.9, mu=50, d=2.067, e=.0018, length=200),
        'aids': dict(q=200, s=.9, mu=2, d=2.067, e=.0018, length=300, eqd=800, eff=75, cost=.08),
        'oil': dict(q=5, s=.9, mu=100, d=3.068, e=.0018, length=100, eff=75, cost=.1),
        'water': dict(q=500, s=1, mu=1, d=3.068, e=.0018, length=100, eff=75, cost=.1),
    }
    for name, args in cases.items():
        r = liquid(**args)
        print(name, ', '.join('%s=%r' % kv for kv in r.items()))
    print('short velocity', using('###.###', liquid(**cases['short'])['Velocity']))
