#!/usr/bin/env bash
# Sets up a Debian 12 machine and runs every test: native, under ASan+UBSan and
# under ThreadSanitizer, the Windows tests and end-to-end tests of the 64-bit and
# the 32-bit tree under Wine and Xvfb, and a short fuzz run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export KAPELU_ROOT="$root"
bash scripts/setup-debian.sh

step() { printf '\n=== %s ===\n' "$*"; }

step "native build and tests"
bash scripts/build.sh native
ctest --test-dir build/native --output-on-failure -j "$(nproc)"

step "AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/asan --output-on-failure -j "$(nproc)"

step "ThreadSanitizer"
bash scripts/build.sh tsan
ctest --test-dir build/tsan --output-on-failure -j "$(nproc)"

step "64-bit Windows build and tests under Wine"
bash scripts/build.sh win64
. scripts/wine-env.sh
bash scripts/wine-prefix.sh
. scripts/xvfb.sh
ctest --test-dir build/win64 --output-on-failure -j "$(nproc)"

# The same prefix runs the 32-bit programs (WOW64), after the 64-bit tree's tests:
# the two trees share its desktop and C:\tempa.
step "32-bit Windows build and tests under Wine"
bash scripts/build.sh win32
ctest --test-dir build/win32 --output-on-failure -j "$(nproc)"

step "fuzzing (about a minute)"
bash scripts/build.sh fuzz
bash scripts/fuzz.sh 60
