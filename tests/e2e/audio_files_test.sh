#!/usr/bin/env bash
# The owner's song as an audio file, in each of the five formats (encoded here from one
# 3-second tone): intro-check names its format and length, the live show plays it and
# ends with it (from the start and with --from 2), and the recorder's video carries it;
# each within a video frame of its length. Then a 60-second VBR MP3 without a Xing/Info
# frame, whose length no header gives: measured, played and recorded to its last frame.
# Usage: audio_files_test.sh INTRO_WINDOWED INTRO_RECORD INTRO_CHECK
set -u
windowed=$1 record=$2 checker=$3
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
for tool in sox lame oggenc opusenc flac ffmpeg ffprobe; do
  command -v $tool >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
mkdir songs show
sox -n -r 44100 -c 2 -b 16 songs/tone.wav synth 3 sine 440 vol 0.5
lame --quiet songs/tone.wav songs/tone.mp3
oggenc -Q songs/tone.wav -o songs/tone.ogg
opusenc --quiet songs/tone.wav songs/tone.opus
flac -s songs/tone.wav -o songs/tone.flac
sox -n -r 44100 -c 2 -b 16 songs/long.wav synth 60 sine 440 vol 0.5
lame --quiet -V 0 -t songs/long.wav songs/untagged-vbr.mp3
cd show

# sounding FILE: stereo frames from the first to the last non-zero sample of a raw
# 44100 Hz 16-bit stereo file.
sounding() {
  local bytes
  bytes=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -t raw - silence 1 1s 0 reverse silence 1 1s 0 reverse | wc -c)
  echo $((bytes / 4))
}
# near VALUE WANT [SLACK]: within SLACK frames, by default a video frame at 60 per second
# (735 frames at 44100 Hz).
near() { local slack=${3:-735}; [ "$1" -ge $(($2 - slack)) ] && [ "$1" -le $(($2 + slack)) ]; }

declare -A format_of=([wav]=WAV [mp3]=MP3 [ogg]="Ogg Vorbis" [opus]=Opus [flac]=FLAC)
for ext in wav mp3 ogg opus flac; do
  rm -f music.* ./*.raw out.mp4
  cp "../songs/tone.$ext" "music.$ext"

  line=$("$checker" | sed -n 1p)
  check "$ext: intro-check names it ($line)" test "$line" = \
    "PROBLEM music: music.$ext, ${format_of[$ext]}, plays 0 min 3 s and the show ends with it, before the last page has shown (until 2 min 0 s)"

  for from in 0 2; do
    args=(); [ $from = 0 ] || args=(--from $from)
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/show/live$from.raw" "$windowed" "${args[@]}" 2>err &
    pid=$!
    wait_exit $pid 60; code=$?
    pid=
    check "$ext from $from s: the show ends by itself with the song (exit code $code)" test "$code" -eq 0
    frames=$(sounding "live$from.raw")
    check "$ext from $from s: $((3 - from)) s of it reached the device ($frames frames)" near "$frames" $(((3 - from) * 44100))
    check "$ext from $from s: no line about the music ($(grep -i music err | head -c 200))" test -z "$(grep -i music err)"
  done

  timeout -s KILL 120 "$record" --fps 10 --size 64x48 out.mp4 2>err; code=$?
  check "$ext: the recorder succeeds (exit code $code; $(tail -c 200 err))" test "$code" -eq 0
  # The length the MP4 gives its sound (the AAC frames themselves are padded to 1024).
  seconds=$(ffprobe -v error -select_streams a -show_entries stream=duration -of csv=p=0 out.mp4)
  frames=$(awk -v s="${seconds:-0}" 'BEGIN { printf "%d", s * 44100 + 0.5 }')
  check "$ext: the video's sound lasts the song ($seconds s)" near "$frames" $((3 * 44100))
done

# The untagged VBR MP3: checked at its whole length, its last 3 s played live, and
# recorded whole (libsndfile's guess from its first frame made it 40 s). Without the tag
# the encoder's delay and padding stay in: 60 s and up to two MP3 frames.
rm -f music.* ./*.raw out.mp4
cp ../songs/untagged-vbr.mp3 music.mp3
line=$("$checker" | sed -n 1p)
check "untagged VBR MP3: intro-check measures it whole ($line)" test "$line" = \
  "PROBLEM music: music.mp3, MP3, plays 1 min 0 s and the show ends with it, before the last page has shown (until 2 min 0 s)"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/show/live57.raw" "$windowed" --from 57 2>err &
pid=$!
wait_exit $pid 60; code=$?
pid=
check "untagged VBR MP3 from 57 s: the show ends by itself with the song (exit code $code)" test "$code" -eq 0
frames=$(sounding live57.raw)
check "untagged VBR MP3 from 57 s: its last 3 s reached the device ($frames frames)" near "$frames" $((3 * 44100 + 1152)) 1152
timeout -s KILL 300 "$record" --fps 10 --size 64x48 out.mp4 2>err; code=$?
check "untagged VBR MP3: the recorder succeeds (exit code $code; $(tail -c 200 err))" test "$code" -eq 0
seconds=$(ffprobe -v error -select_streams a -show_entries stream=duration -of csv=p=0 out.mp4)
frames=$(awk -v s="${seconds:-0}" 'BEGIN { printf "%d", s * 44100 + 0.5 }')
check "untagged VBR MP3: the video's sound lasts 60 s ($seconds s)" near "$frames" $((60 * 44100 + 1152)) 1152
rm -f music.*

# Two songs: the first in the order mp3, ogg, opus, flac, wav plays, and a note says so.
cp ../songs/tone.wav music.wav
cp ../songs/tone.ogg music.ogg
rm -f music.flac
check "two songs: intro-check plays music.ogg" bash -c "'$checker' | grep -q '^PROBLEM music: music.ogg, Ogg Vorbis,'"
check "two songs: and notes the other" bash -c \
  "'$checker' | grep -qx 'note    music: playing music.ogg; not music.wav (one music file is played)'"
# An MP3 named .ogg plays as the MP3 it is.
rm -f music.*
cp ../songs/tone.mp3 music.ogg
check "an MP3 named music.ogg is read as MP3" bash -c "'$checker' | grep -q '^PROBLEM music: music.ogg, MP3,'"

finish_checks
