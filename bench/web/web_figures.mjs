// The timed part of bench/web/web_figures.sh: node web_figures.mjs SITE MUSIC_SECONDS, with
// KIRNA_WEB_DRIVER naming the browser tests' driver.mjs.
import fs from 'node:fs';

const driver = await import(process.env.KIRNA_WEB_DRIVER);
const [site, musicSeconds] = [process.argv[2], Number(process.argv[3] || 120)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const clockTicks_s = 100;  // USER_HZ, the unit of /proc/PID/stat's times

// The renderer processes of one browser: children of its process with --type=renderer.
function rendererPids(browserPid) {
  const pids = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const cmdline = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8');
      if (!cmdline.includes('--type=renderer')) continue;
      let pid = Number(name);
      for (let hops = 0; hops < 5 && pid > 1; hops++) {
        pid = Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
        if (pid === browserPid) {
          pids.push(Number(name));
          break;
        }
      }
    } catch {}
  }
  return pids;
}
const cpuTicks = (pid) => {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return Number(fields[11]) + Number(fields[12]);  // utime + stime
};
async function rendererCpu(browser, seconds) {
  const pids = rendererPids(browser.process().pid);
  const before = pids.map(cpuTicks);
  await sleep(seconds * 1000);
  const used = pids.map(cpuTicks).reduce((a, b, i) => a + b - before[i], 0);
  return (100 * used) / clockTicks_s / seconds;
}

async function session(query, body) {
  const server = await driver.serve(site);
  const browser = await driver.launch();
  try {
    const {page} = await driver.openPage(browser, server.url + query);
    await driver.start(page);
    return await body(page, browser);
  } finally {
    await browser.close();
    server.close();
  }
}
const toMainMenu = async (page) => {
  await page.waitForFunction(() => window.kirna.framesShown > 0);
  for (const [key, ms] of [['Space', 2500], ['Space', 3000], ['Escape', 3000]]) {
    await sleep(ms);
    await page.keyboard.press(key);
  }
  await sleep(3000);
};

// Navigation to the first frame, five times; the reader's click is made as soon as the
// page is ready for it.
const firsts = [];
for (let run = 0; run < 5; run++) {
  firsts.push(await session('', async (page) => {
    await page.waitForFunction(() => window.kirna.framesShown > 0);
    return page.evaluate(() => ({ready: window.kirna.readyAt_ms, started: window.kirna.startedAt_ms, first: window.kirna.firstFrameAt_ms}));
  }));
}
const fmt = (xs) => xs.map((x) => x.toFixed(0)).join(', ');
console.log(`navigation -> page ready (resource file in): ${fmt(firsts.map((f) => f.ready))} ms`);
console.log(`navigation -> first frame (click at ready): ${fmt(firsts.map((f) => f.first))} ms; click -> first frame: ${fmt(firsts.map((f) => f.first - f.started))} ms`);

for (const query of ['', '?nosb']) {
  const cpu = await session(query, async (page, browser) => {
    await toMainMenu(page);
    return rendererCpu(browser, 20);
  });
  console.log(`renderer CPU while the main menu waits${query ? ' (' + query + ')' : ' (music playing)'}: ${cpu.toFixed(1)} % of a core over 20 s`);
}

// An article held scrolling with the down arrow for 2 s (it scrolls about 350 scan lines a
// second, so the first article of the first section does not reach its end): frames handed
// to the canvas and retraces of the virtual PC, and the browser's own frame rate
// (requestAnimationFrame) beside them.
const scrolling = await session('?nosb', async (page) => {
  await toMainMenu(page);
  await page.keyboard.press('Enter');  // the first item: a section
  await sleep(2500);
  await page.keyboard.press('Enter');  // its first article
  await sleep(3000);
  await page.evaluate(() => {
    window.rafFrames = 0;
    const tick = () => (window.rafFrames++, requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  });
  const counts = () => page.evaluate(() => [window.kirna.framesShown, window.kirna.retraces, window.rafFrames, performance.now()]);
  await page.keyboard.down('ArrowDown');
  const before = await counts();
  await sleep(2000);
  const after = await counts();
  await page.keyboard.up('ArrowDown');
  const s = (after[3] - before[3]) / 1000;
  return {shown: (after[0] - before[0]) / s, retraces: (after[1] - before[1]) / s, raf: (after[2] - before[2]) / s};
});
console.log(`scrolling an article (down arrow held 2 s): ${scrolling.shown.toFixed(1)} frames shown/s of ${scrolling.retraces.toFixed(1)} retraces/s; the page's display rate ${scrolling.raf.toFixed(1)} frames/s`);

const music = await session('', async (page) => {
  await page.waitForFunction(() => window.kirna.sound.bytes > 0);
  const start = await page.evaluate(() => ({...window.kirna.sound}));
  await sleep(musicSeconds * 1000);
  const end = await page.evaluate(() => ({...window.kirna.sound}));
  return {underruns: end.underruns - start.underruns, bytes: end.bytes - start.bytes, rate: end.contextRate};
});
console.log(`${musicSeconds} s of music: ${music.underruns} under-runs; ${music.bytes} card bytes played (audio context at ${music.rate} Hz)`);
