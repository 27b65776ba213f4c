// The magazine's page in a real browser (Debian's chromium, headless), checked against the
// native headless host: the same frames pixel for pixel, keys typed through the browser's
// own input, a resource file given through the file button, the card's bytes through the
// audio worklet, and the runs that end early.
//
//   node web_tests.mjs CASE   with KIRNA_WEB_SITE (build-web/site), KIRNA_BINARY (the native
//                             kirna) and KIRNA_TEST_CARD (the test card) in the environment
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import * as driver from './driver.mjs';

const site = process.env.KIRNA_WEB_SITE;
const kirna = process.env.KIRNA_BINARY;
const testCard = process.env.KIRNA_TEST_CARD;
const demoIssue = path.join(site, 'KIRNA.EXE');

function tempDir(resource) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kirna-headless-'));
  if (resource) fs.copyFileSync(resource, path.join(dir, 'KIRNA.EXE'));
  return dir;
}

// Keys walked through the test card: [key, wait_ms, shot] steps, the key as the browser
// names it (KeyboardEvent.code), "de+" for a "+" typed on a German layout, null for none.
const headlessName = {Space: 'Space', Escape: 'Esc', Enter: 'Enter', PageDown: 'PgDn', F1: 'F1', Equal: 'Equals', 'de+': 'Equals'};

// The headless script of the steps.
function scriptOf(steps) {
  let script = '';
  for (const [key, wait, shot] of steps) script += (key ? `key ${headlessName[key]}\n` : '') + `wait ${wait}\nshot ${shot}\n`;
  return script;
}

// The native headless host's shots of the steps, in a folder of their own.
function headlessShots(steps) {
  const dir = tempDir(testCard);
  assert.equal(driver.runHeadless(kirna, dir, scriptOf(steps), ['--clock', '00:00:00', 'nosb']), 124);
  return dir;
}

// The same steps typed through the browser's own input, each screen waited for until it is
// the headless host's shot.
async function walk(page, steps, dir) {
  const cdp = await page.createCDPSession();
  for (const [key, , shot] of steps) {
    if (key === 'de+') {
      // The German "+" sits on the US "]" key.
      for (const type of ['keyDown', 'keyUp'])
        await cdp.send('Input.dispatchKeyEvent', {type, code: 'BracketRight', key: '+', text: type === 'keyDown' ? '+' : undefined, windowsVirtualKeyCode: 187});
    } else if (key) {
      await page.keyboard.press(key);
    }
    await driver.waitForFrame(page, path.join(dir, shot + '.png'));
    // A screen that has just been drawn may still be getting ready for keys (it empties
    // the keyboard buffer first), as in the headless script's waits.
    await new Promise((r) => setTimeout(r, 500));
  }
}

// A run of the page in a fresh browser; `body(page, errors)` does the checking.
async function withPage(siteDir, query, body) {
  const server = await driver.serve(siteDir);
  const browser = await driver.launch();
  try {
    const {page, errors} = await driver.openPage(browser, server.url + query);
    await body(page, errors);
  } finally {
    await browser.close();
    server.close();
  }
}

// The dominant frequency of a mono signal (numbers around 0), from the power spectrum
// averaged over Hann windows of 4096 samples.
function dominantFrequency(samples, rate) {
  const n = 4096;
  const power = new Float64Array(n / 2);
  const re = new Float64Array(n), im = new Float64Array(n);
  for (let start = 0; start + n <= samples.length; start += n / 2) {
    for (let i = 0; i < n; i++) {
      re[i] = samples[start + i] * (0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (n - 1)));
      im[i] = 0;
    }
    for (let i = 1, j = 0; i < n; i++) {  // bit reversal, then radix-2 butterflies
      let bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) [re[i], re[j], im[i], im[j]] = [re[j], re[i], im[j], im[i]];
    }
    for (let len = 2; len <= n; len <<= 1) {
      const angle = (-2 * Math.PI) / len;
      for (let i = 0; i < n; i += len) {
        for (let k = 0; k < len / 2; k++) {
          const wr = Math.cos(angle * k), wi = Math.sin(angle * k);
          const a = i + k, b = i + k + len / 2;
          const xr = re[b] * wr - im[b] * wi, xi = re[b] * wi + im[b] * wr;
          re[b] = re[a] - xr, im[b] = im[a] - xi;
          re[a] += xr, im[a] += xi;
        }
      }
    }
    for (let k = 0; k < n / 2; k++) power[k] += re[k] * re[k] + im[k] * im[k];
  }
  let best = Math.ceil((40 * n) / rate);  // above DC and rumble
  for (let k = best; k < n / 2; k++) if (power[k] > power[best]) best = k;
  return {hz: (best * rate) / n, binHz: rate / n};
}

