// The browser build in a real browser: Debian's chromium, headless, on software WebGL, in a phone's portrait
// viewport (412 x 915 CSS pixels at a device pixel ratio of 2, touch), driven with touches as a thumb would.
// Run by scripts/test-web.sh with node's test runner; BUILD (default build-web) is the folder served.
// Every touch lands where the game says its widget is (tw_page_query); the test never moves anything itself.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const root = resolve(import.meta.dirname, '../..');
const served = resolve(root, process.env.BUILD || 'build-web');
const shots = process.env.SHOTS || '';  // a folder for the screenshots taken, when set
const PORTRAIT = { width: 412, height: 915 };

let server, browser, base;
const consoleErrors = [];

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

function startServer() {
  return new Promise((done, fail) => {
    server = spawn('python3', [join(root, 'web/serve.py'), served, '--port', process.env.PORT || '0', '--bind', '127.0.0.1']);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) done(`http://127.0.0.1:${m[1]}/`);
    });
    server.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
}

before(async () => {
  base = await startServer();
  // The driver gives the browser a fresh profile of its own each launch.
  const args = ['--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium's sandbox refuses root
  browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A phone's page: its console watched (errors collected, lines kept), touches through the DevTools protocol.
async function openPhone(viewport = PORTRAIT) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  return { context, page, lines, cdp };
}

async function ask(page, question) {
  return page.evaluate((q) => (window.Module && Module.calledRun) ? Module.ccall('tw_page_query', 'string', ['string'], [q]) : '', question);
}

async function waitFor(page, what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await check();
    if (answer) return answer;
    if (Date.now() > end) assert.fail(`${what} within ${seconds} s`);
    await page.waitForTimeout(100);
  }
}

// The CSS pixel at the centre of widget `path` (the game answers in drawing-buffer pixels).
async function centreOf(page, path) {
  const answer = await waitFor(page, `${path} on screen`, () => ask(page, `centre ${path}`), 20);
  const [x, y] = answer.split(' ').map(Number);
  const ratio = await page.evaluate(() => { const c = document.getElementById('canvas'); return c.width / c.clientWidth; });
  return { x: x / ratio, y: y / ratio };
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i })) });
}

async function tap(phone, path) {
  const at = await centreOf(phone.page, path);
  await touch(phone.cdp, 'touchStart', [at]);
  await phone.page.waitForTimeout(120);
  await touch(phone.cdp, 'touchEnd', []);
  return at;
}

async function scene(page) {
  return ask(page, 'scene');
}

async function goToMenu(phone, query) {
  const started = Date.now();
  await phone.page.goto(`${base}tarnwick.html${query}`);
  await waitFor(phone.page, 'the main menu', async () => (await scene(phone.page)) === 'MainMenu', 60);
  await waitFor(phone.page, 'the Play button', () => ask(phone.page, 'centre MenuCanvas/PlayMenu/Play'), 20);
  await phone.page.waitForTimeout(500);  // a frame or two drawn
  return (Date.now() - started) / 1000;
}

// A first run's daily panel covers the menu: Claim pays, the "You got" message and the panel are closed.
async function claimDaily(phone) {
  await tap(phone, 'MenuCanvas/Daily/Canvas/Window/Claim');
  const paid = await waitFor(phone.page, 'the daily reward paid', () => ask(phone.page, 'store Currency'), 10);
  await tap(phone, 'MenuCanvas/Daily/Reward/Window/Close');
  await phone.page.waitForTimeout(500);
  if (await ask(phone.page, 'centre MenuCanvas/Daily/Canvas/Window/Close')) await tap(phone, 'MenuCanvas/Daily/Canvas/Window/Close');
  await phone.page.waitForTimeout(500);
  return paid;
}

// Whether a picture has something on it: enough different colours, not one flat fill.
async function pictureStats(page, buffer, at) {
  return page.evaluate(async ({ data, at }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
    const scale = img.width / innerWidth;
    const p = g.getImageData(Math.round(at.x * scale), Math.round(at.y * scale), 1, 1).data;
    const bg = g.getImageData(2, Math.round(img.height / 2), 1, 1).data;
    return { colours: colours.size, at: [p[0], p[1], p[2]], background: [bg[0], bg[1], bg[2]] };
  }, { data: buffer.toString('base64'), at });
}

async function shoot(page, name) {
  const buffer = await page.screenshot();
  if (shots) {
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, name) });
  }
  return buffer;
}

test('the main menu draws, a tap on Claim pays and a reload keeps the balance', async () => {
  const phone = await openPhone();
  const { page } = phone;
  const menuSeconds = await goToMenu(phone, '?store=menu');
  const firstFrame = phone.lines.findIndex((l) => l.startsWith('OpenGL '));
  console.log(`# main menu shown ${menuSeconds.toFixed(1)} s after navigation (the boot scene's title card stays 5 s)`);
  assert.ok(firstFrame >= 0, 'the game opened its GL context');

  const play = await centreOf(page, 'MenuCanvas/PlayMenu/Play');
  assert.ok(play.x > 0 && play.x < PORTRAIT.width && play.y > 0 && play.y < PORTRAIT.height, 'Play is on the screen');
  const stats = await pictureStats(page, await page.screenshot(), play);
  assert.ok(stats.colours > 20, `the menu is drawn (${stats.colours} colours)`);

  assert.equal(await ask(page, 'store Currency'), '', 'a new store holds no balance');
  const paid = await claimDaily(phone);
  assert.ok(Number(paid) > 0, `the balance is ${paid}`);

  const picture = await pictureStats(page, await shoot(page, 'web-menu-portrait.png'), play);
  assert.ok(picture.at.some((v, i) => Math.abs(v - picture.background[i]) > 24),
    `the Play button is drawn where the layout puts it (${picture.at} against the background ${picture.background})`);

  await page.waitForTimeout(1500);  // the copy to IndexedDB runs after the frame's commit
  await goToMenu(phone, '?store=menu');
  assert.equal(await ask(page, 'store Currency'), paid, 'the balance survives a reload');
  await phone.context.close();
});

