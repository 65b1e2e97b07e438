#!/usr/bin/env bash
# Makes the sound fixtures of the sound and MP3 tests: short tones generated
# with sox, encoded with lame at the MPEG-1, MPEG-2 and MPEG-2.5 rates, in CBR
# and VBR, with and without the encoder's Xing/Info frame and ID3 tags; WAVE
# files in PCM and MS ADPCM. manifest.tsv records what mediainfo (a reader
# independent of ours) says about every MP3 file: the tests compare our frame
# parser with it.
#
# Needs sox, lame and mediainfo (apt-get install sox lame mediainfo). The
# results are committed; the build does not run this script.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# tone RATE CHANNELS SECONDS OUT: two sines, no dither (the same bytes every run)
tone() { sox -D -n -r "$1" -c "$2" -b 16 "$4" synth "$3" sine 440 sine 660 gain -3; }

# mp3 NAME RATE CHANNELS LAME-OPTIONS...
mp3() {
  local name=$1 rate=$2 channels=$3
  shift 3
  tone "$rate" "$channels" 0.5 "$tmp/$name.wav"
  lame --quiet --resample "$(awk "BEGIN { print $rate / 1000 }")" "$@" "$tmp/$name.wav" "$name"
}

mp3 m1-44k-stereo-128-id3.mp3 44100 2 -b 128
mp3 m1-48k-mono-64-notag.mp3 48000 1 -b 64 -t
mp3 m1-32k-stereo-96-lametags.mp3 32000 2 -b 96 -m s --add-id3v2 --tt "Tone" --ta "Marvique tests"
mp3 m2-22k-stereo-64.mp3 22050 2 -b 64
mp3 m2-24k-mono-32-notag.mp3 24000 1 -b 32 -t
mp3 m2-16k-mono-24.mp3 16000 1 -b 24
mp3 m25-11k-mono-16.mp3 11025 1 -b 16
mp3 m25-12k-stereo-24-notag.mp3 12000 2 -b 24 -t
mp3 m25-8k-mono-8.mp3 8000 1 -b 8
mp3 vbr-44k-stereo-xing.mp3 44100 2 -V 2
mp3 vbr-22k-mono-notag.mp3 22050 1 -V 5 -t

# The first file gets an ID3v2 tag of exactly 2048 bytes (10-byte header and
# zero padding; the size is stored as four 7-bit groups: 2038 = 15 * 128 + 118)
# and a 128-byte ID3v1 tag at the end.
f=m1-44k-stereo-128-id3.mp3
{
  printf 'ID3\x03\x00\x00\x00\x00\x0f\x76'
  head -c 2038 /dev/zero
  cat "$f"
  printf 'TAG%-30s%-30s%-30s%-4s%-30s\xff' "Tone" "Marvique tests" "Fixtures" "2024" ""
} >"$tmp/tagged.mp3"
mv "$tmp/tagged.mp3" "$f"

# WAVE files: PCM at SWF rates and at one the SWF format lacks, MS ADPCM.
tone 22050 1 0.25 pcm16-22k-mono.wav
sox -D -n -r 11025 -c 2 -b 8 -e unsigned-integer pcm8-11k-stereo.wav synth 0.25 sine 440 sine 660 gain -3
tone 8000 1 0.25 pcm16-8k-mono.wav
tone 44100 2 0.1 "$tmp/adpcm.wav"
sox -D "$tmp/adpcm.wav" -r 22050 -e ms-adpcm msadpcm-22k-stereo.wav
# sox's own decoding of it, for comparing our Microsoft ADPCM decoder with.
sox -D msadpcm-22k-stereo.wav -e signed-integer -b 16 msadpcm-22k-stereo-decoded.wav

{
  tab=$'\t'
  printf 'file\tversion\tlayer\trate\tchannels\tframes\tmode\n'
  for f in *.mp3; do
    mediainfo --ParseSpeed=1 \
      --Inform="Audio;%Format_Version%${tab}%Format_Profile%${tab}%SamplingRate%${tab}%Channel(s)%${tab}%FrameCount%${tab}%BitRate_Mode%" "$f" |
      sed -e "s/^/$f\t/" -e 's/Version //' -e 's/Layer //'
  done
} >manifest.tsv
