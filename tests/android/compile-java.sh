#!/usr/bin/env bash
# compile-java.sh JAVAC FILE...: compiles the files as the APK's Java level, into a throwaway folder.
set -euo pipefail
javac=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$javac" --release 8 -Xlint:all,-options -Werror -d "$out" "$@"
echo "compiled $# Java files"
