#!/bin/sh
# Tries the package as a new user of a desktop would: installs it, starts the program through
# the desktop entry's Exec line in a new user's home under Xvfb, adds a contact, closes the main
# window with Súbor > Koniec, looks for databaza.ini in the home folder, and removes the package
# and the user again. As root:   try-as-new-user.sh ./morvela_VERSION-1_ARCH.deb
set -eu
deb=$(readlink -f "$1") # apt-get takes a path, not a name
user=morvelatry
display=:73
fail() { echo "try-as-new-user: $*" >&2; exit 1; }

apt-get install -y -o DPkg::Lock::Timeout=600 "$deb" >/dev/null
useradd -m "$user"
Xvfb $display -screen 0 1024x768x24 2>/dev/null &
xvfb=$!
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    userdel -r "$user" 2>/dev/null || true
    apt-get remove -y -o DPkg::Lock::Timeout=600 morvela >/dev/null
    ! dpkg-query -W morvela 2>/dev/null | grep -q . || echo "try-as-new-user: package still installed" >&2
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

command=$(sed -n 's/^Exec=//p' /usr/share/applications/org.example.Morvela.desktop)
su - "$user" -c "DISPLAY=$display $command" &
program=$!
window=$(xdotool search --sync --onlyvisible --name '^Morvela$' | head -n 1)
pid=$(xdotool getwindowpid "$window")
# Places inside the main window, whose layout is fixed: "Pridať", then the menu "Súbor" and its
# item "Koniec". The add dialog opens with the focus in its first field; Enter presses "Pridaj".
xdotool mousemove --window "$window" 551 118 click 1
sleep 1
xdotool type --delay 20 'Jan Novak'
xdotool key Return
sleep 1
xdotool mousemove --window "$window" 24 8 click 1
sleep 1
xdotool mousemove --window "$window" 53 72 click 1
wait "$program" || fail "the program did not end with 0"
pid=

home=$(getent passwd "$user" | cut -d: -f6)
grep -aq '^meno=Jan Novak' "$home/databaza.ini" || fail "no contact in $home/databaza.ini"
echo "try-as-new-user: $home/databaza.ini holds the new contact:"
tr -d '\r' <"$home/databaza.ini"
