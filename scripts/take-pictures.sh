#!/bin/sh
# Takes the README's pictures of the main window and the book again from the built program,
# so that they show the program as it is: docs/window.png, preview.png, offset-area.png,
# printer-chosen.png, printed.png, book.png and book-keys.png.
#
#   scripts/take-pictures.sh
#
# Needs build/hakobune-okurijo (scripts/build.sh), cupsd, xvfb-run, xdotool, ImageMagick's
# import and convert, and pdftoppm (Debian: cups xvfb xauth xdotool imagemagick poppler-utils).
# The program runs on a private X server with a private CUPS daemon and an empty settings
# folder, so nothing of the user's printers or settings shows up in a picture, and the
# operator's steps are typed and clicked by xdotool at the window's fixed layout.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
program=$root/build/hakobune-okurijo

if [ -z "${HAKOBUNE_PICTURES_DISPLAY:-}" ]; then
  for tool in xvfb-run xdotool import convert pdftoppm /usr/sbin/cupsd; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "take-pictures: $tool not found (packages cups xvfb xauth xdotool imagemagick poppler-utils)" >&2
      exit 1
    fi
  done
  if [ ! -x "$program" ]; then
    echo "take-pictures: $program not found; build it first (scripts/build.sh)" >&2
    exit 1
  fi
  # A Japanese locale once kept xdotool's keys from reaching the window; the window's texts
  # are the program's own and do not depend on the locale.
  exec env HAKOBUNE_PICTURES_DISPLAY=1 LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1600x900x24" "$0"
fi

work=$(mktemp -d)
# The daemon's filters run as lp and write the page under this folder.
chmod 0755 "$work"
program_pid=""
finish() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  "$root/scripts/private-cupsd.sh" stop "$work/cupsd" || true
  if [ -z "${keep_work:-}" ]; then rm -rf "$work"; fi
}
trap finish EXIT
trap 'exit 1' INT TERM

fail() {
  import -window root "$root/take-pictures-failed.png" 2>/dev/null &&
    echo "take-pictures: the screen is in take-pictures-failed.png" >&2
  echo "take-pictures: FAILED: $*; the program's and the daemon's logs are kept in $work" >&2
  keep_work=1
  exit 1
}

# wait_for CHECK: runs CHECK every 0.2 s for up to 20 s until it succeeds.
wait_for() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || return 1
    sleep 0.2
  done
}

# The private daemon's one queue, named PDF as on a new machine, writing the page it gets to
# a file.
"$root/scripts/private-cupsd.sh" start "$work/cupsd" $$ >/dev/null
export CUPS_SERVER="$work/cupsd/socket/cups.sock" HOME="$work/cupsd/home"
page=$work/cupsd/capture/capture.pdf
/usr/sbin/lpadmin -p PDF -E -v "file://$page" -P "$work/cupsd/capture.ppd" 2>/dev/null
/usr/sbin/lpadmin -x capture

mkdir "$work/settings"
"$program" --settings-dir "$work/settings" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --name 'ハコブネ送り状印刷' | head -n 1)
[ -n "$window" ] || fail "the window did not open"
# The first paint and the printer list come a moment after the window is mapped.
sleep 2

# click X Y: a click at pixels from the window's top-left corner (the layout is fixed).
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.4
}
# type_into X Y TEXT: clicks the box and types the text; xdotool types Japanese by keysym.
type_into() {
  click "$1" "$2"
  xdotool type --delay 100 "$3"
}
# add_lines X Y LINE...: adds the lines under the text of the address box.
add_lines() {
  click "$1" "$2"
  shift 2
  xdotool key ctrl+End
  for line in "$@"; do
    xdotool key Return
    xdotool type --delay 100 "$line"
  done
  xdotool key ctrl+Home # back to the top, so that the box shows the first lines
}
# shot NAME [GEOMETRY]: the window, or a part of it (WxH+X+Y), as docs/NAME.png.
shot() {
  sleep 0.6
  import -window "$window" "$work/shot.png"
  if [ -n "${2:-}" ]; then
    convert "$work/shot.png" -crop "$2" +repage -strip "$root/docs/$1.png"
  else
    convert "$work/shot.png" -strip "$root/docs/$1.png"
  fi
  echo "docs/$1.png $(identify -format '%wx%h' "$root/docs/$1.png")"
}

