#!/usr/bin/env python3
"""Render modules with openmpt123 and report what to listen for: length, peak, clipped
samples, DC offset and the longest quiet stretch (50 ms windows below -45 dBFS).
Usage: listen.py FILE.mod... (writes FILE.wav next to each module)."""
import array
import math
import subprocess
import sys
import wave

WINDOW_S = 0.05
QUIET_DBFS = -45.0


def measure(wav_path):
    with wave.open(wav_path) as w:
        rate = w.getframerate()
        pcm = array.array("h", w.readframes(w.getnframes()))
    window = int(rate * WINDOW_S)
    peak = max(abs(x) for x in pcm) / 32768.0
    clipped = sum(1 for x in pcm if x >= 32767 or x <= -32768)
    dc = sum(pcm) / len(pcm) / 32768.0
    longest = run = 0
    for start in range(0, len(pcm) - window, window):
        chunk = pcm[start:start + window]
        rms = math.sqrt(sum(x * x for x in chunk) / window) / 32768.0
        quiet = rms < 10 ** (QUIET_DBFS / 20)
        run = run + 1 if quiet else 0
        longest = max(longest, run)
    return len(pcm) / rate, peak, clipped, dc, longest * WINDOW_S


def main():
    for mod in sys.argv[1:]:
        wav = mod.rsplit(".", 1)[0] + ".wav"
        subprocess.run(["openmpt123", "--batch", "--quiet", "--no-float", "--channels", "1",
                        "--samplerate", "16000", "--force", "-o", wav, mod], check=True)
        seconds, peak, clipped, dc, quiet = measure(wav)
        print(f"{mod}: {seconds:.1f} s, peak {peak:.3f}, clipped {clipped}, DC {dc:+.5f}, "
              f"longest quiet {quiet:.2f} s")


if __name__ == "__main__":
    main()
