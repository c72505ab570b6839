#!/bin/sh
# freedos_run.sh FOLDER: runs FOLDER/RUN.BAT on a real DOS kernel, the
# FreeDOS boot floppy FREEDOS_IMAGE, booted headless from a copy, with
# FOLDER's files on a FAT16 hard disk as C: (LF line ends in RUN.BAT are
# turned into CR LF first); afterwards FOLDER holds C:'s files as DOS left
# them. It writes what went wrong, if anything, to FOLDER/.run.log.
#   FREEDOS_EMULATOR  bochs (the default: it enforces real-mode segment
#                     limits, as a real 386 does) or qemu (which does not)
#   DOS_PRELOAD       a DOS program (a resident one, say) run from A:
#                     before RUN.BAT, with the arguments DOS_PRELOAD_ARGS
#   FREEDOS_TIMEOUT   seconds the emulator may run (120 unless given)
# The floppy's CONFIG.SYS and AUTOEXEC.BAT are replaced, its kernel's
# boot-menu wait is turned off, and a small program, OFF.COM, powers the
# machine off when RUN.BAT has ended. Exits 0 when it has, 2 when a tool
# or the image is missing, 1 otherwise.
set -eu
PATH=$PATH:/usr/sbin:/sbin # mkfs.fat
folder=$(cd "$1" && pwd)
image=${FREEDOS_IMAGE:-}
emulator=${FREEDOS_EMULATOR:-bochs}
[ -n "$image" ] || { echo "FREEDOS_IMAGE: the FreeDOS boot floppy to boot is not given" >&2; exit 2; }
[ -f "$image" ] || { echo "FREEDOS_IMAGE: no file $image" >&2; exit 2; }
for tool in mcopy mkfs.fat; do
    command -v $tool >/dev/null || { echo "$tool is not installed (apt-get install mtools dosfstools)" >&2; exit 2; }
done
case $emulator in
    bochs) command -v bochs >/dev/null || { echo "bochs is not installed (apt-get install bochs bochsbios vgabios)" >&2; exit 2; } ;;
    qemu) command -v qemu-system-i386 >/dev/null || { echo "qemu is not installed (apt-get install qemu-system-x86)" >&2; exit 2; } ;;
    *) echo "FREEDOS_EMULATOR: bochs or qemu, not $emulator" >&2; exit 2 ;;
esac
if [ -n "${DOS_PRELOAD:-}" ]; then
    [ -f "$DOS_PRELOAD" ] || { echo "DOS_PRELOAD: no file $DOS_PRELOAD" >&2; exit 2; }
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$folder/.run.log"
: >"$log"
sed -i 's/\r*$/\r/' "$folder/RUN.BAT"

# A: the floppy, with the kernel's boot menu off: SkipConfigSeconds, byte
# 0Ch of the configuration block behind the kernel's first jump, -1.
cp "$image" "$work/a.img"
chmod u+w "$work/a.img"
mcopy -n -i "$work/a.img" ::KERNEL.SYS "$work/KERNEL.SYS"
[ "$(dd if="$work/KERNEL.SYS" bs=1 skip=2 count=6 2>/dev/null)" = CONFIG ] ||
    { echo "$image: KERNEL.SYS has no configuration block" >&2; exit 2; }
printf '\377' | dd of="$work/KERNEL.SYS" bs=1 seek=12 conv=notrunc 2>/dev/null
printf 'FILES=20\r\nBUFFERS=20\r\nLASTDRIVE=Z\r\nSHELL=A:\\COMMAND.COM /E:1024 /P\r\n' >"$work/CONFIG.SYS"
preload=
if [ -n "${DOS_PRELOAD:-}" ]; then
    cp "$DOS_PRELOAD" "$work/$(basename "$DOS_PRELOAD")"
    preload="A:\\$(basename "$DOS_PRELOAD") ${DOS_PRELOAD_ARGS:-}"
fi
printf '@ECHO OFF\r\n%s\r\nC:\r\nCALL C:\\RUN.BAT\r\nA:\\OFF.COM\r\n' "$preload" >"$work/AUTOEXEC.BAT"
# OFF.COM: "Shutdown" to port 8900h (Bochs), 0 to port F4h (qemu's
# isa-debug-exit), then halt.
#   mov dx,8900h / mov si,117h / mov cx,8 / lodsb / out dx,al / loop
#   mov al,0 / mov dx,0F4h / out dx,al / cli / hlt / jmp hlt / "Shutdown"
printf '\272\000\211\276\027\001\271\010\000\254\356\342\374\260\000\272\364\000\356\372\364\353\375Shutdown' \
    >"$work/OFF.COM"
