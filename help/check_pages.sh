#!/usr/bin/env bash
# Checks the help pages as they ship (every *.html and *.css of FOLDER):
#   - tidy finds no error in any page (its warnings are shown, and let pass);
#   - each page names its language, has a title, a top heading and a navigation list that
#     links every other page;
#   - no script: neither <script> nor on... attributes;
#   - every link, picture and style sheet a page names (href, src, CSS url()) is a relative
#     name of a file inside FOLDER that exists, and a #name it points at is an id there.
#
#   check_pages.sh TIDY FOLDER
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 TIDY FOLDER" >&2; exit 2; }
tidy=$1
folder=$(cd "$2" 2> /dev/null && pwd -P) || { echo "check-pages: FAILED: no folder $2" >&2; exit 1; }

problems=0
problem() {
  echo "check-pages: $*" >&2
  problems=$((problems + 1))
}

shopt -s nullglob
pages=("$folder"/*.html)
sheets=("$folder"/*.css)
[ ${#pages[@]} -gt 0 ] || problem "no pages in $folder"

# A page's text on one line, so that a tag spread over several lines is one match.
flat() { tr '\n\r\t' '   ' < "$1"; }

# check_target PAGE REFERENCE: the reference names an existing file inside the folder, and
# the id it points at exists in that file.
check_target() {
  local page=$1 ref=$2 name=${1#"$folder"/}
  local path=${ref%%#*} fragment=
  [[ $ref == *"#"* ]] && fragment=${ref#*#}
  if [[ $ref =~ ^[A-Za-z][A-Za-z0-9+.-]*: || $ref == /* ]]; then
    problem "$name: $ref is outside the pages (only relative names of files beside them)"
    return
  fi
  local target=$page
  if [ -n "$path" ]; then
    target=$(realpath -m "$(dirname "$page")/$path")
    if [[ $target != "$folder"/* ]]; then
      problem "$name: $ref is outside the pages' folder"
      return
    fi
    if [ ! -f "$target" ]; then
      problem "$name: $ref names no file"
      return
    fi
  fi
  if [ -n "$fragment" ] && ! flat "$target" | grep -qE "id=\"${fragment//./\\.}\""; then
    problem "$name: $ref points at no id=\"$fragment\" in ${target#"$folder"/}"
  fi
}

for page in "${pages[@]}"; do
  name=${page#"$folder"/}
  out=$("$tidy" -e -q "$page" 2>&1)
  status=$?
  [ -n "$out" ] && printf '%s:\n%s\n' "$name" "$out" >&2
  [ $status -ge 2 ] && problem "$name: tidy found errors"

  text=$(flat "$page")
  grep -qE '<html [^>]*lang="[^"]+"' <<< "$text" || problem "$name: <html> names no language (lang)"
  grep -qE '<title>[^<]*[^< ][^<]*</title>' <<< "$text" || problem "$name: no title"
  grep -qE '<h1[ >]' <<< "$text" || problem "$name: no <h1> heading"
  nav=$(grep -oE '<nav[ >].*</nav>' <<< "$text")
  [ -n "$nav" ] || problem "$name: no <nav> list of the pages"
  for other in "${pages[@]}"; do
    [ "$other" = "$page" ] && continue
    grep -qF "href=\"${other#"$folder"/}\"" <<< "$nav" ||
      problem "$name: its navigation does not link ${other#"$folder"/}"
  done
  grep -qiE '<script' <<< "$text" && problem "$name: holds a script"
  grep -qiE '<[a-z][^>]* on[a-z]+=' <<< "$text" && problem "$name: holds an on... handler"
  while IFS= read -r tag; do
    grep -qE ' alt="[^"]+"' <<< "$tag" || problem "$name: a picture without a text (alt): $tag"
  done < <(grep -oiE '<img[^>]*>' <<< "$text")

  while IFS= read -r ref; do
    check_target "$page" "$ref"
  done < <(grep -oE ' (href|src)="[^"]*"' <<< "$text" | sed -E 's/^ (href|src)="(.*)"$/\2/')
done

for sheet in "${sheets[@]}"; do
  while IFS= read -r ref; do
    check_target "$sheet" "$ref"
  done < <(flat "$sheet" | grep -oE 'url\([^)]*\)' | sed -E "s/^url\(['\"]?//; s/['\"]?\)$//")
done

if [ $problems -gt 0 ]; then
  echo "check-pages: FAILED: $problems problems in $folder" >&2
  exit 1
fi
echo "check-pages: passed: ${#pages[@]} pages in $folder"
