// The show's web page in Debian's headless chromium (node's test runner, playwright-core).
// tools/web/test.sh makes the pages and the Linux references and passes them in WEB_TEST_*:
//   WEB_TEST_DIR       pages: default.html, short.html, song.html, own.html, scripts.html,
//                      emoji.html, broken.html, numbers.html
//   WEB_TEST_NUMBERS   the Linux build's show_numbers output
//   WEB_TEST_STILLS    intro-record --frame PNGs: default-10.png, default-60.png,
//                      default-60-2048.png (--size 2048x1536), own-10.png, scripts-10.png,
//                      emoji-10.png
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { comparePixels } = require('./compare_pixels');
const { launchChromium } = require('./test_browser');

const dir = process.env.WEB_TEST_DIR;
const stills = process.env.WEB_TEST_STILLS;
const pageUrl = (name, hash = '') => 'file://' + path.join(dir, name) + hash;

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { if (browser) await browser.close(); });

// A page at 1024 x 768 CSS pixels, device pixel ratio 1, with the audio the program writes
// tapped (the peak of every buffer the audio context asked for), and every anisotropic
// filtering level set on a WebGL texture counted.
async function openPage(t, url, { ratio = 1, width = 1024, height = 768 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio });
  t.after(() => context.close());
  const page = await context.newPage();
  const console_ = { errors: [], warnings: [] };
  page.on('console', (m) => {
    if (m.type() === 'error') console_.errors.push(m.text());
    if (m.type() === 'warning') console_.warnings.push(m.text());
  });
  page.on('pageerror', (e) => console_.errors.push(String(e)));
  await page.addInitScript(() => {
    window.audioTap = { peak: 0, buffers: 0 };
    const property = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
      configurable: true,
      get() { return property.get.call(this); },
      set(handler) {
        property.set.call(this, handler && function (event) {
          handler.call(this, event);
          const samples = event.outputBuffer.getChannelData(0);
          let peak = 0;
          for (let i = 0; i < samples.length; ++i) peak = Math.max(peak, Math.abs(samples[i]));
          window.audioTap.buffers++;
          window.audioTap.peak = Math.max(window.audioTap.peak, peak);
        });
      },
    });
    window.anisotropySets = 0;
    for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!type) continue;
      for (const name of ['texParameteri', 'texParameterf']) {
        const set = type.prototype[name];
        type.prototype[name] = function (target, pname, value) {
          if (pname === 0x84FE) window.anisotropySets++;  // TEXTURE_MAX_ANISOTROPY_EXT
          return set.call(this, target, pname, value);
        };
      }
    }
  });
  // What the page's Content-Security-Policy refused.
  await page.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.violations.push(e.effectiveDirective + ' ' + e.blockedURI));
  });
  await page.goto(url);
  return { page, console: console_ };
}
const violations = (page) => page.evaluate(() => window.violations);

const state = (page) => page.evaluate(() => ({
  state: intro.state, frames: intro.frames, showSeconds: intro.showSeconds, exitCode: intro.exitCode,
  messages: intro.messages.slice(), log: intro.log,
  audio: intro.module && intro.module.SDL2 && intro.module.SDL2.audioContext
    ? intro.module.SDL2.audioContext.state : 'none',
  tap: window.audioTap,
}));
const waitState = (page, wanted, timeout = 60000) =>
  page.waitForFunction((w) => window.intro && intro.state === w, wanted, { timeout });
const waitFrames = (page, n, timeout = 60000) =>
  page.waitForFunction((k) => intro.frames >= k, n, { timeout });

