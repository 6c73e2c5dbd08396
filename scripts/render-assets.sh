#!/usr/bin/env bash
# Renders every PNG in assets/ from its SVG source (rsvg-convert + ImageMagick, offline).
#
# The pictures are stored without alpha, at the exact sizes the window uses them: the
# waybill 763x468, the window icon at 48/32/24/16 and the 28x28 logo; the menu's icon
# adds 64, 128 and 256 for the icon theme. The icons are 24-bit colour. The waybill is
# drawn in 256 colours, undithered (its lines and their smoothed edges differ from the
# 24-bit drawing by at most 8 of 255 in a channel): it is decoded at every start, and a
# palette picture decodes in a third of the time. Run from anywhere; the PNGs are written next to their SVGs.
set -euo pipefail

assets_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../assets" && pwd)"

for tool in rsvg-convert convert identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "render-assets: $tool not found (packages librsvg2-bin, imagemagick)" >&2
    exit 1
  fi
done

work_dir="$(mktemp -d)"
trap 'rm -rf "$work_dir"' EXIT

# render SVG WIDTH HEIGHT PNG [palette]: draws the SVG at that size, flattens it on
# white and writes a plain RGB PNG (or a 256-colour one) without time stamps, so a
# re-run gives the same bytes.
render() {
  local svg="$1" width="$2" height="$3" png="$4" kind="${5:-}"
  rsvg-convert --width "$width" --height "$height" --output "$work_dir/raw.png" "$assets_dir/$svg"
  local colours=(-type TrueColor) format=PNG24
  [[ "$kind" == palette ]] && colours=(-dither None -colors 256) format=PNG8
  convert "$work_dir/raw.png" -background white -alpha remove -alpha off \
    -strip -define png:exclude-chunks=date,time "${colours[@]}" \
    "$format:$assets_dir/$png"
  local size
  size="$(identify -format '%wx%h' "$assets_dir/$png")"
  if [[ "$size" != "${width}x${height}" ]]; then
    echo "render-assets: $png came out $size, expected ${width}x${height}" >&2
    exit 1
  fi
  echo "$png ${size}"
}

render waybill.svg 763 468 waybill.png palette
for size in 256 128 64 48 32 24 16; do
  render icon.svg "$size" "$size" "icon-$size.png"
done
render logo.svg 28 28 logo.png
