#!/bin/sh
# VORNCFG.COM explaining `host999` in DOSBox at cycles=fixed 3000, with no
# configuration and with 1,000 sections (the host matching the last), as
# bench/dos_config_speed.sh times SSH.COM: milliseconds per run.
PROGRAM=VORNCFG.COM CASES=${CASES:-"none 1000"} exec "$(dirname "$0")/dos_config_speed.sh" "$@"
