# Sourced by the test command: a throwaway PostgreSQL server for the tests that need one.
#
# The server refuses to run as root, so under root its folder belongs to the postgres user and its
# programs run as that user. It listens on a Unix socket in a private folder only (no TCP port), so
# parallel runs never meet, and it trusts every local connection: it is for tests only and is
# removed with its folder when the test command ends. start_test_server exports its connection
# string (without a database name) as TARVENTO_TEST_SERVER; stop_test_server stops it and removes the
# folder, and is meant for a trap, so it also runs when a test fails.

test_server_dir=""

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

start_test_server() {
  local pgbin
  pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
  test_server_dir=$(mktemp -d)
  chmod 755 "$test_server_dir"
  mkdir "$test_server_dir/pg"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$test_server_dir/pg"; fi
  as_server_user "$pgbin/initdb" -D "$test_server_dir/pg/data" -A trust -U postgres -E UTF8 \
    --locale=C >/dev/null
  as_server_user "$pgbin/pg_ctl" -D "$test_server_dir/pg/data" -l "$test_server_dir/pg/server.log" \
    -o "-k $test_server_dir/pg -c listen_addresses='' -c max_connections=50" -w start >/dev/null
  export TARVENTO_TEST_SERVER="host=$test_server_dir/pg user=postgres"
}

stop_test_server() {
  [ -n "$test_server_dir" ] || return 0
  local pgbin
  pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
  as_server_user "$pgbin/pg_ctl" -D "$test_server_dir/pg/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$test_server_dir"
  test_server_dir=""
}