test('landscape draws the menu too', async () => {
  const phone = await openPhone({ width: PORTRAIT.height, height: PORTRAIT.width });
  await goToMenu(phone, '?store=landscape');
  await claimDaily(phone);
  const play = await centreOf(phone.page, 'MenuCanvas/PlayMenu/Play');
  assert.ok(play.x > 0 && play.x < PORTRAIT.height && play.y > 0 && play.y < PORTRAIT.width, 'Play is on the screen');
  const stats = await pictureStats(phone.page, await shoot(phone.page, 'web-menu-landscape.png'), play);
  assert.ok(stats.colours > 20, `the menu is drawn (${stats.colours} colours)`);
  await phone.context.close();
});

test('a level starts from the menus, the rider boards, a held pedal moves the bus and a reload keeps the store', async () => {
  const phone = await openPhone();
  const { page } = phone;
  await goToMenu(phone, '?store=level');
  await claimDaily(phone);
  await tap(phone, 'MenuCanvas/PlayMenu/Play');
  await waitFor(page, 'the rider screen', async () => (await scene(page)) === 'RiderSelection', 20);
  await tap(phone, 'RiderCanvas/RiderScreen/SelectBtn');
  await waitFor(page, 'the level list', async () => (await scene(page)) === 'LevelSelection', 20);
  await tap(phone, 'LevelCanvas/Levels/Level1/Play');
  await waitFor(page, 'the level', async () => (await scene(page)) === 'Level_1', 60);
  // The rider walks to the bus with a thumb on the stick, pushed the way the bus lies on screen, and gets in
  // with a tap on ENTER once in reach.
  await waitFor(page, 'the rider on foot', () => ask(page, 'towards Bus'), 60);
  const stick = await centreOf(page, 'GamePlayCanvas/TouchControls/Stick');
  const push = async () => {
    const [x, y] = (await ask(page, 'towards Bus')).split(' ').map(Number);
    return { x: stick.x + 40 * (x || 0), y: stick.y - 40 * (y || 0) };
  };
  await touch(phone.cdp, 'touchStart', [stick]);
  await waitFor(page, 'the rider within reach of the bus', async () => {
    await touch(phone.cdp, 'touchMove', [await push()]);
    return (await ask(page, 'prompt')) === '1';
  }, 60);
  await touch(phone.cdp, 'touchEnd', []);
  await shoot(page, 'web-level-portrait.png');
  await tap(phone, 'GamePlayCanvas/TouchControls/Enter');
  await waitFor(page, 'the rider in the bus', async () => (await ask(page, 'driving')) === '1', 10);

  const from = (await ask(page, 'position Bus')).split(' ').map(Number);
  const gas = await centreOf(page, 'GamePlayCanvas/TouchControls/Gas');
  await touch(phone.cdp, 'touchStart', [gas]);
  for (let i = 0; i < 16; ++i) {  // a held thumb: the browser sends moves while it rests
    await page.waitForTimeout(250);
    await touch(phone.cdp, 'touchMove', [{ x: gas.x + (i % 2), y: gas.y }]);
  }
  await touch(phone.cdp, 'touchEnd', []);
  const to = (await ask(page, 'position Bus')).split(' ').map(Number);
  const moved = Math.hypot(to[0] - from[0], to[2] - from[2]);
  console.log(`# the bus moved ${moved.toFixed(1)} units in 4 s of held pedal`);
  assert.ok(moved > 2, `the bus moved ${moved.toFixed(2)} units`);

  // A reload in the middle of the level keeps what the store held: the balance and the unlocked level.
  const held = [await ask(page, 'store Currency'), await ask(page, 'store LevelUnlocked')];
  assert.ok(Number(held[0]) > 0, `the balance in the level is ${held[0]}`);
  await page.waitForTimeout(1500);  // the copy to IndexedDB runs after the frame's commit
  await goToMenu(phone, '?store=level');
  assert.deepEqual([await ask(page, 'store Currency'), await ask(page, 'store LevelUnlocked')], held,
    'the balance and the unlocked level survive a reload in the middle of a level');
  await phone.context.close();
});

test('the autopilot completes the first variant in the page', async () => {
  const phone = await openPhone();
  await phone.page.goto(`${base}tarnwick.html?autoplay=1&store=autoplay`);
  const end = Date.now() + 600 * 1000;
  while (!phone.lines.some((l) => l.startsWith('Run ended')) && Date.now() < end) await phone.page.waitForTimeout(500);
  const closing = phone.lines.filter((l) => l.startsWith('Autoplay'));
  for (const line of closing) console.log(`# ${line}`);
  assert.ok(closing.some((l) => /^Autoplay: LevelUnlocked \d+/.test(l)), `the closing line is printed:\n${closing.join('\n')}`);
  assert.ok(phone.lines.includes('Run ended with code 0'), 'the run ends well');
  await phone.context.close();
});

test('no console error during the run', () => {
  assert.deepEqual(consoleErrors, []);
});