test('the page from file://: start screen, click, frames, sound, Space and Escape', async (t) => {
  const { page, console: log } = await openPage(t, pageUrl('default.html'));
  await waitState(page, 'ready');
  assert.ok(await page.locator('#start').isVisible(), 'the start screen shows');
  assert.equal((await state(page)).frames, 0, 'nothing drawn before the gesture');

  await page.click('#play');
  await waitFrames(page, 30);
  assert.ok(await page.locator('#canvas').isVisible());
  assert.ok(!(await page.locator('#start').isVisible()), 'the start screen has gone');
  // A software renderer (headless chromium's SwiftShader) draws without anisotropic
  // filtering, as llvmpipe does natively; a graphics card draws with it.
  const gpu = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return {
      renderer: info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : '',
      anisotropic: !!gl.getExtension('EXT_texture_filter_anisotropic'),
      sets: window.anisotropySets,
    };
  });
  if (/SwiftShader|llvmpipe/.test(gpu.renderer))
    assert.deepEqual([gpu.anisotropic, gpu.sets], [true, 0], `offered but not set on ${gpu.renderer}`);
  else if (gpu.anisotropic)
    assert.ok(gpu.sets > 0, `anisotropy set on ${gpu.renderer || 'an unnamed renderer'}`);
  // Enough audio buffers for the module's first notes.
  await page.waitForFunction(() => window.audioTap.buffers >= 40, null, { timeout: 60000 });
  let s = await state(page);
  assert.equal(s.audio, 'running', 'the audio context runs after the click');
  assert.ok(s.tap.peak > 0.01, `the module is heard (peak ${s.tap.peak})`);

  await page.keyboard.press('Space');
  await page.waitForTimeout(300);
  await page.keyboard.press('Space');
  await waitFrames(page, s.frames + 10);
  await page.keyboard.press('Escape');
  await waitState(page, 'ended');
  s = await state(page);
  assert.equal(s.exitCode, 0);
  assert.ok(await page.locator('#end').isVisible(), 'the end screen offers to play again');
  // Two marks in the desktop's format: "n : t" from 0, with CR LF.
  assert.match(s.log, /^0 : \d[^\r\n]*\r\n1 : \d[^\r\n]*\r\n$/);
  assert.ok(await page.locator('#save').isVisible(), 'log.txt can be saved');
  assert.deepEqual(log.errors, []);
  // The GL emulation's notes about itself go to the console as warnings, not to the page.
  assert.deepEqual(s.messages, [], 'the default files give no message');

  // Played again: a fresh instance, drawing from show time 0.
  await page.click('#again');
  await waitState(page, 'playing');
  await waitFrames(page, 5);
  s = await state(page);
  assert.ok(s.showSeconds < 5, `played again from the start (${s.showSeconds} s)`);
  assert.deepEqual(log.errors, []);
  assert.deepEqual(await violations(page), [], 'the page keeps within its Content-Security-Policy');
  // Nothing may be sent anywhere: the browser itself refuses.
  const sent = await page.evaluate(() => fetch('http://127.0.0.1:9/greeting').then(() => 'sent', (e) => String(e)));
  assert.match(sent, /Failed to fetch/);
  const refused = await violations(page);
  assert.equal(refused.length, 1, refused.join('\n'));
  assert.match(refused[0], /^connect-src http:\/\/127\.0\.0\.1:9/);
});

