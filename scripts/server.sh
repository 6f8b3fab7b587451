#!/usr/bin/env bash
# Sets up a PostgreSQL server for a shop's books on this machine, so several counters keep one set of
# books:
#
#     bash scripts/server.sh [--listen] [--port N] [--database NAME] [--cluster NAME] COUNTER...
#
# It creates a cluster of its own (Debian's pg_createcluster; initdb as the postgres user where that
# is missing) and starts it, a login role per counter (counter names: small letters, digits and _),
# a group role that holds the rights on the books, and the database (UTF-8). Every login needs its
# password (scram-sha-256); nothing is trusted. The server listens on this machine only, unless
# --listen is given: then also on the LAN (the addresses of this machine's own networks).
#
# For each new counter it prints a fresh password once, as a line for that counter's password file
# ~/.pgpass (mode 0600), and the [server] lines to paste into that counter's tarvento.ini. The
# password is kept nowhere else: not in tarvento.ini, not on this machine. A counter that exists
# already keeps its password. Then lay out the books once, from any counter:
#     tarvento --server "ADDRESS" --new-books                  (fresh, empty books), or
#     tarvento --folder DIR --move-to-server "ADDRESS"         (the books of a one-PC shop).
set -euo pipefail

usage() {
  sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
}

listen=no
port=5433
database=tarvento
cluster=tarvento
counters=()
while [ $# -gt 0 ]; do
  case "$1" in
    --listen) listen=yes ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    --database) database="${2:?--database needs a name}"; shift ;;
    --cluster) cluster="${2:?--cluster needs a name}"; shift ;;
    -h|--help) usage ;;
    -*) echo "server.sh: 不认识的选项 $1" >&2; usage ;;
    *) counters+=("$1") ;;
  esac
  shift
