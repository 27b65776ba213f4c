#!/usr/bin/env python3
"""What a module reuses and how its loudness moves.

Usage: song_stats.py [--modrender PATH] [--window SECONDS] FILE.mod...

For each module: its patterns (0 .. highest, as stored) and how many of them differ; its
channel tracks (each pattern's four 64-row columns) and how many of them differ; the share
of empty cells; then it renders the module through the magazine's player (kirna-modrender
--until-end, 16,000 Hz, 8-bit) and prints peak, clipped samples, the longest quiet stretch
(50 ms windows below -45 dBFS) and the RMS loudness of each window as a bar chart."""
import argparse
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

QUIET_DBFS = -45.0
FLOOR_DBFS = -40.0  # the chart's left edge
CHART_COLUMNS = 40


def read_patterns(data):
    """The stored patterns of an M.K. module as lists of four 256-byte columns."""
    if data[1080:1084] != b"M.K.":
        raise ValueError("not a four-channel M.K. module")
    song_length = data[950]
    orders = list(data[952:952 + 128])
    count = max(orders) + 1
    patterns = []
    for p in range(count):
        start = 1084 + p * 1024
        raw = data[start:start + 1024]
        columns = [b"".join(raw[row * 16 + ch * 4:row * 16 + ch * 4 + 4] for row in range(64)) for ch in range(4)]
        patterns.append(columns)
    return patterns, orders[:song_length]


def reuse(patterns):
    distinct_patterns = len({b"".join(columns) for columns in patterns})
    tracks = [column for columns in patterns for column in columns]
    distinct_tracks = len(set(tracks))
    cells = [column[i:i + 4] for column in tracks for i in range(0, 256, 4)]
    empty = sum(1 for cell in cells if cell == b"\0\0\0\0")
    return distinct_patterns, len(patterns), distinct_tracks, len(tracks), empty / len(cells)


def loudness(wav_path, window_s):
    with wave.open(wav_path) as w:
        rate = w.getframerate()
        width = w.getsampwidth()
        frames = w.readframes(w.getnframes())
    if width == 1:
        pcm = [(b - 128) * 256 for b in frames]
    else:
        pcm = array.array("h", frames)
    peak = max(abs(x) for x in pcm) / 32768.0
    clipped = sum(1 for x in pcm if x >= 32512 or x <= -32768)  # 8-bit: 255 or 0

    def db(chunk):
        rms = math.sqrt(sum(x * x for x in chunk) / max(1, len(chunk))) / 32768.0
        return 20 * math.log10(rms) if rms > 0 else -120.0

    quiet_window = int(rate * 0.05)
    longest = run = 0
    for start in range(0, len(pcm) - quiet_window + 1, quiet_window):
        run = run + 1 if db(pcm[start:start + quiet_window]) < QUIET_DBFS else 0
        longest = max(longest, run)
    step = int(rate * window_s)
    # A last window shorter than half a window is left out of the chart.
    levels = [db(pcm[start:start + step]) for start in range(0, len(pcm) - step // 2, step)]
    return len(pcm) / rate, peak, clipped, longest * 0.05, levels


def chart(levels, window_s):
    lines = []
    for i, level in enumerate(levels):
        filled = round((max(level, FLOOR_DBFS) - FLOOR_DBFS) / -FLOOR_DBFS * CHART_COLUMNS)
        lines.append(f"  {i * window_s:6.0f} s {level:6.1f} dB |{'#' * filled}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("modules", nargs="+")
    parser.add_argument("--modrender", default=os.path.join("build", "bin", "kirna-modrender"))
    parser.add_argument("--window", type=float, default=4.0, help="seconds a bar of the chart covers")
    args = parser.parse_args()
    for mod in args.modules:
        with open(mod, "rb") as f:
            data = f.read()
        patterns, orders = read_patterns(data)
        dp, np_, dt, nt, empty = reuse(patterns)
        print(f"{mod}: {len(orders)} orders, {dp} distinct patterns of {np_}, "
              f"{dt} distinct channel tracks of {nt}, {empty:.0%} empty cells")
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "song.wav")
            subprocess.run([args.modrender, mod, "-o", wav, "--until-end"], check=True, stdout=subprocess.DEVNULL)
            seconds, peak, clipped, quiet, levels = loudness(wav, args.window)
        print(f"  {seconds:.1f} s, peak {peak:.3f}, clipped {clipped}, longest quiet {quiet:.2f} s")
        print(f"  RMS loudness per {args.window:g} s (chart from {FLOOR_DBFS:g} dBFS):")
        print(chart(levels, args.window))
    return 0


if __name__ == "__main__":
    sys.exit(main())
