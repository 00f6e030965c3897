#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the score-file fuzzer for about 30 seconds on a copy of the committed corpus; any crash
# or failed check makes this script fail. Registered as the CTest test fuzz.scores by the fuzz
# preset: cmake --workflow --preset fuzz
# Usage: tests/fuzz/run.sh FUZZER CORPUS WORK_DIR
set -euo pipefail
fuzzer="${1:?usage: run.sh FUZZER CORPUS WORK_DIR}"
corpus="${2:?usage: run.sh FUZZER CORPUS WORK_DIR}"
work="${3:?usage: run.sh FUZZER CORPUS WORK_DIR}"

# The fuzzer adds what it finds to its corpus folder, so it works on a copy.
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$corpus"/* "$work/corpus/"

"$fuzzer" -max_total_time=30 -max_len=4096 -timeout=10 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus"
