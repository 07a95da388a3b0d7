#!/usr/bin/env bash
# Remakes every clip under assets/Sound: records the combo words with espeak-ng,
# shapes them with sox, then runs the synthesiser, which masters and encodes all.
# Usage: make-sounds.sh SYNTH OUT_DIR [WAV_DIR_FOR_LISTENING]
set -euo pipefail
synth=$1
out=$2
listen=${3:-}

for tool in espeak-ng sox; do
  if ! command -v "$tool" >/dev/null; then
    echo "make sounds needs $tool: run scripts/install-sound-tools" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# word, text, voice pitch (0-99), speed (words a minute), extra sox pitch (cents)
say() {
  local word=$1 text=$2 pitch=$3 speed=$4 cents=$5
  espeak-ng -v en-us+announcer -p "$pitch" -s "$speed" -a 180 -w "$work/$word.raw.wav" "$text"
  # Cut the silence around the word, lift it, brighten it, squeeze it hard and
  # give it a little room: an excited arcade announcer.
  sox -R -G "$work/$word.raw.wav" -r 44100 -c 1 -b 16 "$work/$word.wav" \
    gain -10 silence 1 0.002 -44d reverse silence 1 0.01 -48d reverse \
    pitch "$cents" tempo -s 0.9 \
    highpass 130 equalizer 250 1q -3 treble +5 3500 \
    compand 0.002,0.08 6:-70,-70,-40,-18,0,-6 -6 -90 0.01 \
    reverb 15 40 55 60 \
    norm -3
  # The voice is spoken at 22 kHz and holds nothing above 11 kHz. Its own 3-10 kHz band,
  # gently overdriven (at 96 kHz, so the new overtones do not fold back), gives the air
  # above: loudest on the consonants, as in a real voice, and 25 dB or more under the
  # body of the word.
  sox -R -G "$work/$word.wav" "$work/$word.air.wav" \
    rate 96000 sinc 3000-10500 overdrive 12 sinc 11000-20000 gain -4 rate 44100
  sox -R -G -m "$work/$word.wav" "$work/$word.air.wav" "$work/$word.full.wav"
  mv "$work/$word.full.wav" "$work/$word.wav"
}

say Good "Good!" 60 140 100
say Cool "Cool!" 62 140 120
say Great "Great!" 64 140 120
say Unbelievable "Unbelievable!" 66 175 120
say Godlike "Godlike!" 56 130 80

args=(--out "$out" --words "$work")
if [[ -n "$listen" ]]; then args+=(--wav "$listen"); fi
"$synth" "${args[@]}"
