// Drives Debian's headless chromium through the browser build (see scripts/test-web).
//
//   node drive.mjs report URL REPORT.json SCREENSHOT.png
//     loads URL (a seeded autoplay run), waits for the report line on the console, writes the report and a
//     screenshot of the canvas, and prints the time from page load to the first drawn frame.
//   node drive.mjs reload URL
//     plays URL's run, reloads the page and checks that the saves written before the reload are read back.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const chromium = process.env.POP_CHROMIUM || '/usr/bin/chromium';
const timeoutMs = Number(process.env.POP_WEB_TIMEOUT_MS || 600000);
// How long after the first frame the canvas is photographed.
const screenshotAfterMs = Number(process.env.POP_WEB_SCREENSHOT_AFTER_MS || 12000);

async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromium,
    userDataDir: profile,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required', '--window-size=540,960'],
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

async function report(url, reportFile, screenshotFile) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pop-web-'));
  const browser = await launch(profile);
  const lines = [];
  try {
    const page = await browser.newPage();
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
  } catch (error) {
    console.error(lines.slice(-40).join('\n'));
    throw error;
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The store's files as the page sees them: name and size.
async function dataFiles(page) {
  return page.evaluate(() => {
    const files = {};
    for (const name of FS.readdir('/data')) {
      if (name !== '.' && name !== '..') {
        const stat = FS.stat('/data/' + name);
        if (FS.isFile(stat.mode)) files[name] = Array.from(FS.readFile('/data/' + name)).reduce(
          (hash, byte) => (hash * 31 + byte) >>> 0, 7);
      }
    }
    return files;
  });
}

async function reload(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pop-web-'));
  const browser = await launch(profile);
  const lines = [];
  try {
    const page = await browser.newPage();
    const reportLine = consoleLine(page, 'POP-REPORT ', lines);
    const saved = consoleLine(page, 'POP-SAVED', lines);
    await page.goto(url);
    const first = JSON.parse(await reportLine);
    await saved;
    const before = await dataFiles(page);
    if (Object.keys(before).length === 0) {
      throw new Error('the run wrote no saves');
    }
    // A page that loads again reads the same saves, and the run after it knows the best score before it.
    const again = [];
    const secondReport = consoleLine(page, 'POP-REPORT ', again);
    await page.reload();
    const second = JSON.parse(await secondReport);
    const bestBefore = first.game.bestScore;
    if (bestBefore === undefined || second.game.bestScore < bestBefore) {
      throw new Error(`the best score ${bestBefore} of the first run was lost: ${second.game.bestScore} after reload`);
    }
    const after = await dataFiles(page);
    for (const name of Object.keys(before)) {
      if (!(name in after)) throw new Error(`saved file ${name} is gone after the reload`);
    }
    console.log(`saves survive a reload: ${Object.keys(before).join(', ')}; best score ${bestBefore} kept`);
  } catch (error) {
    console.error(lines.slice(-40).join('\n'));
    throw error;
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const [mode, url, ...rest] = process.argv.slice(2);
if (mode === 'report') {
  await report(url, rest[0], rest[1]);
} else if (mode === 'reload') {
  await reload(url);
} else {
  console.error('usage: drive.mjs report URL REPORT.json SCREENSHOT.png | drive.mjs reload URL');
  process.exit(2);
}
