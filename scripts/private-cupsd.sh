#!/bin/sh
# A private CUPS daemon for the tests: its own configuration, spool, log and state folders
# and its own socket, all under one folder, so that the tests never touch the machine's
# printers or the user's default printer.
#
#   private-cupsd.sh start [DIR [WATCH_PID]]   prepare DIR, start cupsd, add the queue
#                                               "capture", print the environment to use
#   private-cupsd.sh stop [DIR]                stop the daemon started in DIR, by its PID
#
# DIR defaults to $HAKOBUNE_CUPSD_DIR. After start:
#   DIR/socket/cups.sock   the socket: CUPS_SERVER=DIR/socket/cups.sock; its folder is 0700,
#                          so only the user who started the daemon can reach it
#   DIR/home               a HOME whose .cups/lpoptions is private to the tests
#   DIR/capture/capture.pdf  what the queue "capture" received, byte for byte
#   DIR/cupsd.pid          the daemon's PID
# With WATCH_PID, a watcher stops the daemon once that process has gone, so that a test
# program that dies without its clean-up leaves no daemon behind.
set -eu

# Absolute paths: an ordinary user's PATH on Debian has no /usr/sbin.
CUPSD=/usr/sbin/cupsd
LPADMIN=/usr/sbin/lpadmin
LPSTAT=/usr/bin/lpstat

command=${1:-}
dir=${2:-${HAKOBUNE_CUPSD_DIR:-}}
watch_pid=${3:-}

if [ -z "$command" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop [DIR [WATCH_PID]] (or set HAKOBUNE_CUPSD_DIR)" >&2
  exit 2
fi

# True while the process runs. The daemon's parent has gone, so once it exits it stays a
# zombie until init reaps it, and kill -0 would still find it.
running() {
  [ -r "/proc/$1/stat" ] || return 1
  read -r stat <"/proc/$1/stat" || return 1
  state=${stat##*) }
  [ "${state%% *}" != Z ]
}

stop_daemon() {
  [ -f "$dir/cupsd.pid" ] || return 0
  pid=$(cat "$dir/cupsd.pid")
  rm -f "$dir/cupsd.pid"
  kill "$pid" 2>/dev/null || return 0
  waited=0
  while running "$pid" && [ "$waited" -lt 100 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  if running "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
}

write_configuration() {
  mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/log" "$dir/cache" "$dir/state/certs" \
    "$dir/home" "$dir/capture" "$dir/socket"
  chmod 0755 "$dir" "$dir/capture"
  chmod 1777 "$dir/spool/tmp"
  # The daemon runs as root in CI and may write files through its file device: no other
  # local user may reach it at all, so its only door is a socket in a folder of ours.
  chmod 0700 "$dir/socket"
  owner=$(id -un)

  # Behind the private socket folder, administration and job submission are still
  # limited to the user who started the daemon, recognised by the socket's peer
  # credentials: a second lock on the same door.
  # LogLevel debug: the print tests read what pdftopdf logged (its scaling and the page
  # and paper sizes it saw) from the error log.
  cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/socket/cups.sock
Browsing No
BrowseLocalProtocols none
DefaultAuthType Basic
WebInterface No
LogLevel debug
MaxLogSize 0
JobRetryLimit 0
PreserveJobFiles No
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Location /admin>
  AuthType Default
  Require user $owner
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit Create-Job Print-Job Print-URI Validate-Job Send-Document Send-URI Hold-Job Release-Job Restart-Job Purge-Jobs Set-Job-Attributes Cancel-Job CUPS-Move-Job CUPS-Authenticate-Job CUPS-Get-Document CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Add-Modify-Class CUPS-Delete-Class CUPS-Set-Default CUPS-Get-Devices Pause-Printer Resume-Printer Enable-Printer Disable-Printer CUPS-Accept-Jobs CUPS-Reject-Jobs>
    AuthType Default
    Require user $owner
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

  # cupsd refuses to run its filters as root: they run as "lp", which must be able to
  # reach the spool folder under $dir (hence the 0755 above).
  cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup $(id -gn)
FileDevice Yes
Sandboxing Relaxed
EOF

  # A pass-through printer: the PDF that the program sends is written unchanged.
  cat >"$dir/capture.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CAPTURE.PPD"
*Manufacturer: "Hakobune"
*Product: "(Capture)"
*ModelName: "Hakobune PDF Capture"
*ShortNickName: "Hakobune PDF Capture"
*NickName: "Hakobune PDF Capture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595.28 841.89]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595.28 841.89]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "14.17 14.17 581.11 827.72"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595.28 841.89"
EOF
}

# lpstat -r exits with 0 whether or not the scheduler runs: read what it says.
scheduler_answers() {
  [ -S "$dir/socket/cups.sock" ] &&
    [ "$(CUPS_SERVER="$dir/socket/cups.sock" LC_ALL=C "$LPSTAT" -r 2>/dev/null)" = "scheduler is running" ]
}

wait_until_ready() {
  tries=0
  until scheduler_answers; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! running "$(cat "$dir/cupsd.pid")"; then
      echo "private cupsd did not start; see $dir/log" >&2
      stop_daemon
      exit 1
    fi
    sleep 0.05
  done
}

case "$command" in
  start)
    stop_daemon
    write_configuration
    "$CUPSD" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
      </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    wait_until_ready
    if ! CUPS_SERVER="$dir/socket/cups.sock" "$LPADMIN" -p capture -E -v "file://$dir/capture/capture.pdf" \
      -P "$dir/capture.ppd"; then
      stop_daemon
      exit 1
    fi
    if [ -n "$watch_pid" ]; then
      daemon_pid=$(cat "$dir/cupsd.pid")
      (
        while running "$watch_pid" && running "$daemon_pid"; do
          sleep 1
        done
        kill "$daemon_pid" 2>/dev/null || true
      ) </dev/null >/dev/null 2>&1 &
    fi
    echo "CUPS_SERVER=$dir/socket/cups.sock"
    echo "HOME=$dir/home"
    ;;
  stop)
    stop_daemon
    ;;
  *)
    echo "unknown command: $command" >&2
    exit 2
    ;;
esac
