# Registers the Debian packages' ODBC drivers in a private odbcinst.ini below
# the build folder and exports ODBCSYSINI, so that unixODBC, which Wine's
# odbc32 passes every call to, finds exactly these drivers and nothing of the
# machine's own set-up (that also keeps psqlODBC's communication log off).
# Sourced by env.sh; writes the file only when its content changes.
odbc_register_drivers() {
  local dir="$LUMETRA_BUILD/odbc" lib=/usr/lib/x86_64-linux-gnu/odbc text
  text="[SQLite3]
Description=SQLite3 ODBC driver (libsqliteodbc)
Driver=$lib/libsqlite3odbc.so
Threading=2

[PostgreSQL Unicode]
Description=PostgreSQL Unicode ODBC driver (odbc-postgresql)
Driver=$lib/psqlodbcw.so
Debug=0
CommLog=0"
  if [ "$(cat "$dir/odbcinst.ini" 2>/dev/null)" != "$text" ]; then
    mkdir -p "$dir" 2>/dev/null && printf '%s\n' "$text" >"$dir/odbcinst.ini" 2>/dev/null || true
  fi
  export ODBCSYSINI="$dir"
  export ODBCINSTINI=odbcinst.ini
  # No user data sources: every connection names its driver.
  export ODBCINI="$dir/odbc.ini"
  [ -f "$ODBCINI" ] || : >"$ODBCINI" 2>/dev/null || true
}
odbc_register_drivers
