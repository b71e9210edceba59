#!/bin/sh
# Runs a test program where it may mount a small disk of its own (SmallTmpfs): as root it runs
# as it is; any other user runs it as root of a user and mount namespace of its own (what it
# mounts there no one else sees, and goes with it), where the kernel allows such namespaces.
# Elsewhere the program runs as it is, and its disk tests skip saying why.
if [ "$(id -u)" -ne 0 ] && unshare -rm true 2>/dev/null; then
    exec unshare -rm "$@"
fi
exec "$@"
