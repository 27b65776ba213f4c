// What the browser tests share: a static server for a site folder on a free port of
// 127.0.0.1, Debian's chromium started through puppeteer-core (never a downloaded browser),
// the page opened and started as a reader would, and its canvas read back.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// Serves `dir` as a plain static server does; resolves to {url, close()}.
export function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      if (process.env.KIRNA_WEB_DEBUG) console.error('404', request.url);
      response.writeHead(404).end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size,
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()});
    });
  });
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'});
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

// Chromium headless, in a fresh profile; --no-sandbox only where it must (as root).
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kirna-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling', `--user-data-dir=${profile}`,
    '--window-size=960,720',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, defaultViewport: null,
                                          ignoreDefaultArgs: ['--headless'], pipe: true});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Opens `url` and collects what the page says on its console; `errors` gathers console
// errors and uncaught exceptions.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url, {waitUntil: 'load'});
  return {page, errors};
}

// Clicks the start overlay once the resource file has loaded, as a reader does.
export async function start(page) {
  await page.waitForFunction(() => window.kirna && window.kirna.state === 'ready', {timeout: 30000});
  await page.click('#start');
  await page.waitForFunction(() => window.kirna.state !== 'ready', {timeout: 30000});
}

// The canvas as {width, height, rgba (a Buffer)}.
export async function canvasPixels(page) {
  const got = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return {width: c.width, height: c.height, rgba: btoa(s)};
  });
  return {width: got.width, height: got.height, rgba: Buffer.from(got.rgba, 'base64')};
}

// Compares the canvas with a PNG (a headless shot) in the page itself: the browser decodes
// the PNG; resolves to the number of pixels that differ (-1: the sizes differ).
export async function differingPixels(page, pngPath) {
  const png = fs.readFileSync(pngPath).toString('base64');
  return page.evaluate(async (png) => {
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const c = document.getElementById('screen');
    if (c.width !== bitmap.width || c.height !== bitmap.height) return -1;
    const off = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = off.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const want = g.getImageData(0, 0, off.width, off.height).data;
    const got = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) differing++;
    }
    return differing;
  }, png);
}

// Waits until the canvas shows the PNG exactly; throws, naming the last difference, when
// it has not within `timeout_ms` of real time.
export async function waitForFrame(page, pngPath, timeout_ms = 15000) {
  const until = Date.now() + timeout_ms;
  let differing = null;
  while (Date.now() < until) {
    differing = await differingPixels(page, pngPath);
    if (differing === 0) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  // The canvas as it was, beside the shot it should have been, for a look.
  const shown = pngPath.replace(/\.png$/, '.canvas.png');
  const data = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  fs.writeFileSync(shown, Buffer.from(data.split(',')[1], 'base64'));
  throw new Error(`the canvas never showed ${pngPath} (last: ${differing === -1 ? 'another size' : differing + ' pixels differ'}); it showed ${shown}`);
}

// Runs the native kirna headless in `dir` (which holds KIRNA.EXE) with a script; returns
// its exit status. Shots land in `dir`.
export function runHeadless(kirna, dir, script, extra = []) {
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  const run = spawnSync(kirna, ['--headless', '--script', 'script.txt', '--out', '.', ...extra], {cwd: dir, encoding: 'utf8'});
  if (run.error) throw run.error;
  return run.status;
}

// A site folder of its own: the page, kirna.js and kirna.wasm from `site`, and `resource`
// as KIRNA.EXE (none when null).
export function siteWith(site, resource) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kirna-site-'));
  for (const f of ['index.html', 'kirna.js', 'kirna.wasm']) fs.copyFileSync(path.join(site, f), path.join(dir, f));
  if (resource) fs.copyFileSync(resource, path.join(dir, 'KIRNA.EXE'));
  return dir;
}

// The samples of an 8-bit mono WAV file as {rate, bytes}.
export function readWav(file) {
  const b = fs.readFileSync(file);
  const rate = b.readUInt32LE(24);
  for (let at = 12; at + 8 <= b.length; at += 8 + b.readUInt32LE(at + 4)) {
    if (b.toString('ascii', at, at + 4) === 'data') return {rate, bytes: b.subarray(at + 8, at + 8 + b.readUInt32LE(at + 4))};
  }
  throw new Error(`${file} has no data chunk`);
}
