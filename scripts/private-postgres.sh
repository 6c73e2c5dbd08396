#!/bin/sh
# A private PostgreSQL 15 server for the tests of the server book: its own cluster under
# one folder, reached only through a Unix socket in that folder (no TCP port), so that
# the tests never touch a server of the machine.
#
#   private-postgres.sh start [DIR [WATCH_PID]]   create the cluster in DIR and start the
#                                                  server; print the environment to use
#   private-postgres.sh stop [DIR]                stop the server started in DIR, by its PID
#
# DIR defaults to $HAKOBUNE_TEST_POSTGRES_DIR. After start:
#   DIR/socket/.s.PGSQL.5432  the socket; its folder belongs to the server's user, 0700
#   DIR/data                  the cluster; the superuser is "hakobune_admin", who may log
#                             in through the socket without a password; every other role
#                             the tests create logs in with its password
#   DIR/postgres.pid          the server's PID
# The server refuses to run as root, so under root it runs as "nobody" with DIR given to
# that user; otherwise as the user who starts it. With WATCH_PID, a watcher stops the
# server once that process has gone.
set -eu

BIN=/usr/lib/postgresql/15/bin

command=${1:-}
dir=${2:-${HAKOBUNE_TEST_POSTGRES_DIR:-}}
watch_pid=${3:-}

if [ -z "$command" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop [DIR [WATCH_PID]] (or set HAKOBUNE_TEST_POSTGRES_DIR)" >&2
  exit 2
fi

# As the server's own user: nobody under root, otherwise the caller.
as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

running() {
  [ -r "/proc/$1/stat" ] || return 1
  read -r stat <"/proc/$1/stat" || return 1
  state=${stat##*) }
  [ "${state%% *}" != Z ]
}

stop_server() {
  [ -f "$dir/postgres.pid" ] || return 0
  pid=$(cat "$dir/postgres.pid")
  rm -f "$dir/postgres.pid"
  # SIGINT is the fast shutdown: open transactions are rolled back, clients disconnected.
  kill -INT "$pid" 2>/dev/null || return 0
  waited=0
  while running "$pid" && [ "$waited" -lt 200 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  if running "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
}

create_cluster() {
  mkdir -p "$dir/socket"
  [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$dir" "$dir/socket"
  chmod 0700 "$dir/socket"
  chmod 0755 "$dir"
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_server_user "$BIN/initdb" -D "$dir/data" -U hakobune_admin -E UTF8 --locale=C.UTF-8 \
      --auth-local=scram-sha-256 --auth-host=reject --no-sync >"$dir/initdb.log" 2>&1
    # The superuser logs in through the socket without a password; everyone else with one.
    as_server_user sh -c "printf 'local all hakobune_admin trust\nlocal all all scram-sha-256\n' >'$dir/data/pg_hba.conf'"
  fi
}

case "$command" in
  start)
    stop_server
    create_cluster
    # No TCP at all; the socket only, in the private folder.
    as_server_user "$BIN/pg_ctl" -D "$dir/data" -l "$dir/data/server.log" -w -t 60 \
      -o "-c listen_addresses='' -k $dir/socket -c max_connections=100" start >/dev/null
    head -n 1 "$dir/data/postmaster.pid" >"$dir/postgres.pid"
    if [ -n "$watch_pid" ]; then
      server_pid=$(cat "$dir/postgres.pid")
      (
        while running "$watch_pid" && running "$server_pid"; do
          sleep 1
        done
        kill -INT "$server_pid" 2>/dev/null || true
      ) </dev/null >/dev/null 2>&1 &
    fi
    echo "HAKOBUNE_TEST_POSTGRES_DIR=$dir"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "unknown command: $command" >&2
    exit 2
    ;;
esac
