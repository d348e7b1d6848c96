# shellcheck shell=bash
# Shared by scripts/format and scripts/check_format: the clang-format to use
# and the C and C++ files it owns. Source it from the repository root.

# The formatting differs between clang-format releases; the tree is kept in
# the layout of release 14 (Debian 12's).
format_tool() {
  local tool
  for tool in clang-format-14 clang-format; do
    if command -v "$tool" >/dev/null; then
      if ! "$tool" --version | grep -q 'version 14\.'; then
        echo "warning: $("$tool" --version) is not release 14; its layout may differ" >&2
      fi
      echo "$tool"
      return 0
    fi
  done
  echo "clang-format not found (bash scripts/setup installs it)" >&2
  return 1
}

# Prints the tracked C and C++ files, one a line, less those matched by a
# pattern of .clang-format-ignore (shell patterns relative to the root, where
# * also matches /; # starts a comment).
format_files() {
  local patterns=() line file pattern
  if [ -f .clang-format-ignore ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      line=${line%%#*}
      line=${line//[[:space:]]/}
      [ -n "$line" ] && patterns+=("$line")
    done < .clang-format-ignore
  fi
  git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' | while IFS= read -r file; do
    for pattern in "${patterns[@]}"; do
      # shellcheck disable=SC2053  # the pattern is meant to match as a glob
      [[ $file == $pattern ]] && continue 2
    done
    echo "$file"
  done
}
