#!/bin/bash
# Builds Orlavin optimised and runs its benchmarks at 0, 1,000, 10,000 and
# 100,000 contacts, then prints every figure as a ratio to the floor (a bare
# SQLite read of all names) and the goals at 100,000 contacts, each the median
# of three runs. Arguments go to the benchmark program, e.g.
# --benchmark_filter=activation.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages $build_packages libbenchmark-dev
build release --target orlavin_bench >/dev/null
exec "$repo/build-release/bench/orlavin_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