const cases = {
  // The page loads without a console error, and the first picture on the canvas is the
  // headless host's frame of it, pixel for pixel.
  async 'first-frame'() {
    const dir = tempDir(demoIssue);
    assert.equal(driver.runHeadless(kirna, dir, 'wait 2500\nshot intro_1\n', ['nosb']), 124);
    await withPage(site, '?nosb', async (page, errors) => {
      await driver.start(page);
      await driver.waitForFrame(page, path.join(dir, 'intro_1.png'));
      assert.deepEqual(errors, []);
    });
  },

  // Keys typed through the browser walk the test card from the intro to the options screen
  // as the headless tour does, and every screen on the way is the headless one.
  async tour() {
    const steps = [
      [null, 2000, 'intro_1'], ['Space', 3000, 'intro_2'], ['Space', 3000, 'intro_article'],
      ['Escape', 1500, 'main'], ['Enter', 1500, 'section_1'], ['Enter', 2500, 'article'],
      ['PageDown', 1500, 'article_page_down'], ['Escape', 1500, 'section_1_again'], ['F1', 1500, 'options'],
      ['Equal', 600, 'options_next_song'],
      // "+" typed on a German layout, where it sits on the US "]" key: the song changes
      // again, as for the US "=" key, and the font (the US "]") stays.
      ['de+', 600, 'options_song_after_next'],
    ];
    const dir = headlessShots(steps);
    await withPage(driver.siteWith(site, testCard), '?clock=00:00:00&nosb', async (page, errors) => {
      await driver.start(page);
      await walk(page, steps, dir);
      assert.equal(await page.evaluate(() => window.scrollY), 0, 'the keys never scroll the page');
      assert.deepEqual(errors, []);
    });
  },

  // The mouse, as the reader uses it: a click takes the pointer (and is not the program's),
  // motion scrolls the article, the left button leaves it for the section menu the
  // headless host shows after the same button.
  async mouse() {
    const steps = [
      [null, 2000, 'intro_1'], ['Space', 3000, 'intro_2'], ['Space', 3000, 'intro_article'],
      ['Escape', 1500, 'main'], ['Enter', 1500, 'section_1'], ['Enter', 2500, 'article'],
    ];
    const dir = headlessShots(steps);
    await withPage(driver.siteWith(site, testCard), '?clock=00:00:00&nosb', async (page, errors) => {
      await driver.start(page);
      await walk(page, steps, dir);
      const box = await (await page.$('#screen')).boundingBox();
      const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
      await page.mouse.move(x, y);
      await page.mouse.click(x, y);
      await page.waitForFunction(() => document.pointerLockElement === document.getElementById('screen'), {timeout: 5000});
      await new Promise((r) => setTimeout(r, 500));
      assert.equal(await driver.differingPixels(page, path.join(dir, 'article.png')), 0, "the click that takes the pointer is not the program's");
      for (let i = 1; i <= 10; i++) await page.mouse.move(x, y + 6 * i);
      await new Promise((r) => setTimeout(r, 1000));
      assert.ok(await driver.differingPixels(page, path.join(dir, 'article.png')) > 0, 'moving the mouse scrolls the article');
      await page.mouse.down();
      await new Promise((r) => setTimeout(r, 100));
      await page.mouse.up();
      // The headless host makes the same motion (the mickeys the page handed over) and the
      // same click; the section menu with the pointer where it went must be on the canvas.
      const mickeys = await page.evaluate(() => window.kirna.mickeys);
      assert.ok(mickeys.y > 0 && mickeys.x === 0, JSON.stringify(mickeys));
      const after = scriptOf(steps) + `mouse 0 ${mickeys.y}\nwait 1000\nbutton left\nwait 100\nbutton none\nwait 1500\nshot left_button\n`;
      assert.equal(driver.runHeadless(kirna, dir, after, ['--clock', '00:00:00', 'nosb']), 124);
      await driver.waitForFrame(page, path.join(dir, 'left_button.png'));
      assert.deepEqual(errors, []);
    });
  },

  // The test card, given through the file button on a page that serves the demo issue,
  // opens in place of it.
  async 'file-input'() {
    const dir = tempDir(testCard);
    assert.equal(driver.runHeadless(kirna, dir, 'wait 2000\nshot intro_1\n', ['nosb']), 124);
    await withPage(site, '?nosb', async (page, errors) => {
      await page.waitForFunction(() => window.kirna.state === 'ready');
      const input = await page.$('#file');
      await input.uploadFile(testCard);
      await driver.waitForFrame(page, path.join(dir, 'intro_1.png'));
      assert.deepEqual(errors, []);
    });
  },

  // What the worklet receives is the card's bytes as the headless host records them, and
  // what it plays at the audio context's rate has the same pitch.
  async audio() {
    const seconds = 3;
    const dir = tempDir(demoIssue);
    assert.equal(driver.runHeadless(kirna, dir, `wait ${seconds * 1000 + 2000}\n`, ['--wav', 'card.wav']), 124);
    const wav = driver.readWav(path.join(dir, 'card.wav'));
    await withPage(site, '', async (page, errors) => {
      await page.waitForFunction(() => window.kirna.state === 'ready');
      const recording = page.evaluate((s) => window.kirna.recordSound(s).then((r) => ({
        input: Array.from(r.input), inputRate: r.inputRate, output: Array.from(r.output), outputRate: r.outputRate,
      })), seconds);
      await driver.start(page);
      const r = await recording;
      assert.equal(r.inputRate, wav.rate, 'the card plays at the rate the headless host recorded');
      const compared = Math.min(r.input.length, wav.bytes.length);
      assert.ok(compared >= wav.rate * (seconds - 0.5), `only ${compared} bytes reached the worklet`);
      const first = r.input.findIndex((b, i) => i < compared && b !== wav.bytes[i]);
      assert.equal(first, -1, `the worklet's bytes differ from the card's from byte ${first}`);
      const heard = dominantFrequency(r.output, r.outputRate);
      const played = dominantFrequency(Array.from(wav.bytes.subarray(0, compared), (b) => (b - 128) / 128), wav.rate);
      assert.ok(Math.abs(heard.hz - played.hz) <= 1.5 * Math.max(heard.binHz, played.binHz),
                `the worklet plays at ${heard.hz.toFixed(1)} Hz what the card plays at ${played.hz.toFixed(1)} Hz`);
      assert.deepEqual(errors, []);
    });
  },

  // nosb runs silent; --sb none (no card answers) and a missing resource file end the
  // run with the program's own message on the page.
  async 'early-ends'() {
    await withPage(site, '?nosb', async (page) => {
      await driver.start(page);
      await page.waitForFunction(() => window.kirna.framesShown > 0);
      await new Promise((r) => setTimeout(r, 3000));
      const k = await page.evaluate(() => window.kirna);
      assert.equal(k.state, 'running');
      assert.equal(k.sound.bytes, 0, 'nosb: no byte reaches the audio worklet');
    });
    const runs = [
      {siteDir: site, query: '?sb=none', status: 3, message: 'Sound Blaster not found or IRQ error.'},
      {siteDir: driver.siteWith(site, null), query: '', status: 1, message: 'ERROR ── File "KIRNA.EXE" Not Found...'},
    ];
    for (const run of runs) {
      await withPage(run.siteDir, run.query, async (page) => {
        await driver.start(page);
        await page.waitForFunction(() => window.kirna.state === 'ended', {timeout: 15000});
        const shown = await page.evaluate(() => ({
          hidden: document.getElementById('ended').hidden,
          printed: document.getElementById('printed').textContent,
          status: document.getElementById('status').textContent,
          again: !!document.getElementById('again').offsetParent,
        }));
        assert.equal(shown.hidden, false, run.query);
        assert.ok(shown.printed.includes(run.message), `${run.query}: ${shown.printed}`);
        assert.ok(shown.status.includes(`exit code ${run.status}`), `${run.query}: ${shown.status}`);
        assert.ok(shown.again, 'the page offers to start again');
      });
    }
  },
};

const name = process.argv[2];
if (!cases[name]) {
  console.error(`usage: node web_tests.mjs ${Object.keys(cases).join('|')}`);
  process.exit(64);
}
try {
  await cases[name]();
  console.log(`${name}: passed`);
} catch (e) {
  console.error(`${name}: FAILED\n${e.stack || e}`);
  process.exit(1);
}
