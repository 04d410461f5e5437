#!/usr/bin/env bash
# The PostgreSQL cluster of one test run, for the programs' tier-2 tests.
#   postgres-cluster.sh start <build folder> <schema.sql> [<production schema.sql>]
#   postgres-cluster.sh stop <build folder>
# start: initdb and pg_ctl of the installed version (off the PATH on Debian)
# in a fresh temporary folder, run as the caller, or as the package's
# "postgres" account through runuser when the caller is root; trust
# authentication on 127.0.0.1 at a free port. It writes port, user and
# folder into <build>/postgres.txt and creates tempdb, the template
# database lumetra_template from the schema and, when given, the template
# database lumetra_proddb from the production schema.
# stop: pg_ctl stop on the data folder written at start (never by process
# name), then the folder goes.
set -euo pipefail
action=${1:?start or stop}
build=${2:?the build folder}
info="$build/postgres.txt"

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bindir/pg_ctl" ] || { echo "postgres-cluster: no PostgreSQL server installed (run scripts/setup.sh)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" = 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$action" in
  start)
    schema=${3:?the schema file}
    proddb=${4:-}
    # A cluster that an earlier run left behind is stopped first.
    [ -f "$info" ] && bash "$0" stop "$build" || true
    folder=$(mktemp -d "${TMPDIR:-/tmp}/lumetra-pg.XXXXXX")
    if [ "$(id -u)" = 0 ]; then
      user=postgres
      chown postgres: "$folder"
    else
      user=$(id -un)
    fi
    chmod 700 "$folder"
    as_owner "$bindir/initdb" -D "$folder/data" -U "$user" -A trust -E UTF8 --locale=C.UTF-8 --no-sync >"$folder/initdb.log" 2>&1 \
      || { cat "$folder/initdb.log" >&2; rm -rf "$folder"; exit 1; }
    # A cluster that lives for one run needs no durability: nothing waits for the disc.
    printf 'fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n' >>"$folder/data/postgresql.conf"
    # The server's clock zone is the test run's, so that its local time is the programs'.
    [ -n "${TZ:-}" ] && echo "timezone = '$TZ'" >>"$folder/data/postgresql.conf"
    started=
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
      port=$(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 ))
      # A port something listens on is taken.
      (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
      if as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
           -o "-h 127.0.0.1 -p $port -k $folder" start >/dev/null 2>&1; then
        started=1
        break
      fi
    done
    if [ -z "$started" ]; then
      cat "$folder/server.log" >&2 2>/dev/null || true
      rm -rf "$folder"
      echo "postgres-cluster: the server did not start" >&2
      exit 1
    fi
    printf 'port=%s\nuser=%s\nfolder=%s\n' "$port" "$user" "$folder" >"$info"
    psql() { as_owner "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U "$user" "$@"; }
    psql -d postgres -c "CREATE DATABASE tempdb" -c "CREATE DATABASE lumetra_template" >/dev/null
    # The schema file is read by this script and fed to psql, so the server's account needs no access to the tree.
    psql -d lumetra_template <"$schema" >/dev/null
    if [ -n "$proddb" ]; then
      psql -d postgres -c "CREATE DATABASE lumetra_proddb" >/dev/null
      psql -d lumetra_proddb <"$proddb" >/dev/null
    fi
    echo "postgres-cluster: started on 127.0.0.1:$port as $user in $folder"
    ;;
  stop)
    [ -f "$info" ] || { echo "postgres-cluster: no cluster recorded in $info"; exit 0; }
    folder=$(sed -n 's/^folder=//p' "$info")
    rm -f "$info"
    case "$folder" in
      */lumetra-pg.*) ;;
      *) echo "postgres-cluster: $info names no cluster folder of ours" >&2; exit 1 ;;
    esac
    if [ -d "$folder/data" ]; then
      as_owner "$bindir/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$folder"
    echo "postgres-cluster: stopped"
    ;;
  *) echo "postgres-cluster: unknown action $action" >&2; exit 2 ;;
esac
