#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests and the benchmark, on this machine only.
#
#   scripts/pg-cluster.sh start DIR   makes a cluster in the empty folder DIR, starts it on a free
#                                     port of 127.0.0.1 and prints its URI (also kept in DIR/uri)
#   scripts/pg-cluster.sh stop DIR    stops it and removes DIR
#
# The server refuses to run as root: run as root, it runs as the system user gatehold-pg, made
# when missing. Its superuser "gatehold" logs in with a password drawn for this cluster (the
# tests check that a wrong one is refused). It is built for speed, not for keeping data: no
# fsync, no waiting for the log at commit.
set -euo pipefail

bin=""
for candidate in /usr/lib/postgresql/*/bin; do
  [ -x "$candidate/initdb" ] && bin="$candidate"
done
if [ -z "$bin" ]; then
  echo "pg-cluster: no PostgreSQL server found under /usr/lib/postgresql (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

cmd="${1:-}"
dir="${2:-}"
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u gatehold-pg -- "$@"; else "$@"; fi
}

case "$cmd" in
  start)
    if [ "$(id -u)" -eq 0 ] && ! id gatehold-pg >/dev/null 2>&1; then
      useradd --system --no-create-home --shell /usr/sbin/nologin gatehold-pg
    fi
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown gatehold-pg "$dir"
    chmod 700 "$dir"
    password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
    printf '%s\n' "$password" > "$dir/pwfile"
    [ "$(id -u)" -eq 0 ] && chown gatehold-pg "$dir/pwfile"
    as_owner "$bin/initdb" -D "$dir/data" -U gatehold --pwfile="$dir/pwfile" --auth=scram-sha-256 \
      --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    rm -f "$dir/pwfile"
    started=""
    for port in $(seq 55432 55532); do
      # A port another program listens on is passed by; so is one taken between the look and the start.
      if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then continue; fi
      if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start \
          -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir -c max_connections=300 \
              -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c shared_buffers=256MB" >/dev/null 2>&1; then
        started="$port"
        break
      fi
    done
    if [ -z "$started" ]; then
      echo "pg-cluster: the server did not start; its log:" >&2
      cat "$dir/server.log" >&2 || true
      exit 1
    fi
    uri="postgresql://gatehold:$password@127.0.0.1:$started/postgres"
    printf '%s\n' "$uri" > "$dir/uri"
    printf '%s\n' "$uri"
    ;;
  stop)
    if [ -d "$dir/data" ]; then
      as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
