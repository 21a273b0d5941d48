#!/usr/bin/env bash
# Makes the -lh2- and -lh3- fixtures with the jlha library (Debian's jlha-utils,
# which writes both methods although its command line offers neither).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_payloads.py" "$work/in"
javac -cp /usr/share/java/jlha.jar -d "$work" "$here/JlhaPack.java"
cd "$work/in"
for method in lh2 lh3; do
  java -cp "/usr/share/java/jlha.jar:$work" JlhaPack "-$method-" "$here/jlha_$method.lzh" \
    text.txt binary.bin runs.bin noisy.bin empty.txt one.txt
done
java -cp "/usr/share/java/jlha.jar:$work" JlhaPack -lh2- "$here/jlha_lh2_matches.lzh" matches.bin
