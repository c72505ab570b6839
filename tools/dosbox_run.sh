#!/bin/sh
# dosbox_run.sh FOLDER: runs FOLDER/RUN.BAT in headless DOSBox with FOLDER
# mounted as C: (LF line ends in RUN.BAT are turned into CR LF first).
set -eu
folder=$(cd "$1" && pwd)
command -v dosbox >/dev/null || { echo "dosbox is not installed (apt-get install dosbox)" >&2; exit 2; }
sed -i 's/\r*$/\r/' "$folder/RUN.BAT"
cat > "$folder/.dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
cycles=max
[mixer]
nosound=true
[autoexec]
mount c "$folder"
c:
call RUN.BAT
exit
CONF
cd "$folder"
HOME="$folder" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf .dosbox.conf -noconsole >.dosbox.log 2>&1
