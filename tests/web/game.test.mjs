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

// Until the game's first frame the player can act in: the tap-to-start screen.
function untilInteractive(page) {
  return page.waitForFunction(() => globalThis.Module?.stickforgeInteractiveAt > 0, null, { timeout: 60_000 });
}

// A page of the game in a phone's browser context, with every line it printed collected. The
// context closes when the test ends, passed or failed, so no page of an earlier test draws on.
async function openGame(t, query = '') {
  const context = await browser.newContext(phone);
  t.after(() => context.close());
  await context.addInitScript(keepRestoredPreferences);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  await page.goto(`${server.url}/index.html${query}`);
  await untilInteractive(page);
  return { page, lines };
}

// Until the game has drawn `count` more frames, so what input it was given shows on screen.
async function framesDrawn(page, count) {
  const from = await page.evaluate(() => Module.stickforgeFrames);
  await page.waitForFunction((until) => Module.stickforgeFrames >= until, from + count, { timeout: 60_000 });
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

async function waitForCount(lines, pattern, count, timeout) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (lines.filter((line) => pattern.test(line)).length >= count) return;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  assert.fail(`fewer than ${count} lines like ${pattern} in:\n${lines.join('\n')}`);
}

// The game's loop holds while the browser takes the picture, which can take seconds on a loaded
// machine: the level would run on meanwhile. The picture is the last frame the game drew.
async function shot(page, name) {
  await page.evaluate(() => Module.pauseMainLoop());
  try {
    const bytes = await page.screenshot({ path: path.join(shots, `${name}.png`), timeout: 60_000 });
    return PNG.sync.read(bytes);
  } finally {
    await page.evaluate(() => Module.resumeMainLoop());
  }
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

test('the page loads to the tap-to-start screen, a tap starts the level and drags steer', async (t) => {
  const { page, lines } = await openGame(t);
  const loadedIn = await page.evaluate(() => Module.stickforgeInteractiveAt);
  console.log(`page load to the tap-to-start screen: ${Math.round(loadedIn)} ms`);
  await waitForLine(lines, /^content: \/content$/, 5_000);
  assert.ok(!lines.some((line) => /^font: |^stored data: |page error/.test(line)), lines.join('\n'));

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
  await framesDrawn(page, 6);
  const left = runnerX(await shot(page, 'steered-left'));
  await drag(page, { x: 60, y: 650 }, { x: 330, y: 650 });
  await framesDrawn(page, 6);
  const right = runnerX(await shot(page, 'steered-right'));
  assert.ok(left < 195 - 30, `a drag to the left moves the runner left of the middle (x ${left})`);
  assert.ok(right > 195 + 30, `a drag to the right moves it right of the middle (x ${right})`);
});

// Where the canvas sits on the page and how many pixels it draws.
function canvasBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return { x: r.x, width: r.width, height: r.height, pixelWidth: canvas.width, pixelHeight: canvas.height };
  });
}

// Mean colour of a small square of the picture.
function colourAt(picture, x, y) {
  const sum = [0, 0, 0];
  for (let dy = -2; dy <= 2; dy++) {
    for (let dx = -2; dx <= 2; dx++) {
      const i = ((y + dy) * picture.width + (x + dx)) * 4;
      for (let c = 0; c < 3; c++) sum[c] += picture.data[i + c];
    }
  }
  return sum.map((v) => v / 25);
}

