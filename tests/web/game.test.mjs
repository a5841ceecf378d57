// The browser version, played in headless Chromium at a phone's size with touch: it loads to the
// tap-to-start screen, a tap starts the level, drags steer the runner, the bot plays a level to
// its end, and a reload keeps what the game stored. Screenshots go to build/web-test/.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { serveFolder } from './serveFolder.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const shots = path.join(root, 'build/web-test');
const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

let server;
let browser;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serveFolder(path.join(root, 'build/web'));
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    // WebGL2 on the CPU, and none of the browser's own traffic on a machine without a network.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game with every line it printed collected.
async function openGame(context, query = '') {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  await page.goto(`${server.url}/index.html${query}`);
  await page.waitForFunction(() => globalThis.Module?.stickforgeFirstFrameAt > 0, null, { timeout: 60_000 });
  return { page, lines };
}

async function waitForLine(lines, pattern, timeout) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const found = lines.find((line) => pattern.test(line));
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  assert.fail(`no line like ${pattern} in:\n${lines.join('\n')}`);
}

async function shot(page, name) {
  const bytes = await page.screenshot({ path: path.join(shots, `${name}.png`), timeout: 60_000 });
  return PNG.sync.read(bytes);
}

// Share of pixels that differ clearly between two pictures of the same size.
function changedShare(a, b) {
  let changed = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 60) changed++;
  }
  return changed / (a.width * a.height);
}

// Mean x of the team's blue in the band where the run camera shows the runner, or NaN.
function runnerX(picture) {
  let sum = 0;
  let count = 0;
  for (let y = Math.round(picture.height * 0.62); y < Math.round(picture.height * 0.82); y++) {
    for (let x = 0; x < picture.width; x++) {
      const i = (y * picture.width + x) * 4;
      const [r, g, b] = [picture.data[i], picture.data[i + 1], picture.data[i + 2]];
      if (b > 180 && r < 90 && g < 160 && b - g > 70) {
        sum += x;
        count++;
      }
    }
  }
  return count > 50 ? sum / count : NaN;
}

// A one-finger drag through the browser's own touch events, as a phone sends them.
async function drag(page, from, to, steps = 6) {
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from.x, from.y) });
  for (let step = 1; step <= steps; step++) {
    const x = from.x + ((to.x - from.x) * step) / steps;
    const y = from.y + ((to.y - from.y) * step) / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

test('the page loads to the tap-to-start screen, a tap starts the level and drags steer', async () => {
  const context = await browser.newContext(phone);
  const { page, lines } = await openGame(context);
  const loadedIn = await page.evaluate(() => Module.stickforgeFirstFrameAt);
  console.log(`page load to the tap-to-start screen: ${Math.round(loadedIn)} ms`);
  await waitForLine(lines, /^content: \/content$/, 5_000);
  assert.ok(!lines.some((line) => /^font: |page error/.test(line)), lines.join('\n'));

  await page.waitForTimeout(500);
  const waiting = await shot(page, 'start-screen');
  await page.waitForTimeout(1_000);
  const stillWaiting = await shot(page, 'start-screen-later');
  assert.ok(changedShare(waiting, stillWaiting) < 0.02, 'before the tap the start screen holds still');

  await page.touchscreen.tap(195, 600);
  await page.waitForTimeout(1_500);
  const running = await shot(page, 'after-tap');
  assert.ok(changedShare(waiting, running) > 0.1, 'after the tap the level is under way');

  await drag(page, { x: 195, y: 650 }, { x: 60, y: 650 });
  const left = runnerX(await shot(page, 'steered-left'));
  await drag(page, { x: 60, y: 650 }, { x: 330, y: 650 });
  const right = runnerX(await shot(page, 'steered-right'));
  assert.ok(left < 195 - 30, `a drag to the left moves the runner left of the middle (x ${left})`);
  assert.ok(right > 195 + 30, `a drag to the right moves it right of the middle (x ${right})`);
  await context.close();
});

// The stored preferences as the page's file system holds them, as text ('' when there are none).
function storedPreferences(page) {
  return page.evaluate(() => {
    const path = '/data/preferences.db';
    if (!Module.FS.analyzePath(path).exists) return '';
    return new TextDecoder('latin1').decode(Module.FS.readFile(path));
  });
}

test('the bot plays level 1 to its end, and a reload keeps what the run stored', async () => {
  const context = await browser.newContext(phone);
  const { page, lines } = await openGame(context, '?autoplay&seed=7');
  await page.waitForTimeout(6_000);
  await shot(page, 'mid-run');
  const summary = await waitForLine(lines, /^run: state=/, 120_000);
  assert.match(summary, /^run: state=Success level=1 /);
  const stored = await storedPreferences(page);
  assert.match(stored, /WeaponSelectionData/, 'the run stored the weapon selection');
  await page.waitForFunction(() => Module.preferencesStorage.idle, null, { timeout: 10_000 });

  // A fresh start stores nothing before its first frame, so what is there came back from IndexedDB.
  await page.reload();
  await page.waitForFunction(() => globalThis.Module?.stickforgeFirstFrameAt > 0, null, { timeout: 60_000 });
  await shot(page, 'after-reload');
  assert.equal(await storedPreferences(page), stored, 'the reloaded page has the stored preferences as they were');
  await context.close();
});

test('a first visit starts with nothing stored', async () => {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context);
  assert.doesNotMatch(await storedPreferences(page), /WeaponSelectionData/);
  await context.close();
});
