// The page around kirna.wasm: it fetches the resource file (or takes one the reader gives),
// unlocks audio on the first click or key, runs the program on a fresh module, feeds it
// keys and mouse, shows its frames, plays its sound, and shows how it ended.
//
// window.kirna reports what happened (state, exit status, what was printed, frames, sound;
// times in ms from the navigation) for the reader's curiosity, the browser tests and
// bench/web.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const screen = $('screen');
  const context2d = screen.getContext('2d', {alpha: false});
  const query = location.search.replace(/^\?/, '');

  const kirna = (window.kirna = {
    state: 'loading',  // loading, ready, running, ended
    status: null,
    printed: '',
    framesShown: 0,
    retraces: 0,
    virtualTime_ms: 0,
    readyAt_ms: null,  // the resource file is in and the page waits for the reader
    firstFrameAt_ms: null,
    startedAt_ms: null,
    sound: {bytes: 0, underruns: 0, contextRate: 0},
    mickeys: {x: 0, y: 0},  // the mouse motion handed to the machine
    // Records the next `seconds` of what the worklet plays; resolves to
    // {input (the card's bytes as received), inputRate, output (samples played), outputRate}.
    recordSound(seconds) {
      return new Promise((resolve) => {
        recordingWanted = {seconds, resolve};
        if (sound) sound.record(recordingWanted);
      });
    },
  });
  let recordingWanted = null;

  // --- the resource file ---
  let resource = null;  // Uint8Array, or null when there is none beside the page
  const resourceLoaded = fetch('KIRNA.EXE')
    .then(async (response) => {
      if (!response.ok) return null;
      const total = Number(response.headers.get('Content-Length')) || 0;
      const progress = $('progress');
      if (total) progress.max = total;
      const reader = response.body.getReader();
      const parts = [];
      let received = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        received += value.length;
        if (total) progress.value = received;
      }
      const bytes = new Uint8Array(received);
      let at = 0;
      for (const p of parts) bytes.set(p, at), (at += p.length);
      return bytes;
    })
    .catch(() => null)
    .then((bytes) => {
      if (resource === null) resource = bytes;
      $('loading').hidden = true;
      if (kirna.state === 'loading') kirna.state = 'ready';
      kirna.readyAt_ms = performance.now();
    });

  // --- sound ---
  // The card's bytes go to an AudioWorklet that resamples them to the context's rate. Its
  // reports say how much it has played, so the host can hold virtual time to it.
  let sound = null;
  class CardSound {
    constructor(audio, node) {
      this.audio = audio;
      this.node = node;
      this.sent_s = 0;
      this.played_s = 0;
      this.reportedAt_s = audio.currentTime;
      this.dry = true;
      this.endUs = -1;
      node.port.onmessage = (event) => {
        const m = event.data;
        if (m.recorded) {
          if (this.recording) this.recording.resolve(m.recorded);
          this.recording = null;
          return;
        }
        this.played_s = m.played_s;
        this.dry = m.dry;
        this.reportedAt_s = this.audio.currentTime;
        kirna.sound.underruns = m.underruns;
      };
      kirna.sound.contextRate = audio.sampleRate;
      setInterval(() => this.idle(), 500);
    }
    running() { return this.audio.state === 'running' && !this.suspended; }
    flush() {
      this.node.port.postMessage({flush: true});
      this.sent_s = this.played_s;
      this.endUs = -1;
    }
    record(wanted) {
      this.recording = wanted;
      this.node.port.postMessage({record: wanted.seconds});
    }
    // With nothing to play for a second the context is suspended, so an issue read
    // without sound (nosb) or between songs costs the audio thread nothing; the card's
    // next bytes resume it.
    idle() {
      if (!this.suspended && this.audio.state === 'running' && this.dry && this.audio.currentTime - this.reportedAt_s > 1) {
        this.suspended = true;
        this.audio.suspend();
      }
    }
    play(bytes, rate, timeUs) {
      if (this.suspended) {
        this.suspended = false;
        this.resuming = this.audio.resume().then(() => (this.resuming = null));
      }
      // A context the browser holds suspended would only pile the bytes up.
      if (this.audio.state !== 'running' && !this.resuming) return;
      const continues = Math.abs(timeUs - this.endUs) < 1000;
      this.endUs = timeUs + (bytes.length * 1e6) / rate;
      this.sent_s += bytes.length / rate;
      kirna.sound.bytes += bytes.length;
      this.node.port.postMessage({bytes, rate, continues}, [bytes.buffer]);
    }
    queuedMs() {
      if (!this.running()) return -1;
      const since = this.dry ? 0 : this.audio.currentTime - this.reportedAt_s;
      return Math.max(0, (this.sent_s - this.played_s - since) * 1000);
    }
  }

  // Called from the click or key that opens the issue: browsers let audio start only there.
  function unlockSound() {
    if (sound) return sound.audio.resume().then(() => sound);
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return Promise.resolve(null);
    const audio = new Context({latencyHint: 'interactive'});
    const resumed = audio.resume();
    if (!audio.audioWorklet) return resumed.then(() => null);
    const url = URL.createObjectURL(new Blob([kirnaAudioWorkletSource], {type: 'application/javascript'}));
    return Promise.all([resumed, audio.audioWorklet.addModule(url)])
      .then(() => {
        const node = new AudioWorkletNode(audio, 'kirna-card-player', {numberOfInputs: 0, outputChannelCount: [2]});
        node.connect(audio.destination);
        sound = new CardSound(audio, node);
        if (recordingWanted) sound.record(recordingWanted);
        return sound;
      })
      .catch((e) => {
        console.warn('kirna: no sound (' + e + ')');
        return null;
      });
  }

  // --- input ---
  // [kind, a, b]: 1 key (KeyboardEvent.code, down, the character typed), 2 move (dx, dy), 3 buttons, 4 focus
  // lost, 5 stop. The host turns key names into scan codes.
  const events = [];
  let wakeSleeper = null;  // ends the host's sleep early when the reader acts
  function queue(event) {
    events.push(event);
    if (wakeSleeper) wakeSleeper();
  }
  // Keys the browser keeps: reload, its own fullscreen, the developer tools, and any
  // shortcut with Ctrl or Meta.
  function browserKeeps(e) {
    if (e.code === 'F5' || e.code === 'F11' || e.code === 'F12') return true;
    return (e.ctrlKey || e.metaKey) && !/^(Control|Meta|Shift|Alt)/.test(e.code);
  }
  function onKey(e, down) {
    if (kirna.state !== 'running') {
      if (down && !browserKeeps(e) && !$('start').hidden) {
        e.preventDefault();
        open();
      }
      return;
    }
    if (down && e.code === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (browserKeeps(e)) return;
    e.preventDefault();  // the magazine's keys never scroll or leave the page
    // The character the reader's layout typed goes too: the host presses the US key that
    // types it (0 when the key types nothing, or more than one character).
    const typed = [...e.key].length === 1 ? e.key.codePointAt(0) : 0;
    if (!e.repeat) queue([1, e.code, down ? 1 : 0, typed]);  // the PC keyboard repeats by itself
  }
  addEventListener('keydown', (e) => onKey(e, true));
  addEventListener('keyup', (e) => onKey(e, false));
  addEventListener('blur', () => queue([4, 0, 0]));

  // The mouse driver's mickeys: one per 1/640 of the picture's width and 1/400 of its height.
  let mickeyX = 0, mickeyY = 0;
  const locked = () => document.pointerLockElement === screen;
  screen.addEventListener('mousedown', (e) => {
    if (kirna.state !== 'running') return;
    e.preventDefault();
    if (!locked()) {
      if (screen.requestPointerLock) screen.requestPointerLock();
      return;  // the click that takes the pointer is not the program's
    }
    queue([3, e.buttons & 3, 0]);
  });
  addEventListener('mouseup', (e) => {
    if (kirna.state === 'running' && locked()) queue([3, e.buttons & 3, 0]);
  });
  addEventListener('mousemove', (e) => {
    if (kirna.state !== 'running' || !locked()) return;
    mickeyX += (e.movementX * 640) / screen.clientWidth;
    mickeyY += (e.movementY * 400) / screen.clientHeight;
    const dx = Math.trunc(mickeyX), dy = Math.trunc(mickeyY);
    mickeyX -= dx;
    mickeyY -= dy;
    if (dx || dy) queue([2, dx, dy]);
    kirna.mickeys.x += dx;
    kirna.mickeys.y += dy;
  });
  screen.addEventListener('contextmenu', (e) => e.preventDefault());

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  $('fullscreen').addEventListener('click', (e) => {
    e.currentTarget.blur();
    toggleFullscreen();
  });

  // --- another issue, dropped on the page or picked ---
  function openGiven(file) {
    file.arrayBuffer().then((buffer) => {
      resource = new Uint8Array(buffer);
      if (kirna.state === 'running') {
        restartWanted = true;
        queue([5, 0, 0]);
      } else {
        open();
      }
    });
  }
  let restartWanted = false;
  $('file').addEventListener('change', (e) => {
    if (e.target.files.length) openGiven(e.target.files[0]);
    e.target.value = '';
  });
  addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    if (e.dataTransfer.files.length) openGiven(e.dataTransfer.files[0]);
  });

  // --- the run ---
  const bridge = {
    showFrame(rgba, width, height) {
      if (screen.width !== width || screen.height !== height) {
        screen.width = width;
        screen.height = height;
      }
      context2d.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      if (kirna.framesShown++ === 0) kirna.firstFrameAt_ms = performance.now();
    },
    retrace(now_us) {
      kirna.retraces++;
      kirna.virtualTime_ms = now_us / 1000;
    },
    nextInputEvent: () => events.shift(),
    sleep(ms) {
      return new Promise((resolve) => {
        const timer = setTimeout(() => done(0), ms);
        function done(woken) {
          clearTimeout(timer);
          wakeSleeper = null;
          resolve(woken);
        }
        wakeSleeper = () => done(1);
      });
    },
    playSound(bytes, rate, timeUs) {
      if (sound) sound.play(bytes, rate, timeUs);
    },
    queuedSoundMs: () => (sound ? sound.queuedMs() : -1),
    ended(status, printed) {
      kirna.status = status;
      kirna.printed = printed;
      kirna.state = 'ended';
      if (document.pointerLockElement) document.exitPointerLock();
      if (restartWanted) {
        restartWanted = false;
        open();
        return;
      }
      $('printed').textContent = printed;
      $('status').textContent = status === 0 ? 'The issue has ended.' : 'The program ended with exit code ' + status + '.';
      $('ended').hidden = false;
      $('again').focus();
    },
  };

  let opening = false;
  function open() {
    if (opening || kirna.state === 'running') return;
    opening = true;
    $('prompt').textContent = 'opening…';
    const soundReady = unlockSound();
    Promise.all([soundReady, resourceLoaded]).then(() => {
      opening = false;
      if (sound) sound.flush();
      $('start').hidden = true;
      $('ended').hidden = true;
      events.length = 0;
      kirna.state = 'running';
      kirna.status = null;
      kirna.printed = '';
      kirna.framesShown = kirna.retraces = 0;
      kirna.startedAt_ms = performance.now();
      const given = resource;
      createKirna({
        arguments: [query],
        kirnaPage: bridge,
        print: () => {},  // what DOS leaves on the screen comes with ended()
        printErr: (text) => console.warn(text),
        preRun: [
          (m) => {
            m.FS.mkdir('/issue');
            if (given) m.FS.writeFile('/issue/KIRNA.EXE', given);
            m.FS.chdir('/issue');
          },
        ],
      });
    });
  }
  $('start').addEventListener('click', open);
  $('again').addEventListener('click', open);
})();