# The printer list's only line.
click 938 580
chosen() { grep -q '"PDF"' "$work/settings/kankyo.txt" 2>/dev/null; }
wait_for chosen || fail "the queue PDF was not listed or not chosen"
click 1300 400 # away from the list, so that no line shows the keyboard focus
shot window

# The destination.
type_into 904 130 1000005
type_into 919 155 03-3211-4561
# Leaving the postal code box has filled the address box with the code's address line.
add_lines 954 193 '１－１' 'ハコブネビル３階'
type_into 950 236 '山田　太郎'
type_into 1121 144 0305
type_into 1209 176 '書籍・雑誌'
click 1107 218 # お届け時間帯 午前中
click 1211 131 # ワレモノ
click 1277 273 # 冷蔵
click 917 278  # 送り状へ表示　＆　チェック

# The sender.
type_into 903 355 5300001
type_into 919 384 06-6345-6789
add_lines 954 418 '３－１－１'
type_into 952 453 '株式会社ハコブネ商店'
click 917 502 # 送り状へ表示　＆　チェック
shot preview 770x472+12+80

# The print offset: 1.0mm to the right and 0.5mm up.
click 874 593
click 874 593
click 810 612
shot offset-area 562x100+792+548
shot printer-chosen

# The page as the queue received it, at 100 dots an inch.
rm -f "$page"
click 1218 587
printed() { [ -s "$page" ] && [ -z "$(/usr/bin/lpstat -o 2>/dev/null)" ]; }
wait_for printed || fail "no page came through the private cupsd"
pdftoppm -png -r 100 -singlefile "$page" "$root/docs/printed"
echo "docs/printed.png $(identify -format '%wx%h' "$root/docs/printed.png")"

# The book: four destinations imported from a CSV file through the book's own import, as an
# office brings its list over; then a search in half-width kana, and the keys' path.
csv=$work/okurisaki.csv
printf '%s\r\n' '氏名,フリガナ,会社名・部署,郵便番号,電話番号,住所1,住所2,品名,メモ' \
  '山田　花子,ヤマダ　ハナコ,ヤマダ商店,100-0005,03-3211-4567,東京都千代田区丸の内,一丁目９番２号,書類,月曜着' \
  '山田　太郎,ヤマダ　タロウ,ヤマダ商店 経理部,100-0005,03-3211-4568,東京都千代田区丸の内,一丁目９番２号,請求書,' \
  'やまだ歯科医院,ヤマダシカイイン,,812-0011,092-555-0101,福岡県福岡市博多区,博多駅前二丁目１番１号,医療材料,' \
  '鈴木　一郎,スズキ　イチロウ,スズキ工業,530-0001,06-6345-1234,大阪府大阪市北区,梅田三丁目１番１号,衣類,' >"$csv"
xdotool key ctrl+b
book=$(xdotool search --sync --onlyvisible --name '^お届け先帳' | head -n 1)
[ -n "$book" ] || fail "the book did not open"
sleep 1
xdotool key ctrl+i # the file dialog: the file's path, then the import's own dialog takes Enter
sleep 1
xdotool type --delay 30 "$csv"
xdotool key Return
sleep 1
xdotool key Return
sleep 1
xdotool key Return # the count of what was imported
sleep 0.5
# The search box, along the book's top.
xdotool mousemove --window "$book" 500 21 click 1
sleep 0.3
xdotool type --delay 150 'ﾔﾏﾀﾞ'
book_shot() {
  sleep 0.6
  import -window "$book" "$work/shot.png"
  convert "$work/shot.png" -strip "$root/docs/$1.png"
  echo "docs/$1.png $(identify -format '%wx%h' "$root/docs/$1.png")"
}
book_shot book
# Escape clears the search; Down then selects the first entry, ready for Enter.
xdotool key Escape
sleep 0.3
xdotool key Down
book_shot book-keys
