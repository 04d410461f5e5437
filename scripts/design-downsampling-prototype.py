#!/usr/bin/python3
# Designs the built-in low-pass prototype of the downsampling filters and
# writes src/undrava/DownsamplingPrototype.cpp. Needs Debian's python3-numpy.
#
#   /usr/bin/python3 scripts/design-downsampling-prototype.py
#
# The prototype is 4440 taps for 200 phases: 4418 non-zero taps of a
# symmetric (type II) filter at 200 times the output rate, three zeros in
# front and 19 behind. It is a weighted least-squares design: the pass band
# up to 0.35 of the output rate is held at 1, the transition follows a
# smooth curve through -3 dB at 0.4 and -34 dB at 0.5 of the output rate,
# and the stop band from 0.55 up is pressed towards 0 (weighted most near
# its edge). A Kaiser-windowed sinc of this length cannot be flat to 0.35
# and 85 dB down from 0.55 at once. The ratio of the two middle taps to the
# sum is a constraint of the fit, so that the table, scaled to the sum
# 20.4906, peaks at 0.0863844.
import os
import numpy as np
SUM = 20.4906       # sum of the shipped table
PEAK = 0.0863844    # its two middle taps
FS = 200.0          # prototype rate in units of the output rate
K = 2209            # half of the 4418 non-zero taps (type II, centre 2211.5)
x = (np.arange(K) + 0.5) * 2 * np.pi / FS

def pchip(xs, ys, xq):
    xs = np.asarray(xs, float); ys = np.asarray(ys, float)
    h = np.diff(xs); d = np.diff(ys) / h
    m = np.zeros_like(ys)
    for i in range(1, len(xs) - 1):
        if d[i-1] * d[i] > 0:
            w1 = 2*h[i] + h[i-1]; w2 = h[i] + 2*h[i-1]
            m[i] = (w1 + w2) / (w1 / d[i-1] + w2 / d[i])
    m[0] = d[0]; m[-1] = d[-1]
    i = np.clip(np.searchsorted(xs, xq) - 1, 0, len(xs) - 2)
    t = (xq - xs[i]) / h[i]
    h00 = 2*t**3 - 3*t**2 + 1; h10 = t**3 - 2*t**2 + t; h01 = -2*t**3 + 3*t**2; h11 = t**3 - t**2
    return h00*ys[i] + h10*h[i]*m[i] + h01*ys[i+1] + h11*h[i]*m[i+1]

def intcos(y, a, b):
    out = np.empty_like(y)
    z = np.abs(y) < 1e-12
    out[~z] = (np.sin(y[~z]*b) - np.sin(y[~z]*a)) / y[~z]
    out[z] = b - a
    return out

def design(pts, wpass, wtrans, stop_bands, peak_ratio, grid_end=0.55):
    Q = np.zeros((K, K)); p = np.zeros(K)
    # pass and transition band on a dense grid (trapezoid)
    f = np.linspace(0.0, grid_end, 8001)
    df = f[1] - f[0]
    D = 10 ** (pchip([q[0] for q in pts], [q[1] for q in pts], f) / 20)
    D[f <= pts[0][0]] = 1.0
    W = np.where(f <= 0.35, wpass, wtrans) * df
    W[0] *= 0.5; W[-1] *= 0.5
    C = 2 * np.cos(np.outer(f, x))
    Q += C.T @ (C * W[:, None]); p += C.T @ (W * D)
    dif = x[:, None] - x[None, :]; sm = x[:, None] + x[None, :]
    for (a, b, w) in stop_bands:
        Q += 2 * w * (intcos(dif, a, b) + intcos(sm, a, b))
    # The two middle taps are held at peak_ratio times the sum of all taps
    # (b[0] - peak_ratio * 2 * sum(b) = 0), a linear constraint joined to the
    # least-squares problem with a Lagrange multiplier; the scaling to SUM
    # then gives the middle taps the value PEAK.
    c = -2.0 * peak_ratio * np.ones(K)
    c[0] += 1.0
    A = np.zeros((K + 1, K + 1))
    A[:K, :K] = Q; A[:K, K] = c; A[K, :K] = c
    b = np.linalg.solve(A, np.append(p, 0.0))[:K]
    h = np.zeros(4440)
    h[2212 + np.arange(K)] = b
    h[2211 - np.arange(K)] = b
    return h

def response(h, n=1 << 21):
    H = np.abs(np.fft.rfft(h, n))
    f = np.arange(len(H)) * FS / n
    return f, H / H[0]

def report(h):
    f, H = response(h)
    db = 20 * np.log10(np.maximum(H, 1e-20))
    pb = db[f <= 0.35]
    sb = db[f >= 0.55]
    at = lambda q: db[np.argmin(np.abs(f - q))]
    print("pass %.4f..%.4f dB, 0.4: %.2f dB, 0.5: %.2f dB, stop max %.2f dB at %.4f" %
          (pb.min(), pb.max(), at(0.4), at(0.5), sb.max(), f[f >= 0.55][np.argmax(sb)]))
    for a, b in [(0.55, 0.6), (0.6, 0.8), (0.8, 2), (2, 10), (10, 100)]:
        s = (f >= a) & (f < b)
        print("  stop %.2f..%.2f max %.2f" % (a, b, db[s].max()))
    t = (h * (SUM / h.sum())).astype(np.float32)
    print("scaled: peak %.7f at %s, sum %.5f, ends %s" %
          (t.max(), np.flatnonzero(t == t.max()), t.astype(np.float64).sum(), t[:4]))


def write_table(h, path):
    h = (h * (SUM / h.sum())).astype(np.float32)
    lines = []
    for i in range(0, len(h), 6):
        lines.append("    " + " ".join("%.9gf," % v if v != 0 else "0.0f," for v in h[i:i + 6]))
    text = """// The built-in low-pass prototype of the downsampling filters: 4440 taps for
// 200 phases, symmetric about the middle between taps 2211 and 2212. Written
// by scripts/design-downsampling-prototype.py; do not edit by hand.
#include "undrava/DownsamplingFilter.h"

namespace {

const float kDownsamplingPrototype[4440] = {
%s
};

}  // namespace

const CDownsamplingInfo::coefs_t CDownsamplingInfo::s_builtInPrototype = {kDownsamplingPrototype, 4440, 200.0f};
""" % "\n".join(lines)
    with open(path + ".tmp", "w") as out:
        out.write(text)
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    pts = [(0.33, 0.0), (0.35, -0.1), (0.4, -3.0), (0.45, -13.0), (0.5, -34.0), (0.55, -95.0)]
    h = design(pts, 1.0, 0.3, [(0.55, 0.7, 3e3), (0.7, 100.0, 300.0)], PEAK / SUM)
    report(h)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write_table(h, os.path.join(root, "src", "undrava", "DownsamplingPrototype.cpp"))
