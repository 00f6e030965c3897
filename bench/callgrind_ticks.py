#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Instructions per tick from a callgrind profile: the profile's total over how often the tick
# function (the first whose name holds the given text) was called.
# Usage: callgrind_ticks.py PROFILE FUNCTION-TEXT
import re
import sys

path, wanted = sys.argv[1], sys.argv[2]
names = {}
total = 0
calls = 0
target = None
with open(path, encoding="utf-8", errors="replace") as profile:
    for line in profile:
        if line.startswith(("summary:", "totals:")):
            total = max(total, int(line.split()[1]))
        elif line.startswith("cfn="):
            m = re.match(r"cfn=\((\d+)\)(?: (.*))?", line.rstrip("\n"))
            if m:
                if m.group(2) is not None:
                    names[m.group(1)] = m.group(2)
                target = names.get(m.group(1), "")
            else:
                target = line[4:].rstrip("\n")
        elif line.startswith("fn="):
            m = re.match(r"fn=\((\d+)\)(?: (.*))?", line.rstrip("\n"))
            if m and m.group(2) is not None:
                names[m.group(1)] = m.group(2)
        elif line.startswith("calls=") and target is not None:
            if wanted in target:
                calls += int(line[6:].split()[0])
            target = None
if calls == 0:
    sys.exit(f"no calls of {wanted} in {path}")
print(f"{total} instructions, {calls} ticks, {total / calls:.0f} per tick")