test('the page from a static web host', async (t) => {
  const asked = [];
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://host').pathname);
    asked.push(name);
    fs.readFile(path.join(dir, name), (error, data) => {
      response.writeHead(error ? 404 : 200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(error ? '' : data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  t.after(() => server.close());
  const { page, console: log } = await openPage(t, `http://127.0.0.1:${server.address().port}/default.html`);
  await waitState(page, 'ready');
  await page.click('#play');
  await waitFrames(page, 10);
  assert.equal((await state(page)).audio, 'running');
  assert.deepEqual(asked, ['default.html'], 'one file asked of the host');
  assert.deepEqual(log.errors, []);
});

test('a tap starts the show', async (t) => {
  const context = await browser.newContext({ viewport: { width: 400, height: 700 }, hasTouch: true, isMobile: true });
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(pageUrl('default.html'));
  await waitState(page, 'ready');
  await page.tap('#start');
  await waitFrames(page, 5);
  assert.equal((await state(page)).state, 'playing');
});

test('a key starts the show and is not passed on; #from starts later', async (t) => {
  const { page } = await openPage(t, pageUrl('default.html', '#from=30'));
  await waitState(page, 'ready');
  await page.keyboard.press('Escape');  // would end the show if the program heard it
  await waitFrames(page, 10);
  const s = await state(page);
  assert.equal(s.state, 'playing');
  assert.ok(s.showSeconds >= 30 && s.showSeconds < 40, `show time ${s.showSeconds}`);
});

for (const [what, file] of [['a short module', 'short.html'], ['a short Ogg song (music.ogg)', 'song.html']]) {
  test(`${what} ends the show by itself`, async (t) => {
    const { page } = await openPage(t, pageUrl(file));
    await waitState(page, 'ready');
    await page.click('#play');
    await waitState(page, 'ended', 60000);
    const s = await state(page);
    assert.equal(s.exitCode, 0);
    assert.ok(s.frames > 0);
    assert.ok(s.tap.peak > 0.01, `the music was heard (peak ${s.tap.peak})`);
    // Three seconds of music, however slowly this browser draws.
    assert.ok(s.showSeconds >= 2.5 && s.showSeconds < 6, `ended at show time ${s.showSeconds}`);
  });
}

test('a missing photo and a broken module: plain words on the screen, the lines on the console, and the show runs', async (t) => {
  const { page, console: log } = await openPage(t, pageUrl('broken.html'));
  await waitState(page, 'ready');
  let s = await state(page);
  assert.deepEqual(s.messages, ['The music could not be played; the greeting runs without sound.']);
  assert.ok(await page.locator('#messages').innerText().then((x) => x.includes('The music could not be played')),
    'shown on the start screen');
  // The desktop show's lines for the same files, for the one who made the greeting.
  for (const line of ['intro: playing without music: velorine.it: error loading file',
    'intro: textures/3.jpg: no such file (run from the assets directory)']) {
    assert.ok(log.warnings.includes(line), `on the console: ${line}`);
  }
  await page.click('#play');
  await waitFrames(page, 30);
  s = await state(page);
  assert.equal(s.state, 'playing');
  await page.keyboard.press('Escape');
  await waitState(page, 'ended');
});

// A page whose files block or address it cannot read: within seconds, one plain message
// and the end screen, or (an address) the start as if none were given.
test('a page that cannot read its files or its address: a plain message and an end, never a hang', async (t) => {
  const player = fs.readFileSync(path.join(dir, 'default.html'), 'utf8');
  const block = /(<script type="application\/octet-stream" id="intro-files">)[^<]*(<\/script>)/;
  const folder = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'page-'));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  // what | files block | address
  for (const [what, files, hash] of [
    ['a files block cut short', '{"velorine.it":"AAAA', ''],
    ['a files block with broken base64', '{"velorine.it":"*not base64*"}', ''],
  ]) {
    const file = path.join(folder, 'damaged.html');
    fs.writeFileSync(file, player.replace(block, (all, open, close) => open + files + close));
    const { page, console: log } = await openPage(t, 'file://' + file + hash);
    await waitState(page, 'ended', 10000);
    const s = await state(page);
    assert.deepEqual(s.messages, ['This greeting\'s file is damaged; it cannot be played.'], what);
    assert.ok(await page.locator('#end').isVisible(), `${what}: the end screen`);
    assert.ok(await page.locator('#messages').isVisible(), `${what}: the message shows`);
    assert.deepEqual(log.errors.filter((e) => !e.startsWith('intro: the packed files cannot be read')), [], what);
  }
  const { page, console: log } = await openPage(t, pageUrl('default.html', '#from=%'));
  await waitState(page, 'ready', 30000);
  assert.ok(log.warnings.some((l) => /^intro: the address #from=% cannot be read/.test(l)), 'a console line');
  assert.deepEqual((await state(page)).messages, []);
  assert.deepEqual(log.errors, []);
});

// The GL viewport the show set last: the program's own drawing size.
const glViewport = (page) => page.evaluate(() => Array.from(intro.module.ctx.getParameter(intro.module.ctx.VIEWPORT)));
const canvasBox = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { width: c.width, height: c.height, left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height };
});

test('the picture keeps 4:3 at the device pixels and follows the window when it turns', async (t) => {
  const { page } = await openPage(t, pageUrl('default.html'), { ratio: 2, width: 1024, height: 768 });
  await waitState(page, 'ready');
  await page.click('#play');
  await waitFrames(page, 5);
  assert.deepEqual(await canvasBox(page),
    { width: 2048, height: 1536, left: 0, top: 0, cssWidth: 1024, cssHeight: 768 });
  assert.deepEqual(await glViewport(page), [0, 0, 2048, 1536]);

  // A phone turned upright: the same 4:3 picture across the width, dark bars above and below.
  await page.setViewportSize({ width: 600, height: 800 });
  const frames = (await state(page)).frames;
  await waitFrames(page, frames + 5);
  assert.deepEqual(await canvasBox(page),
    { width: 1200, height: 900, left: 0, top: 175, cssWidth: 600, cssHeight: 450 });
  assert.deepEqual(await glViewport(page), [0, 0, 1200, 900]);
});

// The still of the page against intro-record --frame, counted by compare_pixels.js (with a
// control still: the coloured pixels the reference has and the control lacks).
async function compareStill(t, url, reference, ratio = 1, control = null) {
  const { page } = await openPage(t, url, { ratio });
  await waitState(page, 'still');
  const shot = await page.locator('#canvas').screenshot();
  const want = fs.readFileSync(reference);
  return comparePixels(page, shot, want, control ? fs.readFileSync(control) : null);
}

// [what, page, address, reference, device pixel ratio]; the pages at ratio 2 are drawn at
// 2048 x 1536 and scaled by the height, as intro-record --size draws them.
for (const [name, file, hash, reference, ratio] of [
  ['#frame=10', 'default.html', '#frame=10', 'default-10.png', 1],
  ['#frame=60', 'default.html', '#frame=60', 'default-60.png', 1],
  ['#frame=60 on a screen of twice the density', 'default.html', '#frame=60', 'default-60-2048.png', 2],
  ['#frame=10 with a greetings.txt packed', 'own.html', '#frame=10', 'own-10.png', 1],
  ['#frame=10 with Chinese, Hebrew and Greek from packed font subsets', 'scripts.html', '#frame=10', 'scripts-10.png', 1],
  ['#frame=10 with colour emoji from a packed font subset', 'emoji.html', '#frame=10', 'emoji-10.png', 1],
]) {
  test(`${name} draws what intro-record --frame draws`, async (t) => {
    const c = await compareStill(t, pageUrl(file, hash), path.join(stills, reference), ratio);
    t.diagnostic(JSON.stringify(c));
    assert.equal(c.size, undefined, c.size);
    assert.ok(c.flat > c.all / 4, 'the picture has flat areas to compare');
    assert.ok(c.flatOff <= c.flat * 0.002, `flat pixels off by more than 4 levels: ${c.flatOff} of ${c.flat}`);
    assert.ok(c.bright > 500, 'the page has text');
    assert.ok(c.brightOff <= c.bright * 0.02, `text pixels off: ${c.brightOff} of ${c.bright}`);
  });
}

test('emoji from a packed Noto Color Emoji subset are drawn in colour where intro-record draws them', async (t) => {
  // The control: the built-in page at the same show time, with no colour pictures in its text.
  const c = await compareStill(t, pageUrl('emoji.html', '#frame=10'), path.join(stills, 'emoji-10.png'), 1,
    path.join(stills, 'default-10.png'));
  t.diagnostic(JSON.stringify(c));
  assert.ok(c.colour > 1000, `the reference has the emoji's coloured pixels (${c.colour})`);
  assert.ok(c.colourOff <= c.colour * 0.05, `emoji pixels missing or off colour: ${c.colourOff} of ${c.colour}`);
});

test('the own greetings.txt is what the page shows, not the built-in text', async (t) => {
  const c = await compareStill(t, pageUrl('own.html', '#frame=10'), path.join(stills, 'default-10.png'));
  assert.ok(c.brightOff > c.bright * 0.2, `the text differs from the built-in page: ${c.brightOff} of ${c.bright}`);
});

test('the swarm and card state after 400 frames: the same bits as the Linux build', async (t) => {
  const { page } = await openPage(t, pageUrl('numbers.html'));
  await page.waitForFunction(() => window.numbersDone, null, { timeout: 60000 });
  const lines = await page.evaluate(() => window.numbers.join('\n') + '\n');
  const linux = fs.readFileSync(process.env.WEB_TEST_NUMBERS, 'utf8');
  assert.ok(linux.split('\n').length > 500, 'the Linux output has the swarms');
  assert.equal(lines, linux);
});