done
[ ${#counters[@]} -gt 0 ] || { echo "server.sh: 请给出至少一台柜台电脑的名字，例如 counter1" >&2; usage; }
for name in "${counters[@]}" "$database" "$cluster"; do
  [[ "$name" =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || { echo "server.sh: 名字只能用小写字母、数字和 _：$name" >&2; exit 2; }
done
[[ "$port" =~ ^[0-9]+$ ]] || { echo "server.sh: 端口要是数字：$port" >&2; exit 2; }
group="${database}_books"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
as_postgres() { as_root runuser -u postgres -- "$@"; }

missing=()
for p in postgresql-15 ssl-cert; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
version=$(basename "$(dirname "$pgbin")")

if [ "$listen" = yes ]; then listen_addresses='*'; else listen_addresses='localhost'; fi

# The cluster: made once, its settings put right on every run.
if command -v pg_createcluster >/dev/null; then
  socket=/var/run/postgresql
  if ! pg_lsclusters -h | awk '{print $1" "$2}' | grep -qx "$version $cluster"; then
    as_root pg_createcluster "$version" "$cluster" --port "$port" --locale C.UTF-8 --encoding UTF8 \
      -- --auth-local=peer --auth-host=scram-sha-256 >/dev/null
  fi
  conf=/etc/postgresql/$version/$cluster
  hba="$conf/pg_hba.conf"
  # A cluster made earlier keeps its port.
  port=$(pg_lsclusters -h | awk -v v="$version" -v c="$cluster" '$1 == v && $2 == c {print $3}')
  settings=("listen_addresses = '$listen_addresses'" "password_encryption = scram-sha-256")
  if [ "$listen" = yes ]; then
    # Over the LAN the counters use TLS when the server offers it: this machine's own certificate
    # (Debian's ssl-cert), where the cluster was made without one.
    snakeoil=/etc/ssl/certs/ssl-cert-snakeoil.pem
    [ -e "$snakeoil" ] || as_root make-ssl-cert generate-default-snakeoil
    as_root adduser --quiet postgres ssl-cert
    settings+=("ssl = on" "ssl_cert_file = '$snakeoil'" "ssl_key_file = '/etc/ssl/private/ssl-cert-snakeoil.key'")
  fi
  printf '%s\n' "${settings[@]}" | as_root tee "$conf/conf.d/tarvento.conf" >/dev/null
  start() { as_root pg_ctlcluster "$version" "$cluster" restart; }
else
  socket=/var/lib/postgresql/$cluster
  data=/var/lib/postgresql/$cluster/data
  if [ ! -d "$data" ]; then
    as_root mkdir -p "$socket"
    as_root chown postgres "$socket"
    as_postgres "$pgbin/initdb" -D "$data" -E UTF8 --locale C.UTF-8 --auth-local=peer \
      --auth-host=scram-sha-256 >/dev/null
  fi
  hba="$data/pg_hba.conf"
  as_root sh -c "printf '%s\n' \"listen_addresses = '$listen_addresses'\" \"port = $port\" \
    \"unix_socket_directories = '$socket'\" \"password_encryption = scram-sha-256\" >> '$data/postgresql.auto.conf'"
  start() {
    as_postgres "$pgbin/pg_ctl" -D "$data" -l "$data/server.log" -w stop >/dev/null 2>&1 || true
    as_postgres "$pgbin/pg_ctl" -D "$data" -l "$data/server.log" -w start >/dev/null
  }
fi

# The counters may come in over the LAN only when asked, and always with their password.
lan_rule="host    $database    all    samenet    scram-sha-256"
if [ "$listen" = yes ]; then
  as_root grep -qxF "$lan_rule" "$hba" || as_root sh -c "printf '%s\n' '$lan_rule' >> '$hba'"
else
  as_root sed -i "\\|^$lan_rule\$|d" "$hba"
fi
start

psql_admin() { as_postgres env PGOPTIONS='-c client_min_messages=warning' psql -X -q -v ON_ERROR_STOP=1 -h "$socket" -p "$port" "$@"; }

# The database and the group role that holds the rights on the books. Names go in as psql variables,
# quoted by psql (:'name' as a literal, format's %I as an identifier).
psql_admin -d postgres -v database="$database" -v group="$group" <<'SQL'
select format('create role %I nologin', :'group')
  where not exists (select 1 from pg_roles where rolname = :'group') \gexec
select format('create database %I owner %I encoding ''UTF8'' template template0', :'database', :'group')
  where not exists (select 1 from pg_database where datname = :'database') \gexec
SQL

if [ "$listen" = yes ]; then
  host=$(hostname -I 2>/dev/null | awk '{print $1}')
  [ -n "$host" ] || host=$(hostname)
else
  host=localhost
fi

echo
echo "账本服务器已开好：数据库 $database，端口 $port，$([ "$listen" = yes ] && echo "局域网可连（$host）" || echo "只有本机可连")。"
for counter in "${counters[@]}"; do
  existed=$(psql_admin -d postgres -At -v counter="$counter" <<'SQL'
select 1 from pg_roles where rolname = :'counter';
SQL
)
  password=""
  if [ -z "$existed" ]; then
    # The counter's password: printed here once and kept nowhere else. It reaches psql on its input,
    # never on a command line that other users of this machine could read.
    password=$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')
    psql_admin -d postgres -v counter="$counter" <<SQL
\set password '$password'
select format('create role %I login password %L', :'counter', :'password') \gexec
SQL
  fi
  # Whatever a counter lays out belongs to all the counters, through the group.
  psql_admin -d "$database" -v counter="$counter" -v group="$group" <<'SQL'
select format('grant %I to %I', :'group', :'counter') \gexec
select format('alter default privileges for role %I in schema public grant all on tables to %I',
              :'counter', :'group') \gexec
select format('alter default privileges for role %I in schema public grant all on sequences to %I',
              :'counter', :'group') \gexec
SQL
  echo
  echo "=== 柜台 $counter ==="
  echo "在这台柜台电脑的 tarvento.ini 里加上："
  echo "[server]"
  echo "address=\"host=$host port=$port dbname=$database user=$counter\""
  echo "seat=$counter"
  if [ -n "$password" ]; then
    echo "再在这台柜台电脑上，以运行程序的用户，把下面一行加到 ~/.pgpass 里，然后 chmod 600 ~/.pgpass"
    echo "（密码只在这里显示这一次）："
    echo "$host:$port:$database:$counter:$password"
  else
    echo "（柜台 $counter 早已建好，密码不变，仍是它 ~/.pgpass 里的那个。）"
  fi
done
echo
echo "然后在任一台柜台上放账本（只做一次）："
echo "  tarvento --server \"host=$host port=$port dbname=$database user=${counters[0]}\" --new-books"
echo "或把一台电脑上原有的账本搬上来："
echo "  tarvento --folder 程序文件夹 --move-to-server \"host=$host port=$port dbname=$database user=${counters[0]}\""
