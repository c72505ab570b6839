#!/bin/sh
# dosbox_run.sh FOLDER: runs FOLDER/RUN.BAT in headless DOSBox with FOLDER
# mounted as C: (LF line ends in RUN.BAT are turned into CR LF first).
# DOSBOX_CYCLES sets the emulated speed ("max" unless given; "fixed 3000"
# is about a 386SX at 25 MHz, run in step with the wall clock).
# DOS_PRELOAD names a DOS program (a resident one, say) that runs before
# RUN.BAT, with the arguments DOS_PRELOAD_ARGS, from its own folder
# mounted as Y: for the moment. DOSBox's own output goes to FOLDER/.run.log.
set -eu
folder=$(cd "$1" && pwd)
command -v dosbox >/dev/null || { echo "dosbox is not installed (apt-get install dosbox)" >&2; exit 2; }
sed -i 's/\r*$/\r/' "$folder/RUN.BAT"
preload=
if [ -n "${DOS_PRELOAD:-}" ]; then
    [ -f "$DOS_PRELOAD" ] || { echo "DOS_PRELOAD: no file $DOS_PRELOAD" >&2; exit 2; }
    preload="mount y \"$(cd "$(dirname "$DOS_PRELOAD")" && pwd)\"
y:\\$(basename "$DOS_PRELOAD") ${DOS_PRELOAD_ARGS:-}
mount -u y"
fi
cat > "$folder/.dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
cycles=${DOSBOX_CYCLES:-max}
cputype=${DOSBOX_CPUTYPE:-auto}
[mixer]
nosound=true
[autoexec]
mount c "$folder"
$preload
c:
call RUN.BAT
exit
CONF
cd "$folder"
HOME="$folder" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout ${DOSBOX_TIMEOUT:-60} dosbox -conf .dosbox.conf -noconsole >.run.log 2>&1
