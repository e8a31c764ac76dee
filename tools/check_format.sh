#!/usr/bin/env bash
# Fails on any C++ file that differs from what clang-format makes of it with the repository's
# .clang-format, and names each one.
#   tools/check_format.sh [FILE...]        check (default: every tracked .h and .cpp)
#   tools/check_format.sh --fix [FILE...]  format them in place
#   tools/check_format.sh --self-test      show that an unformatted file fails the check
set -euo pipefail
cd "$(dirname "$0")/.."
style=--style=file:$PWD/.clang-format
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 2; }

case "${1:-}" in
--self-test)
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  printf 'int f() { return 0; }\n' >"$dir/good.cpp"
  printf 'int  f( ) {return 0;}\n' >"$dir/bad.cpp"
  "$0" "$dir/good.cpp" >/dev/null || { echo "self-test: a formatted file was refused" >&2; exit 1; }
  if "$0" "$dir/good.cpp" "$dir/bad.cpp" 2>/dev/null; then
    echo "self-test: an unformatted file passed" >&2
    exit 1
  fi
  echo "self-test: an unformatted file fails the check"
  exit 0
  ;;
--fix)
  fix=1
  shift
  ;;
*) fix=0 ;;
esac

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
if [ $fix = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 50 -P "$(nproc)" clang-format -i "$style"
  exit 0
fi
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -r -n 20 -P "$(nproc)" sh -c \
  'style=$1; shift; for f; do clang-format "$style" "$f" | cmp -s - "$f" || echo "$f"; done' sh "$style" | sort)
if [ ${#bad[@]} -gt 0 ]; then
  printf '%s\n' "${bad[@]}" >&2
  echo "check_format: ${#bad[@]} file(s) differ from .clang-format; tools/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files match .clang-format"
