// The audio worklet that plays the sound card's bytes. It runs on the audio thread, so the
// page hands it over as source text (kirnaAudioWorkletSource) and loads it from a blob:
// the site stays four files.
//
// Messages in: {bytes: Uint8Array, rate, continues} (unsigned 8-bit mono at `rate` Hz;
// `continues` when the chunk follows the one before it without a gap in the card's time),
// {flush: true}, {record: seconds}. Out, every few render quanta: {played_s, underruns, dry},
// and once a recording is full: {recorded: {input, inputRate, output, outputRate}}.
function kirnaAudioWorklet() {
  class KirnaCardPlayer extends AudioWorkletProcessor {
    constructor() {
      super();
      this.chunks = [];
      this.position = 0;  // in the first chunk, in its samples (with a fraction)
      this.playedSeconds = 0;
      this.underruns = 0;
      this.dry = true;  // ran out of bytes; the next continuing chunk is an under-run
      this.quanta = 0;
      this.recording = null;
      this.reportedDry = false;
      this.port.onmessage = (event) => {
        const m = event.data;
        if (m.bytes) {
          if (this.dry && m.continues && this.playedSeconds > 0) this.underruns++;
          this.dry = false;
          this.chunks.push(m);
          if (this.recording) this.recording.input.push(m.bytes), (this.recording.inputRate = m.rate);
        } else if (m.flush) {
          this.chunks = [];
          this.position = 0;
          this.dry = true;
        } else if (m.record) {
          this.recording = {seconds: m.record, input: [], inputRate: 0, output: new Float32Array(Math.ceil(m.record * sampleRate)), filled: 0};
        }
      };
    }

    process(inputs, outputs) {
      const out = outputs[0][0];
      // One tight loop a chunk, with its bytes and step in locals: this runs 44,100 or
      // 48,000 times a second on the audio thread.
      let k = 0;
      while (k < out.length && this.chunks.length) {
        const chunk = this.chunks[0], bytes = chunk.bytes, length = bytes.length;
        const next = this.chunks.length > 1 ? this.chunks[1].bytes[0] : bytes[length - 1];
        const step = chunk.rate / sampleRate;
        let position = this.position;
        for (; k < out.length && position < length; k++, position += step) {
          const i = position | 0;
          const a = bytes[i], b = i + 1 < length ? bytes[i + 1] : next;
          out[k] = (a + (b - a) * (position - i) - 128) / 128;
        }
        this.position = position;
        if (position >= length) {
          this.position -= length;
          this.chunks.shift();
        }
      }
      this.playedSeconds += k / sampleRate;
      if (k < out.length) {
        out.fill(0, k);
        this.dry = true;
      }
      for (let c = 1; c < outputs[0].length; c++) outputs[0][c].set(out);
      const r = this.recording;
      if (r && r.filled < r.output.length && (r.filled > 0 || !this.dry)) {
        const n = Math.min(out.length, r.output.length - r.filled);
        r.output.set(out.subarray(0, n), r.filled);
        r.filled += n;
        if (r.filled === r.output.length) {
          let total = 0;
          for (const b of r.input) total += b.length;
          const input = new Uint8Array(total);
          let at = 0;
          for (const b of r.input) input.set(b, at), (at += b.length);
          this.port.postMessage({recorded: {input, inputRate: r.inputRate, output: r.output, outputRate: sampleRate}});
          this.recording = null;
        }
      }
      // A report every 16th quantum (about 46 ms at 44.1 kHz) while there is sound; the
      // page extrapolates between them with the context's clock.
      if (++this.quanta % 16 === 0 && (!this.dry || !this.reportedDry)) {
        this.port.postMessage({played_s: this.playedSeconds, underruns: this.underruns, dry: this.dry});
        this.reportedDry = this.dry;
      }
      return true;
    }
  }
  registerProcessor('kirna-card-player', KirnaCardPlayer);
}
var kirnaAudioWorkletSource = '(' + kirnaAudioWorklet.toString() + ')();';