(cd "$work" && mcopy -o -i a.img KERNEL.SYS CONFIG.SYS AUTOEXEC.BAT OFF.COM ::)
if [ -n "$preload" ]; then
    mcopy -o -i "$work/a.img" "$work/$(basename "$DOS_PRELOAD")" ::
fi

# C: a 16 MB disk (32 cylinders of 16 heads and 63 sectors) with one FAT16
# partition from sector 63 to its end.
cylinders=32
sectors=$((cylinders * 16 * 63))
start=63
size=$((sectors - start))
le32() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))\\$(printf %03o $((($1 >> 16) & 255)))\\$(printf %03o $((($1 >> 24) & 255)))"; }
truncate -s $((sectors * 512)) "$work/c.img"
{
    printf '\200\001\001\000\004\017\077'     # active; CHS 0/1/1; type 04h; CHS end: head 15, sector 63 ...
    printf "\\$(printf %03o $((cylinders - 1)))" # ... cylinder 31
    le32 $start
    le32 $size
} | dd of="$work/c.img" bs=1 seek=446 conv=notrunc 2>/dev/null
printf '\125\252' | dd of="$work/c.img" bs=1 seek=510 conv=notrunc 2>/dev/null
mkfs.fat -F 16 --offset $start -h $start -g 16/63 "$work/c.img" $((size / 2)) >/dev/null
c="$work/c.img@@$((start * 512))"
# Every file and folder of FOLDER but the hidden ones (this run's own).
(cd "$folder" && for entry in *; do [ -e "$entry" ] && mcopy -s -i "$c" "$entry" ::; done)

status=0
cd "$work"
case $emulator in
bochs)
    cat >bochsrc <<CONF
megs: 16
romimage: file=/usr/share/bochs/BIOS-bochs-latest
vgaromimage: file=/usr/share/vgabios/vgabios.bin
floppya: 1_44=a.img, status=inserted
ata0: enabled=1, ioaddr1=0x1f0, ioaddr2=0x3f0, irq=14
ata0-master: type=disk, path=c.img, mode=flat, cylinders=$cylinders, heads=16, spt=63
boot: floppy
display_library: rfb, options="timeout=0"
sound: waveoutdrv=dummy, waveindrv=dummy, midioutdrv=dummy
com1: enabled=0
clock: sync=none, time0=946684800
cpu: model=bx_generic, ips=5000000
log: bochs.log
panic: action=fatal
error: action=report
info: action=ignore
debug: action=ignore
CONF
    printf 'continue\nquit\n' >debugger.txt
    # Bochs' display listens on the first free port from 5900 on; runs that
    # start together may race for one and lose before the machine has run a
    # single DOS instruction (C: is untouched then): such a run starts again.
    # A Bochs that ends abruptly leaves its images' lock files behind.
    for try in 1 2 3 4 5; do
        rm -f a.img.lock c.img.lock
        timeout "${FREEDOS_TIMEOUT:-120}" bochs -q -f bochsrc -rc debugger.txt >bochs.out 2>&1 </dev/null || true
        grep -q 'RFB could not bind' bochs.log bochs.out 2>/dev/null || break
        sleep "$try.$((RANDOM % 10))"
    done
    # Bochs ends with a "panic" at its shutdown port too: only that one is ours.
    grep -q 'Shutdown port: shutdown requested' bochs.log 2>/dev/null || {
        echo "bochs did not power off:" >>"$log"
        tail -n 20 bochs.log bochs.out >>"$log" 2>&1
        status=1
    }
    ;;
qemu)
    rc=0
    timeout "${FREEDOS_TIMEOUT:-120}" qemu-system-i386 -display none -m 16 -no-reboot \
        -drive file=a.img,format=raw,if=floppy -drive file=c.img,format=raw,if=ide,index=0 -boot a \
        -device isa-debug-exit,iobase=0xf4,iosize=0x04 -serial none -monitor none >qemu.out 2>&1 </dev/null || rc=$?
    # isa-debug-exit: status (value << 1) | 1.
    [ $rc -eq 1 ] || { echo "qemu did not power off (status $rc):" >>"$log"; cat qemu.out >>"$log"; status=1; }
    ;;
esac

# Back: C:'s files as DOS left them, in place of those that went in.
mkdir back
mcopy -s -n -i "$c" '::*' back/ 2>>"$log" || status=1
(cd "$folder" && for entry in *; do [ -e "$entry" ] && rm -rf -- "$entry"; done)
(cd back && for entry in *; do [ -e "$entry" ] && mv -- "$entry" "$folder/"; done)
exit $status
