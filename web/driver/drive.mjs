// Drives Debian's headless chromium through the browser build (see scripts/test-web).
//
//   node drive.mjs report URL REPORT.json SCREENSHOT.png
//     loads URL (a seeded autoplay run), waits for the report line on the console, writes the report and a
//     screenshot of the canvas, and prints the time from page load to the first drawn frame.
//   node drive.mjs reload URL
//     plays URL's run, reloads the page and checks that the saves written before are read back unchanged.
//   node drive.mjs sound URL
//     checks that the page's sound waits for the first input and plays after it.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const chromium = process.env.POP_CHROMIUM || '/usr/bin/chromium';
const timeoutMs = Number(process.env.POP_WEB_TIMEOUT_MS || 600000);
// How long after the first frame the canvas is photographed.
const screenshotAfterMs = Number(process.env.POP_WEB_SCREENSHOT_AFTER_MS || 12000);

async function launch(profile, extraArgs = ['--autoplay-policy=no-user-gesture-required']) {
  return puppeteer.launch({
    executablePath: chromium,
    userDataDir: profile,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--window-size=540,960', ...extraArgs],
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 },
  });
}

// Resolves with the first console line that starts with `prefix` (the rest of the line); rejects on a
// page error or when the time is up.
function consoleLine(page, prefix, lines) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no "${prefix}" line within ${timeoutMs} ms`)), timeoutMs);
    page.on('console', (message) => {
      const text = message.text();
      lines.push(text);
      if (process.env.POP_WEB_VERBOSE) console.error('page: ' + text);
      if (text.startsWith('POP-FAILED ')) {
        clearTimeout(timer);
        reject(new Error('the game failed: ' + text.slice('POP-FAILED '.length)));
      } else if (text.startsWith(prefix)) {
        clearTimeout(timer);
        resolve(text.slice(prefix.length));
      }
    });
    page.on('pageerror', (error) => {
      clearTimeout(timer);
      reject(new Error('page error: ' + error.message));
    });
  });
}

// Runs `body(page, lines)` in a fresh browser with a profile of its own; on failure shows the page's last
// console lines.
async function withPage(extraArgs, body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pop-web-'));
  const browser = await launch(profile, extraArgs);
  const lines = [];
  try {
    await body(await browser.newPage(), lines);
  } catch (error) {
    console.error(lines.slice(-40).join('\n'));
    throw error;
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function report(url, reportFile, screenshotFile) {
  await withPage(undefined, async (page, lines) => {
    const firstFrame = consoleLine(page, 'POP-FIRST-FRAME ', lines);
    const reportLine = consoleLine(page, 'POP-REPORT ', lines);
    await page.goto(url);
    const firstFrameMs = Number(await firstFrame);
    // The picture is taken while the run plays: the canvas keeps no frame once the page stops drawing.
    await new Promise((resolve) => setTimeout(resolve, screenshotAfterMs));
    const canvas = await page.$('#canvas');
    await canvas.screenshot({ path: screenshotFile });
    // The report as the game wrote it, number forms and all.
    fs.writeFileSync(reportFile, await reportLine + '\n');
    console.log(`first frame drawn ${firstFrameMs.toFixed(0)} ms after the page began loading`);
  });
}

async function reload(url) {
  await withPage(undefined, async (page, lines) => {
    const reportLine = consoleLine(page, 'POP-REPORT ', lines);
    await page.goto(url);
    await reportLine;
    // The game copies each commit to IndexedDB itself; the run's last one is awaited, not made here.
    while (await page.evaluate(() => Module.saving())) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    if (!lines.includes('POP-SAVED')) {
      throw new Error('the game copied no commit to the browser storage');
    }
    // The key-value store (the profile, the best score), in its files; the analytics log is copied on page
    // hide only.
    const written = Object.fromEntries(Object.entries(await page.evaluate(() => Module.savedFiles()))
      .filter(([name]) => name.startsWith('prefs.sqlite3')));
    if (!written['prefs.sqlite3']) {
      throw new Error('the run saved no store: ' + JSON.stringify(written));
    }
    // A page that loads again finds the same saves before the game starts.
    const again = [];
    const loaded = consoleLine(page, 'POP-LOADED ', again);
    await page.reload();
    const read = JSON.parse(await loaded);
    for (const [name, hash] of Object.entries(written)) {
      if (read[name] !== hash) {
        throw new Error(`${name} did not survive the reload: ${JSON.stringify(written)} before, ${JSON.stringify(read)} after`);
      }
    }
    console.log(`the saves survive a reload: ${Object.keys(written).join(', ')}`);
  });
}

// The page's sound, as a person meets it: silent (the audio context suspended, as browsers want) until the
// first click on the canvas, playing after it.
async function sound(url) {
  await withPage([], async (page, lines) => {
    const firstFrame = consoleLine(page, 'POP-FIRST-FRAME ', lines);
    await page.goto(url);
    await firstFrame;
    const state = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
      ? Module.SDL2.audioContext.state : 'no audio context'));
    const before = await state();
    if (before !== 'suspended') {
      throw new Error(`before any input the sound is ${before}, not suspended`);
    }
    await page.click('#canvas');
    let after = await state();
    for (let i = 0; i < 50 && after !== 'running'; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      after = await state();
    }
    if (after !== 'running') {
      throw new Error(`after the first click the sound is ${after}, not running`);
    }
    console.log('the sound starts at the first input: suspended before the click, running after it');
  });
}

const [mode, url, ...rest] = process.argv.slice(2);
if (mode === 'report') {
  await report(url, rest[0], rest[1]);
} else if (mode === 'reload') {
  await reload(url);
} else if (mode === 'sound') {
  await sound(url);
} else {
  console.error('usage: drive.mjs report URL REPORT.json SCREENSHOT.png | drive.mjs reload URL | drive.mjs sound URL');
  process.exit(2);
}
