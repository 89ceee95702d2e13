#!/usr/bin/env python3
"""Prints one line per benchmark figure from Google Benchmark JSON output.

Benchmarks come in pairs, NAME and NAME_baseline, in the same run (arguments
after a "/" follow the suffix: NAME_baseline/64 pairs with NAME/64). Each pair
gives the line

    bench NAME: VALUE UNIT baseline VALUE UNIT ratio R

with the real time per iteration and R = value / baseline to two decimals.
When the run has repetitions, their median is used. A benchmark whose figure
is not a time reports it as the counter "value" with its unit as the label
(for example "bytes per cell"); that figure is used instead of the time. A benchmark without its
baseline (or a baseline without its benchmark) is reported and makes the exit
status 1.
"""
import json
import re
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def figure(b):
    """(value, unit) of one run: the counter "value" in the unit its label
    names, else the real time."""
    if "value" in b and b.get("label"):
        return float(b["value"]), b["label"]
    return float(b["real_time"]), b.get("time_unit", "ns")


def scale(unit):
    """Factor to a common unit: times to nanoseconds, anything else as is."""
    return TO_NS.get(unit, 1.0)


def baseline_name(name):
    base, sep, rest = name.partition("/")
    return base + "_baseline" + sep + rest


def is_baseline(name):
    return name.partition("/")[0].endswith("_baseline")


def plain_name(baseline):
    base, sep, rest = baseline.partition("/")
    return base.removesuffix("_baseline") + sep + rest


# Run settings that Google Benchmark appends to a name ("/min_time:2.000",
# "/iterations:3", "/real_time"); they are not part of the figure's name.
RUN_SETTINGS = re.compile(r"/(min_time|min_warmup_time|iterations|repeats|threads|real_time|process_time|manual_time)(:[^/]*)?")


def display_name(name):
    return RUN_SETTINGS.sub("", name)


def figures(benchmarks):
    """name -> (value, unit): the median aggregate when there is one, else the
    mean of the iteration runs."""
    runs, medians, order = {}, {}, []
    for b in benchmarks:
        if b.get("error_occurred"):
            continue
        name = display_name(b.get("run_name", b["name"]))
        if name not in order:
            order.append(name)
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = figure(b)
        else:
            runs.setdefault(name, []).append(figure(b))
    result = {}
    for name in order:
        if name in medians:
            result[name] = medians[name]
        elif name in runs:
            unit = runs[name][0][1]
            values = [v * scale(u) / scale(unit) for v, u in runs[name]]
            result[name] = (sum(values) / len(values), unit)
    return result


def report(data, out=sys.stdout, err=sys.stderr):
    found = figures(data.get("benchmarks", []))
    ok = True
    baselines = [n for n in found if is_baseline(n)]
    for name, (value, unit) in found.items():
        if name in baselines:
            continue
        base = baseline_name(name)
        if base not in found:
            print(f"bench {name}: no baseline {base} in this run", file=err)
            ok = False
            continue
        bvalue, bunit = found[base]
        ratio = (value * scale(unit)) / (bvalue * scale(bunit)) if bvalue > 0 else float("inf")
        print(f"bench {name}: {value:.6g} {unit} baseline {bvalue:.6g} {bunit} ratio {ratio:.2f}", file=out)
    for base in baselines:
        plain = plain_name(base)
        if plain not in found:
            print(f"bench {base}: baseline without benchmark {plain}", file=err)
            ok = False
    return ok


def main(argv):
    if len(argv) < 2:
        print("usage: bench_report.py RESULT.json...", file=sys.stderr)
        return 2
    ok = True
    for path in argv[1:]:
        with open(path, encoding="utf-8") as f:
            ok = report(json.load(f)) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
