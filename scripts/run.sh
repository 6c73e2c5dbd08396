#!/bin/sh
# Installs what the program needs, builds it, makes sure CUPS runs and has a printer, and
# starts the program in the current folder, where it keeps kankyo.txt.
set -eu
here=$(pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

"$top/scripts/install-packages.sh"
# Every option is given, so that a build/ that the test command configured before is
# turned back to the program alone, and the test command turns it on again.
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAKOBUNE_TESTS=OFF \
  -DHAKOBUNE_CORE_ONLY=OFF -DHAKOBUNE_SANITIZE=OFF -DHAKOBUNE_FUZZ=OFF
cmake --build "$top/build" --target hakobune-okurijo -j"$(nproc)"

# lpstat -r answers 0 either way: read what it says.
cups_runs() { [ "$(LC_ALL=C /usr/bin/lpstat -r 2>/dev/null)" = "scheduler is running" ]; }
# Machines without a service manager (containers) do not start CUPS on their own.
if ! cups_runs; then
  $SUDO service cups start >/dev/null 2>&1 || $SUDO /usr/sbin/cupsd
  for _ in $(seq 1 20); do cups_runs && break; sleep 0.5; done
fi
# A new machine has no printer at all: add a PDF printer, so that a first waybill can be
# printed and looked at without paper. Its PDFs land in ~/PDF of the user who prints.
if [ -z "$(/usr/bin/lpstat -e 2>/dev/null)" ]; then
  $SUDO /usr/sbin/lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
fi

cd "$here"
exec "$top/build/hakobune-okurijo"