// Turned on its side the phone shows the game upright between bars of the page's sky; turned
// back it fills the screen again; the canvas's pixels follow its size every time.
test('turning the phone resizes the game, which keeps its upright shape on its side and still steers', async (t) => {
  const { page } = await openGame(t);
  await page.touchscreen.tap(195, 600);
  await page.waitForTimeout(1_000);

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(1_500);
  const side = await canvasBox(page);
  assert.equal(side.height, 390);
  assert.ok(Math.abs(side.width - (390 * 9) / 16) <= 1, `an upright box on its side (${side.width} wide)`);
  assert.ok(Math.abs(side.x - (844 - side.width) / 2) <= 1, `centred (x ${side.x})`);
  assert.equal(side.pixelWidth, Math.round(side.width), 'the canvas draws as many pixels as it shows');
  assert.equal(side.pixelHeight, 390);
  const sideways = await shot(page, 'landscape');
  const bar = colourAt(sideways, 40, 195);
  assert.ok(Math.abs(bar[0] - 0x78) < 12 && Math.abs(bar[1] - 0xc8) < 12 && Math.abs(bar[2] - 0xff) < 12,
    `the bars are the page's sky (${bar})`);

  const middle = side.x + side.width / 2;
  await drag(page, { x: middle, y: 300 }, { x: side.x + 10, y: 300 });
  await framesDrawn(page, 6);
  const left = runnerX(await shot(page, 'landscape-steered-left'));
  await drag(page, { x: side.x + 10, y: 300 }, { x: side.x + side.width - 10, y: 300 });
  await framesDrawn(page, 6);
  const right = runnerX(await shot(page, 'landscape-steered-right'));
  assert.ok(left < middle - 10 && right > middle + 10, `drags still steer on its side (x ${left}, then ${right})`);

  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(1_500);
  const upright = await canvasBox(page);
  assert.deepEqual([upright.x, upright.width, upright.height, upright.pixelWidth, upright.pixelHeight], [0, 390, 844, 390, 844]);
  await shot(page, 'upright-again');
});

// The stored preferences as the page's file system holds them, as text ('' when there are none).
function storedPreferences(page) {
  return page.evaluate(() => Module.stickforgeStoredPreferences());
}

// What the page had stored when the game's main began: what IndexedDB gave back, before the game
// writes anything of its own.
function restoredPreferences(page) {
  return page.evaluate(() => Module.stickforgeRestoredPreferences);
}

// Runs in the page before its scripts: the last time the page's loading steps are all done is
// just before main, with the stored data read back.
function keepRestoredPreferences() {
  const read = () => {
    const path = '/data/preferences.db';
    if (!Module.FS?.analyzePath(path).exists) return '';
    return new TextDecoder('latin1').decode(Module.FS.readFile(path));
  };
  globalThis.Module = {
    stickforgeStoredPreferences: read,
    stickforgeRestoredPreferences: '',
    monitorRunDependencies(left) {
      if (left === 0) Module.stickforgeRestoredPreferences = read();
    },
  };
}

// Where two texts first differ, or -1 when they are the same.
function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); i++) if (a[i] !== b[i]) return i;
  return -1;
}

// The level number is what a player's progress is: the bot wins level 1 and goes on, so level 2
// is stored; after a reload the bot plays on from level 2, which only the stored data can say.
test('the bot wins level 1 and goes on, and after a reload the game carries on at level 2', async (t) => {
  const { page, lines } = await openGame(t, '?autoplay&seed=7&play-levels=2');
  await page.waitForTimeout(6_000);
  await shot(page, 'mid-run');
  await waitForLine(lines, /^level: no=1 .*state=Success/, 120_000);
  // Going on stored level 2 before the scene reloaded; the second start means it is under way.
  await waitForCount(lines, /Level .*STARTED/, 2, 30_000);
  await page.waitForTimeout(1_000);
  await page.waitForFunction(() => Module.preferencesStorage.idle, null, { timeout: 10_000 });
  const stored = await storedPreferences(page);

  lines.length = 0;
  await page.goto(`${server.url}/index.html?autoplay&seed=7`);
  await untilInteractive(page);
  await shot(page, 'after-reload');
  const restored = await restoredPreferences(page);
  assert.ok(stored.length > 0 && firstDifference(restored, stored) === -1,
    `the reloaded page got the stored preferences back as they were (${stored.length} bytes stored, ` +
    `${restored.length} back, first difference at ${firstDifference(restored, stored)})`);
  // The level shown is the player's count; the level file after the first may be a later one.
  const played = await waitForLine(lines, /^level: no=\d+ shown=\d+ state=/, 180_000);
  assert.match(played, /^level: no=\d+ shown=2 state=Success /, 'the reloaded game played level 2, and won');
});

test('a first visit starts with nothing stored', async (t) => {
  const { page } = await openGame(t);
  assert.equal(await restoredPreferences(page), '');
  assert.match(await storedPreferences(page), /WeaponSelectionData/, 'what the game stores goes to the data folder');
});
