#!/usr/bin/env bash
# The page check against small sets of pages of its own: a good set passes, and each way a
# page can be broken fails the check with its own message.
#
#   check_pages_test.sh TIDY CHECK_PAGES_SH
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 TIDY CHECK_PAGES_SH" >&2; exit 2; }
tidy=$1
check=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quorbit-help-check-XXXXXX")
trap 'rm -rf "$work"' EXIT

# page NAME BODY [HEAD_EXTRA]: a valid page of the set, linking both pages of it.
page() {
  cat <<HTML
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>$1</title>
<link rel="stylesheet" href="style.css">$3
</head>
<body>
<nav><ul><li><a href="a.html">A</a></li><li><a href="b.html">B</a></li></ul></nav>
<main>
<h1 id="top">$1</h1>
$2
</main>
</body>
</html>
HTML
}

# make_set FOLDER A_BODY: the pages a.html and b.html, a style sheet and a picture.
make_set() {
  mkdir -p "$1/images"
  page "Page A" "$2" "" > "$1/a.html"
  page "Page B" '<p>See <a href="a.html#top">the start</a>.</p>' "" > "$1/b.html"
  printf 'body { background: url("images/dot.png"); }\n' > "$1/style.css"
  printf '\x89PNG\r\n\x1a\n' > "$1/images/dot.png"
}

failures=0
fail() {
  echo "check-pages-test: FAILED: $*" >&2
  failures=$((failures + 1))
}

# ---- A good set passes --------------------------------------------------------------------
good=$work/good
make_set "$good" '<p><a href="b.html">B</a>, <a href="#top">up</a>, <img src="images/dot.png" alt="a dot"></p>'
out=$(bash "$check" "$tidy" "$good" 2>&1) || fail "a good set of pages did not pass: $out"

# ---- Each broken set fails, saying why ----------------------------------------------------
# name | a.html's body | what the check must say
cases=(
  "tidy error|<p>text <blink-not-html>x</blink-not-html></p>|a.html: tidy found errors"
  "missing page|<p><a href=\"gone.html\">gone</a></p>|a.html: gone.html names no file"
  "missing picture|<p><img src=\"images/none.png\" alt=\"none\"></p>|a.html: images/none.png names no file"
  "web address|<p><a href=\"https://example.org/\">web</a></p>|a.html: https://example.org/ is outside the pages"
  "absolute file|<p><a href=\"/usr/share/doc/x.html\">x</a></p>|a.html: /usr/share/doc/x.html is outside the pages"
  "file URL|<p><a href=\"file:///etc/hostname\">x</a></p>|a.html: file:///etc/hostname is outside the pages"
  "out of the folder|<p><a href=\"../outside.html\">x</a></p>|a.html: ../outside.html is outside the pages' folder"
  "missing id|<p><a href=\"b.html#nowhere\">x</a></p>|a.html: b.html#nowhere points at no id=\"nowhere\" in b.html"
  "missing id on the same page|<p><a href=\"#nowhere\">x</a></p>|a.html: #nowhere points at no id=\"nowhere\" in a.html"
  "script|<p>x</p><script>document.title = 1;</script>|a.html: holds a script"
  "handler|<p onclick=\"x()\">x</p>|a.html: holds an on... handler"
  "picture without text|<p><img src=\"images/dot.png\"\n   width=\"1\"></p>|a.html: a picture without a text (alt)"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name body expected <<< "$entry"
  set_dir=$work/$(tr -c 'a-z0-9\n' '-' <<< "$name")
  make_set "$set_dir" "$(printf '%b' "$body")"
  # Beside the set, so that a link leaving the folder finds a file there.
  echo '<!DOCTYPE html>' > "$(dirname "$set_dir")/outside.html"
  if out=$(bash "$check" "$tidy" "$set_dir" 2>&1); then
    fail "$name: the check passed"
  elif ! grep -qF -- "$expected" <<< "$out"; then
    fail "$name: the check did not say \"$expected\": $out"
  fi
done

# Pages that break the frame every page shares.
frame=$work/frame
make_set "$frame" '<p>x</p>'
sed -i 's/<html lang="en">/<html>/' "$frame/a.html"
sed -i 's|<title>Page B</title>|<title></title>|; s|<h1 id="top">Page B</h1>||' "$frame/b.html"
page "Page C" '<p>x</p>' "" > "$frame/c.html"
sed -i 's|<nav>.*</nav>||' "$frame/c.html"
out=$(bash "$check" "$tidy" "$frame" 2>&1) && fail "pages without their frame passed"
for expected in "a.html: <html> names no language" "b.html: no title" "b.html: no <h1> heading" \
  "c.html: no <nav> list" "a.html: its navigation does not link c.html"; do
  grep -qF -- "$expected" <<< "$out" || fail "the frame check did not say \"$expected\": $out"
done

# A style sheet's picture.
sheet=$work/sheet
make_set "$sheet" '<p>x</p>'
printf 'body { background: url(images/gone.png); }\n' > "$sheet/style.css"
out=$(bash "$check" "$tidy" "$sheet" 2>&1) && fail "a style sheet naming a missing picture passed"
grep -qF "style.css: images/gone.png names no file" <<< "$out" ||
  fail "the style sheet check did not name the missing picture: $out"

if [ $failures -gt 0 ]; then
  echo "check-pages-test: FAILED: $failures cases" >&2
  exit 1
fi
echo "check-pages-test: passed: ${#cases[@]} broken sets and the frame and sheet checks"
