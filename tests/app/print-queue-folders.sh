#!/usr/bin/env bash
# The tests' print queue keeps its pages in a folder of its own: two private
# queues started side by side each number their first job 1, and each
# folder holds its own page only, for both ways the queue writes its PDFs
# (cups-pdf in a mount namespace, Ghostscript where none may be made).
#   print-queue-folders.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
private_cups=$here/../../tools/cups/private-cups.sh
skip=77
for tool in lp pdftotext; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/vantor-queues-XXXXXX)
chmod 755 "$work"
servers=()
cleanup() {
  for dir in "${servers[@]}"; do bash "$private_cups" stop "$dir" >/dev/null 2>&1; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The PDF folder's files after a job, once one is whole (or none after 30 s).
wait_for_pdf() {
  local pdf
  for _ in $(seq 300); do
    pdf=$(find "$1" -maxdepth 1 -name '*.pdf' | head -n 1)
    [ -n "$pdf" ] && pdftotext "$pdf" - >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

writers=(ghostscript)
unshare -m true 2>/dev/null && writers+=(namespace)
ran=0
for writer in "${writers[@]}"; do
  echo "-- $writer"
  declare -A pdf_dir=()
  for name in Alpha Bravo; do
    dir=$work/$writer-$name
    settings=$(PRIVATE_CUPS_PDF_WRITER=$writer bash "$private_cups" start "$dir" 2>&1) ||
      { fail "$writer: the queue $name did not start: $settings"; continue; }
    servers+=("$dir")
    pdf_dir[$name]=$(sed -n 's/^CUPS_PDF_DIR=//p' <<<"$settings")
    server=$(sed -n 's/^CUPS_SERVER=//p' <<<"$settings")
    # PostScript in a standard font, so the text reads back from the PDF.
    printf '%%!PS\n/Helvetica findfont 24 scalefont setfont 72 700 moveto (Page of queue %s) show showpage\n' \
      "$name" >"$work/$writer-$name.ps"
    CUPS_SERVER=$server lp -t "Queue$name" "$work/$writer-$name.ps" >/dev/null 2>&1 ||
      fail "$writer: the queue $name took no job"
  done
  for name in "${!pdf_dir[@]}"; do
    dir=${pdf_dir[$name]}
    [[ $dir == "$work"/* ]] || fail "$writer: the queue $name keeps its pages outside its folder: $dir"
    wait_for_pdf "$dir" || { fail "$writer: no page in the folder of queue $name"; continue; }
    ran=1
    files=$(find "$dir" -maxdepth 1 -type f | wc -l)
    [ "$files" -eq 1 ] || fail "$writer: $files files in the folder of queue $name, not 1"
    pdf=$(find "$dir" -maxdepth 1 -name '*.pdf' | head -n 1)
    [[ $pdf == *-job_1.pdf ]] || fail "$writer: the page of queue $name is not named by its job: $pdf"
    text=$(pdftotext "$pdf" - 2>/dev/null)
    grep -qF "Page of queue $name" <<<"$text" || fail "$writer: queue $name's page does not hold its text: $text"
  done
  unset pdf_dir
done
[ "$ran" -eq 1 ] || { [ "$failures" -gt 0 ] || { echo "SKIP: no queue printed" >&2; exit $skip; }; }
[ "$failures" -eq 0 ] || exit 1
echo "all rows hold"
