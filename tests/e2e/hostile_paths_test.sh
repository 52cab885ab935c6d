#!/usr/bin/env bash
# Asset paths that are not what they seem, against the live show (under X) and the
# recorder: a directory, a FIFO, a device, a symlink to each, a huge file (and for the
# song, a text file in its name). Each run must
# end within seconds (a hang fails through the time limit), say one line naming the file
# and the reason, and end with the exit code named in its row.
# Usage: hostile_paths_test.sh INTRO_WINDOWED INTRO_RECORD
set -u
windowed=$1 record=$2
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "no xdotool: skipped"; exit 77; }

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
mkdir aside && mkfifo aside/fifo && mkdir aside/dir
truncate -s 65M aside/huge  # sparse: just over the 64 MiB bound for a module
truncate -s 1025M aside/huge-song  # and over the 1 GiB bound for an audio file

huge_for() { case $1 in music.*) echo "$work/aside/huge-song" ;; *) echo "$work/aside/huge" ;; esac; }

# make_hostile KIND PATH: puts something that is not a plain file at PATH.
make_hostile() {
  rm -rf "$2"
  case $1 in
    directory) mkdir "$2" ;;
    fifo) mkfifo "$2" ;;
    device) if [ "$(id -u)" -eq 0 ]; then mknod "$2" c 1 5; else ln -s /dev/zero "$2"; fi ;;  # /dev/zero's numbers
    "symlink to a directory") ln -s "$work/aside/dir" "$2" ;;
    "symlink to a FIFO") ln -s "$work/aside/fifo" "$2" ;;
    "symlink to /dev/zero") ln -s /dev/zero "$2" ;;
    "symlink to /dev/urandom") ln -s /dev/urandom "$2" ;;
    "huge file") cp --sparse=always "$(huge_for "$2")" "$2" ;;
    "symlink to a huge file") ln -s "$(huge_for "$2")" "$2" ;;
    "text file") printf 'Happy birthday!\nA text file, not a song.\n' >"$2" ;;
  esac
}


# The lines on stderr that name PATH: the pictures are missing here, and each of them is
# named too.
lines_for() { grep -F "$1:" "$2"; }

# live KIND PATH LINE: the show starts silent with LINE on stderr, and Escape ends it.
live() {
  local kind=$1 path=$2 line=$3 code id=
  make_hostile "$kind" "$path"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$windowed" 2>err &
  pid=$!
  id=$(wait_for_window dudizu)
  check "live, $path a $kind: the window appears" test -n "$id"
  sleep 1.5  # past the one-second pause and the first frame
  [ -n "$id" ] && xdotool mousemove --window "$id" 100 100 sleep 0.2 key Escape
  wait_exit $pid 10; code=$?
  pid=
  check "live, $path a $kind: Escape ends it, exit code 0 (got $code; $(grep -v textures/ err | head -c 300))" test "$code" -eq 0
  check "live, $path a $kind: one line '$line' ($(lines_for "$path" err | head -c 300))" \
    test "$(lines_for "$path" err)" = "$line"
}

# recorder KIND PATH CODE LINE ARGS...: ends within seconds with CODE, LINE and no output.
recorder() {
  local kind=$1 path=$2 want=$3 line=$4 code; shift 4
  make_hostile "$kind" "$path"
  timeout -s KILL 20 "$record" --fps 30 --size 160x120 "$@" 2>err; code=$?
  check "recorder, $path a $kind: exit code $want (got $code)" test "$code" -eq "$want"
  check "recorder, $path a $kind: one line '$line' ($(head -c 300 err))" test "$(cat err)" = "$line"
  check "recorder, $path a $kind: no output left" test -z "$(ls -A | grep -v -x -e aside -e err -e log.txt -e "$path")"
}

music_kinds=(directory fifo device "symlink to a directory" "symlink to a FIFO" "symlink to /dev/zero"
             "symlink to /dev/urandom" "huge file" "symlink to a huge file")
for kind in "${music_kinds[@]}"; do
  case $kind in
    *huge*) reason="larger than 64 MiB, more than any module needs" ;;
    *) reason="not a regular file" ;;
  esac
  live "$kind" velorine.it "intro: playing without music: velorine.it: $reason"
  recorder "$kind" velorine.it 1 "intro-record: no music: velorine.it: $reason" out.mp4
done
rm -rf velorine.it

# The owner's song in the same places; with no module beside it, nothing else plays.
for kind in "${music_kinds[@]}" "text file"; do
  case $kind in
    *huge*) reason="larger than 1024 MiB, more than any song needs" ;;
    "text file") reason="not an audio file" ;;
    *) reason="not a regular file" ;;
  esac
  live "$kind" music.mp3 "intro: playing without music: music.mp3: $reason"
  recorder "$kind" music.mp3 1 "intro-record: no music: music.mp3: $reason" out.mp4
done
rm -rf music.mp3

# Textures: a photo and a mask in each kind; the music is missing now.
picture_kinds=(directory fifo device "symlink to a directory" "symlink to a FIFO" "symlink to /dev/zero"
               "huge file")
mkdir -p textures
for path in textures/1.jpg textures/notes1_mask.jpg; do
  for kind in "${picture_kinds[@]}"; do
    case $kind in
      *huge*) reason="not a JPEG file: starts with 0x00 0x00" ;;
      *) reason="not a regular file" ;;
    esac
    live "$kind" "$path" "intro: $path: $reason"

    rm -f still.png
    timeout -s KILL 20 "$record" --fps 30 --size 160x120 --frame 1 still.png 2>err; code=$?
    check "recorder, $path a $kind: exit code 0 (got $code)" test "$code" -eq 0
    check "recorder, $path a $kind: the still is written" test -s still.png
    check "recorder, $path a $kind: one line naming it ($(lines_for "$path" err | head -c 300))" \
      test "$(lines_for "$path" err)" = "intro: $path: $reason"
  done
  rm -rf "$path"
done

finish_checks
