// The maker's page in Debian's headless chromium, driven as a person would, by the labels
// of its controls. tools/web/test.sh makes the pages and the fixtures and passes them in:
//   WEB_TEST_DIR      maker.html and default.html (the player) from the same default files
//   WEB_TEST_PHOTOS   nine photos: 1-4, 6-8 4:3 JPEGs, 5.jpg square, 9.png 4000 x 3000
//   WEB_TEST_MODULE   a three-second module
//   WEB_TEST_SONG     a three-second MP3
//   WEB_TEST_RECORD   the Linux intro-record, for the references of the saved files
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { comparePixels } = require('./compare_pixels');
const { launchChromium } = require('./test_browser');

const dir = process.env.WEB_TEST_DIR;
const photos = process.env.WEB_TEST_PHOTOS;
const pageUrl = (file, hash = '') => 'file://' + file + hash;

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { if (browser) await browser.close(); });

// A page with every request it makes recorded, and its errors.
async function openPage(t, url, { locale = 'en-GB', width = 1280, height = 1000 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, locale, acceptDownloads: true });
  t.after(() => context.close());
  const page = await context.newPage();
  const seen = { requests: [], errors: [] };
  page.on('request', (r) => seen.requests.push(r.url()));
  page.on('console', (m) => { if (m.type() === 'error') seen.errors.push(m.text()); });
  page.on('pageerror', (e) => seen.errors.push(String(e)));
  await page.goto(url);
  return { page, seen };
}

// Nothing but the page itself and what it made in memory.
function assertNoNetwork(seen, url) {
  const own = url.replace(/#.*$/, '');
  const elsewhere = seen.requests.filter((u) => u !== own && !u.startsWith('blob:') && !u.startsWith('data:'));
  assert.deepEqual(elsewhere, [], 'requests beyond the page itself');
}

// The maker, ready, and a scratch folder for what it saves.
async function openMaker(t, options = {}) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'maker-'));
  t.after(() => fs.rmSync(scratch, { recursive: true, force: true }));
  const { page, seen } = await openPage(t, pageUrl(path.join(dir, 'maker.html')), options);
  await makerReady(page);
  return { page, seen, scratch };
}
const makerReady = (page) =>
  page.waitForFunction(() => window.maker && maker.state === 'ready' && maker.stills > 0, null, { timeout: 120000 });
// The verdicts shown at one place: [kind, text] in order.
const verdicts = (page, selector) => page.locator(selector + ' ul.verdicts li').evaluateAll(
  (items) => items.map((li) => [li.className, li.textContent]));
const slot = (k) => `#photos li[data-slot="${k - 1}"]`;

async function save(page, name, folder) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name, exact: true }).click()]);
  const file = path.join(folder, download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

// "Save greeting" with problems left: the dialog names them, then "Save anyway". The file,
// and what the dialog said.
async function saveAnyway(page, folder) {
  await page.getByRole('button', { name: 'Save greeting', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Save with problems left?' });
  await dialog.waitFor();
  const said = await dialog.textContent();
  const [download] = await Promise.all([page.waitForEvent('download'), dialog.getByRole('button', { name: 'Save anyway' }).click()]);
  const file = path.join(folder, download.suggestedFilename());
  await download.saveAs(file);
  return { file, said };
}

// The files packed in a player page, written into a folder.
function unpack(html, folder) {
  const block = /<script type="application\/octet-stream" id="intro-files">([^<]*)<\/script>/.exec(html);
  assert.ok(block, 'the page has its files block');
  const files = JSON.parse(block[1]);
  for (const [name, base64] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), Buffer.from(base64, 'base64'));
  }
  return files;
}

function record(folder, seconds, size, out) {
  execFileSync(process.env.WEB_TEST_RECORD, ['--size', size, '--frame', String(seconds), out],
    { cwd: folder, stdio: ['ignore', 'ignore', 'pipe'] });
  return fs.readFileSync(out);
}

function assertSameStill(c) {
  assert.equal(c.size, undefined, c.size);
  assert.ok(c.flat > c.all / 4, 'the picture has flat areas to compare');
  assert.ok(c.flatOff <= c.flat * 0.002, `flat pixels off by more than 4 levels: ${c.flatOff} of ${c.flat}`);
  assert.ok(c.bright > 300, 'the page has text');
  assert.ok(c.brightOff <= c.bright * 0.02, `text pixels off: ${c.brightOff} of ${c.bright}`);
}

// A saved greeting from disk, clicked: its three seconds of music end the show by itself,
// with no message, no error and no request beyond the page.
async function playsToItsEnd(t, greeting) {
  const played = await openPage(t, pageUrl(greeting));
  await played.page.waitForFunction(() => window.intro && intro.state === 'ready', null, { timeout: 60000 });
  await played.page.click('#play');
  await played.page.waitForFunction(() => intro.state === 'ended', null, { timeout: 60000 });
  const end = await played.page.evaluate(() =>
    ({ frames: intro.frames, seconds: intro.showSeconds, code: intro.exitCode, messages: intro.messages }));
  assert.equal(end.code, 0);
  assert.ok(end.frames > 0 && end.seconds >= 2.5 && end.seconds < 6, `the music ended the show: ${JSON.stringify(end)}`);
  assert.deepEqual(end.messages, []);
  assertNoNetwork(played.seen, pageUrl(greeting));
  assert.deepEqual(played.seen.errors, []);
}

const wideLine = 'a'.repeat(150);

test('a greeting made of nine photos, a module and typed texts: checked, previewed, saved, played', async (t) => {
  const makerUrl = pageUrl(path.join(dir, 'maker.html'));
  const { page, seen, scratch } = await openMaker(t);

  // Photos, music and texts, through the controls' labels.
  const photoFiles = ['1.jpg', '2.jpg', '3.jpg', '4.jpg', '5.jpg', '6.jpg', '7.jpg', '8.jpg', '9.png']
    .map((name) => path.join(photos, name));
  await page.getByLabel('Add photos…').setInputFiles(photoFiles);
  await page.getByLabel('Choose music…').setInputFiles(process.env.WEB_TEST_MODULE);
  const page0 = page.getByLabel('Page 0 (0–25 s)');
  await page0.fill('--- Maker\nHello from the maker page\n' + wideLine);
  await page.getByLabel('Page 2 (50.5–75 s)').fill('--- Page two\nTyped for page two');

  // The verdicts at their items.
  await page.waitForFunction(() => maker.photos.every((p) => p && p.saved) &&
    document.querySelector('#page-verdicts-0 li') !== null, null, { timeout: 60000 });
  await page.waitForFunction(() => /before the last page/.test(document.getElementById('music-verdicts').textContent));
  const square = await verdicts(page, slot(5));
  assert.equal(square.length, 1);
  assert.equal(square[0][0], 'problem');
  assert.match(square[0][1], /^5\.jpg is 1200 x 1200, not 4:3/);
  const large = await verdicts(page, slot(9));
  assert.equal(large[0][0], 'note');
  assert.match(large[0][1], /^9\.png is 4000 x 3000 in \d+ KB, far larger than needed .*scaled down/);
  for (const k of [1, 2, 3, 4, 6, 7, 8]) {
    assert.deepEqual(await verdicts(page, slot(k)), [['ok', `${k}.jpg, 1600 x 1200`]], `photo ${k}`);
  }
  const music = await page.locator('#music-verdicts li').allTextContents();
  assert.equal(music.length, 1);
  assert.match(music[0], /^short\.it plays 0 min 3 s and the show ends with it, before the last page/);
  const wide = await page.locator('#page-verdicts-0 li').allTextContents();
  assert.equal(wide.length, 1);
  assert.match(wide[0], /^Line 3: the line is \d+ pixels wide; at most 1008 fit on the page$/);
  assert.equal(await page0.getAttribute('aria-invalid'), 'true');
  assert.equal(await page.locator('#page-verdicts-2 li').count(), 0, 'page 2 fits');

  // Put right: the square photo cropped, the line shortened by keyboard (the program
  // must leave Backspace to the text box).
  await page.getByRole('button', { name: 'Crop to 4:3 (Photo 5)' }).click();
  await page.waitForFunction(() => /1200 x 900/.test(document.querySelector('#photos li[data-slot="4"] ul').textContent));
  assert.deepEqual(await verdicts(page, slot(5)), [['ok', '5.jpg, 1200 x 900']]);
  await page0.focus();
  await page.keyboard.press('Control+End');
  for (let i = 0; i < 90; ++i) await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.querySelector('#page-verdicts-0 li') === null);
  assert.equal(await page0.getAttribute('aria-invalid'), 'false');
  assert.equal(await page0.inputValue(), '--- Maker\nHello from the maker page\n' + 'a'.repeat(60));

  // Photos 1 and 2 swapped by a button: the check's findings follow them.
  await page.getByRole('button', { name: 'Later (Photo 1)' }).click();
  await page.waitForFunction(() => /^Photo 1: 2\.jpg/.test(document.querySelector('#photos li[data-slot="0"] .slot-name').textContent));
  assert.deepEqual(await verdicts(page, slot(1)), [['ok', '2.jpg, 1600 x 1200']]);
  assert.deepEqual(await verdicts(page, slot(2)), [['ok', '1.jpg, 1600 x 1200']]);
  // And back by dragging photo 2 onto photo 1.
  await page.locator(slot(2) + ' img').dragTo(page.locator(slot(1) + ' img'));
  await page.waitForFunction(() => /^Photo 1: 1\.jpg/.test(document.querySelector('#photos li[data-slot="0"] .slot-name').textContent));
  assert.deepEqual(await verdicts(page, slot(2)), [['ok', '2.jpg, 1600 x 1200']]);

  // Page 2 at 60 s on the slider, saved as a picture; again after another moment.
  await page.getByRole('slider').fill('60');
  await page.waitForFunction(() => maker.stillSeconds === 60);
  assert.match(await page.locator('#time-value').textContent(), /^60\.0 s · Page 2$/);
  const preview = fs.readFileSync(await save(page, 'Save this picture', scratch));
  await page.getByRole('slider').fill('10');
  await page.waitForFunction(() => maker.stillSeconds === 10);
  await page.getByRole('slider').fill('60');
  await page.waitForFunction(() => maker.stillSeconds === 60);
  assert.ok(preview.equals(fs.readFileSync(await save(page, 'Save this picture', scratch))),
    'a moment drawn again after another is the same picture');

  // The short module is the one problem left.
  const { file: greeting, said } = await saveAnyway(page, scratch);
  assert.match(said, /Music · short\.it plays 0 min 3 s and the show ends with it/);
  assert.doesNotMatch(said, /Photo|Page/);
  const texts = await save(page, 'Save greetings.txt', scratch);
  assertNoNetwork(seen, makerUrl);
  assert.deepEqual(seen.errors, []);

  // What was saved: the typed pages, the photos at the show's size, the module.
  const files = path.join(scratch, 'files');
  const packed = unpack(fs.readFileSync(greeting, 'utf8'), files);
  const typed = fs.readFileSync(path.join(files, 'greetings.txt'), 'utf8');
  assert.equal(fs.readFileSync(texts, 'utf8'), typed);
  assert.match(typed, /^=== page 0\n--- Maker\nHello from the maker page\na{60}\n=== page 1\n(.*\n)+=== page 2\n--- Page two\nTyped for page two\n=== page 3\n/);
  assert.ok(!('music.mp3' in packed) && fs.readFileSync(path.join(files, 'velorine.it'))
    .equals(fs.readFileSync(process.env.WEB_TEST_MODULE)), 'the module as the music');
  const photoBytes = photoFiles.reduce((sum, f) => sum + fs.statSync(f).size, 0);
  const greetingBytes = fs.statSync(greeting).size;
  t.diagnostic(`greeting.html ${greetingBytes} bytes; the photos ${photoBytes} bytes`);
  assert.ok(greetingBytes < photoBytes, `greeting.html (${greetingBytes}) smaller than the photos (${photoBytes})`);

  // The preview is the show the saved files make.
  assertSameStill(await comparePixels(page, preview, record(files, 60, '640x480', path.join(scratch, '60.png'))));

  // The saved greeting from disk: its still at 10 s, and it plays to the module's end.
  const stillUrl = pageUrl(greeting, '#frame=10');
  const still = await openPage(t, stillUrl, { width: 1024, height: 768 });
  await still.page.waitForFunction(() => window.intro && intro.state === 'still', null, { timeout: 60000 });
  const shot = await still.page.locator('#canvas').screenshot();
  assertSameStill(await comparePixels(still.page, shot, record(files, 10, '1024x768', path.join(scratch, '10.png'))));
  assertNoNetwork(still.seen, stillUrl);

  await playsToItsEnd(t, greeting);
});

test('in Russian: with the default files the saved greeting is the player page itself; the findings in Russian', async (t) => {
  const { page, scratch } = await openMaker(t, { locale: 'ru-RU' });
  assert.equal(await page.locator('h1').textContent(), 'Сделать поздравление');
  const greeting = await save(page, 'Сохранить поздравление', scratch);
  assert.ok(fs.readFileSync(greeting).equals(fs.readFileSync(path.join(dir, 'default.html'))),
    'greeting.html is byte for byte the page package-web.sh writes from the same files');
  // The findings in Russian too.
  await page.getByLabel('Выбрать… (Фото 5)').setInputFiles(path.join(photos, '5.jpg'));
  await page.getByLabel('Страница 0 (0–25 с)').fill(wideLine);
  await page.waitForFunction(() => /5\.jpg/.test(document.querySelector('#photos li[data-slot="4"] ul').textContent) &&
    document.querySelector('#page-verdicts-0 li') !== null);
  assert.deepEqual(await verdicts(page, slot(5)), [['problem', '5.jpg: 1200 x 1200, не 4:3; на карточке 4:3 будет растянута']]);
  assert.match(await page.locator('#page-verdicts-0 li').first().textContent(),
    /^Строка 1: ширина строки \d+ пикселей; на страницу помещается не больше 1008$/);
  assert.match(await page.locator('#music-verdicts').textContent(), /^velorine\.it играет 2 мин 26 с; все пять страниц/);
});

test('Play from here: the live show with sound from the slider\'s moment, and Stop', async (t) => {
  const { page, seen } = await openMaker(t);
  await page.getByRole('slider').fill('30');
  await page.getByRole('button', { name: 'Play from here' }).click();
  await page.waitForFunction(() => maker.state === 'playing' && maker.playFrames >= 20, null, { timeout: 60000 });
  const playing = await page.evaluate(() => ({ seconds: maker.playSeconds, audio: maker.playAudio }));
  assert.ok(playing.seconds >= 30 && playing.seconds < 40, `show time ${playing.seconds}`);
  assert.equal(playing.audio, 'running', 'the music plays');
  await page.getByRole('button', { name: 'Stop' }).click();
  await page.waitForFunction(() => maker.state === 'ready', null, { timeout: 30000 });
  assert.ok(await page.locator('#player').isHidden());
  // The forms have their keys again: typing reaches a page.
  const area = page.getByLabel('Page 3 (75.5–100 s)');
  await area.fill('x');
  await area.press('Backspace');
  assert.equal(await area.inputValue(), '');
  assert.deepEqual(seen.errors, []);
});

test('an MP3 and a file that is no picture: the song is saved as the show takes it, the photo refused', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  await page.getByLabel('Choose music…').setInputFiles(process.env.WEB_TEST_SONG);
  await page.getByLabel('Choose… (Photo 4)').setInputFiles(
    { name: 'holiday.jpg', mimeType: 'image/jpeg', buffer: Buffer.from('not a picture at all') });
  await page.waitForFunction(() => /song\.mp3/.test(document.getElementById('music-verdicts').textContent) &&
    /holiday/.test(document.querySelector('#photos li[data-slot="3"] ul').textContent));
  assert.match(await page.locator('#music-verdicts li').first().textContent(), /^song\.mp3, MP3.*plays 0 min 3 s and the show ends with it/);
  assert.deepEqual(await verdicts(page, slot(4)), [['problem', 'holiday.jpg: this browser cannot open it as a picture']]);
  await page.getByRole('slider').fill('40');
  await page.waitForFunction(() => maker.stillSeconds === 40);

  const files = path.join(scratch, 'files');
  const greeting = (await saveAnyway(page, scratch)).file;
  const packed = unpack(fs.readFileSync(greeting, 'utf8'), files);
  assert.ok(fs.readFileSync(path.join(files, 'music.mp3')).equals(fs.readFileSync(process.env.WEB_TEST_SONG)));
  assert.ok(!('velorine.it' in packed), 'the module is left out beside a song');
  assert.ok(fs.readFileSync(path.join(files, 'textures/4.jpg')).equals(fs.readFileSync(path.join(dir, 'files-default/textures/4.jpg'))),
    'the refused photo\'s slot keeps its default picture');

  await playsToItsEnd(t, greeting);
  assert.deepEqual(seen.errors, []);
});

test('a script the maker does not carry: named as missing until the owner adds a font, then drawn, and carried cut to its characters', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  // Cherokee: "Tsalagi", and a greeting.
  await page.getByLabel('Page 0 (0–25 s)').fill('--- ᏣᎳᎩ\nᎣᏏᏲ ᎠᏂᏴᏫ');
  await page.waitForFunction(() => document.querySelector('#page-verdicts-0 li') !== null);
  const missing = await page.locator('#page-verdicts-0 li').allTextContents();
  assert.match(missing[0], /^Line 1: no font here has .*Ꮳ/);

  const cherokee = '/usr/share/fonts/truetype/noto/NotoSansCherokee-Regular.ttf';
  await page.getByLabel('Add fonts…').setInputFiles([cherokee]);
  await page.waitForFunction(() => document.querySelector('#page-verdicts-0 li') === null &&
    /Noto Sans Cherokee/.test(document.getElementById('texts-verdicts').textContent), null, { timeout: 60000 });
  assert.match(await page.locator('#texts-verdicts').textContent(), /five pages that fit; fonts: PT Sans, .*Noto Sans Cherokee/);

  const greeting = await save(page, 'Save greeting', scratch);
  const files = path.join(scratch, 'files');
  const packed = unpack(fs.readFileSync(greeting, 'utf8'), files);
  const fonts = Object.keys(packed).filter((name) => name.startsWith('fonts/'));
  const fontBytes = fonts.reduce((sum, name) => sum + fs.statSync(path.join(files, name)).size, 0);
  t.diagnostic(`${fonts.join(', ')}: ${fontBytes} bytes, cut from ${fs.statSync(cherokee).size}`);
  assert.deepEqual(fonts, ['fonts/NotoSansCherokee-Regular.ttf'], 'only the font the pages draw with, none of the carried');
  assert.ok(fontBytes < 20000, `the font cut to the greeting's characters (${fontBytes} bytes)`);

  // The saved greeting draws what intro-record draws from its files (Linux finds the same
  // font through fontconfig).
  const stillUrl = pageUrl(greeting, '#frame=10');
  const still = await openPage(t, stillUrl, { width: 1024, height: 768 });
  await still.page.waitForFunction(() => window.intro && intro.state === 'still', null, { timeout: 60000 });
  const shot = await still.page.locator('#canvas').screenshot();
  assertSameStill(await comparePixels(still.page, shot, record(files, 10, '1024x768', path.join(scratch, '10.png'))));
  assertNoNetwork(seen, pageUrl(path.join(dir, 'maker.html')));
  assert.deepEqual(seen.errors, []);
});

// Where two stills differ (any channel by more than 48 levels): the box of those pixels,
// their count, and how many of them are strongly coloured in the first.
function differences(page, a, b) {
  return page.evaluate(async ([x, y]) => {
    async function pixels(base64) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width; c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    }
    const p = await pixels(x), q = await pixels(y);
    const w = p.width, h = p.height;
    const box = { count: 0, colour: 0, top: h, bottom: -1, left: w, right: -1, width: w, height: h };
    for (let yy = 0; yy < h; ++yy) {
      for (let xx = 0; xx < w; ++xx) {
        const i = (yy * w + xx) * 4;
        let diff = 0;
        for (let c = 0; c < 3; ++c) diff = Math.max(diff, Math.abs(p.data[i + c] - q.data[i + c]));
        if (diff <= 48) continue;
        ++box.count;
        const d = p.data;
        if (Math.max(d[i], d[i + 1], d[i + 2]) - Math.min(d[i], d[i + 1], d[i + 2]) > 96) ++box.colour;
        box.top = Math.min(box.top, yy); box.bottom = Math.max(box.bottom, yy);
        box.left = Math.min(box.left, xx); box.right = Math.max(box.right, xx);
      }
    }
    return box;
  }, [a.toString('base64'), b.toString('base64')]);
}

// Page 0 as a giver types it on a phone, and an Arabic greeting.
const anyScript = ['--- Jörg & Łukasz', 'Alles Gute zum Geburtstag! 🎂🎉', '', '--- דנה', 'מזל טוב ויום הולדת שמח!', '',
  '--- 李明', '生日快乐！', '', '--- سلمى', 'عيد ميلاد سعيد!'];
const emojiLine = 1, hebrewLine = 4, arabicLine = 10;

test('whatever the giver types shows with no font added: each line in its own row, emoji in colour, right to left at the right edge, and the saved greeting the same', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  // The browser here has no CJK font (FONTCONFIG_FILE from test.sh): the maker cannot lean on it.
  const browserWidth = await page.evaluate(() => {
    const g = document.createElement('canvas').getContext('2d');
    g.font = '24px sans-serif';
    return g.measureText('生日快乐').width;
  });
  assert.ok(browserWidth < 80, `the browser draws "生日快乐" ${browserWidth} px wide: it has a CJK font`);

  const page0 = page.getByLabel('Page 0 (0–25 s)');
  await page0.fill(anyScript.join('\n'));
  await page.waitForFunction(() => ['Noto Color Emoji', 'Noto Sans Hebrew', 'Noto Sans CJK SC', 'Noto Sans Arabic']
    .every((name) => document.getElementById('texts-verdicts').textContent.includes(name)), null, { timeout: 60000 });
  assert.equal(await page.locator('#page-verdicts-0 li').count(), 0, 'no problem on the page');
  assert.equal(await page.locator('#texts-verdicts li.problem').count(), 0, 'no problem with the texts');
  assert.equal(await page0.getAttribute('aria-invalid'), 'false');

  await page.getByRole('slider').fill('10');
  await page.waitForFunction(() => maker.stillSeconds === 10);
  const whole = fs.readFileSync(await save(page, 'Save this picture', scratch));
  // Each line against the same page with that line left empty.
  const rows = [];
  for (let i = 0; i < anyScript.length; ++i) {
    if (!anyScript[i]) continue;
    await page0.fill(anyScript.map((line, k) => (k === i ? '' : line)).join('\n'));
    const without = fs.readFileSync(await save(page, 'Save this picture', scratch));
    rows.push({ line: i, ...await differences(page, whole, without) });
  }
  t.diagnostic(JSON.stringify(rows));
  // Each line drawn in the row of its place on the page (empty lines keep theirs), one row
  // high: the rows' centres step evenly down by the line step.
  const centre = (row) => (row.top + row.bottom) / 2;
  const first = rows[0], last = rows[rows.length - 1];
  const step = (centre(last) - centre(first)) / (last.line - first.line);
  assert.ok(step > 5, `the lines go down the page: ${step} pixels a line`);
  for (const row of rows) {
    assert.ok(row.count > 40, `line ${row.line + 1} draws: ${JSON.stringify(row)}`);
    const off = centre(row) - (centre(first) + (row.line - first.line) * step);
    assert.ok(Math.abs(off) < step / 3, `line ${row.line + 1} in its own row: ${off} pixels off (${JSON.stringify(row)})`);
    assert.ok(row.bottom - row.top < 2 * step, `line ${row.line + 1} one row high: ${JSON.stringify(row)}`);
  }
  const at = (line) => rows.find((row) => row.line === line);
  assert.ok(at(emojiLine).colour > 60, `the emoji in colour: ${at(emojiLine).colour} coloured pixels`);
  for (const row of rows) {
    if (row.line !== emojiLine) assert.ok(row.colour < at(emojiLine).colour / 5, `line ${row.line + 1} has no colour pictures`);
  }
  // Right to left (the Hebrew and Arabic lines and their signatures): each ends at the right
  // edge of the text room, which at 4:3 is the picture's, whatever its width; the others
  // all start at one left edge and end well before the right.
  const rightToLeft = [hebrewLine - 1, hebrewLine, arabicLine - 1, arabicLine];
  for (const row of rows) {
    if (rightToLeft.includes(row.line)) {
      assert.ok(row.right >= row.width - 4, `line ${row.line + 1} ends at the right edge: ${row.right} of ${row.width}`);
    } else {
      assert.ok(row.right < row.width * 0.9, `line ${row.line + 1} ends well left of the right edge: ${row.right}`);
      assert.ok(Math.abs(row.left - rows[0].left) <= 3, `line ${row.line + 1} starts at the left edge: ${row.left}`);
    }
  }
  assert.ok(Math.abs(at(hebrewLine).left - at(arabicLine).left) > 10, 'the two right-to-left lines differ in width');

  // The saved greeting: each font cut to the characters its pages draw, its still at 10 s
  // that picture.
  await page0.fill(anyScript.join('\n'));
  const greeting = await save(page, 'Save greeting', scratch);
  const files = path.join(scratch, 'files');
  const packed = unpack(fs.readFileSync(greeting, 'utf8'), files);
  const fonts = Object.keys(packed).filter((name) => name.startsWith('fonts/')).sort();
  const fontBytes = fonts.reduce((sum, name) => sum + fs.statSync(path.join(files, name)).size, 0);
  t.diagnostic(`greeting.html ${fs.statSync(greeting).size} bytes; ${fonts.join(', ')}: ${fontBytes} bytes`);
  assert.deepEqual(fonts, ['fonts/NotoColorEmoji.ttf', 'fonts/NotoSansArabic-Regular.ttf', 'fonts/NotoSansCJKsc-Regular.otf',
    'fonts/NotoSansHebrew-Regular.ttf']);
  assert.ok(fontBytes < 150000, `the fonts cut to the greeting's characters (${fontBytes} bytes)`);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const stillUrl = pageUrl(greeting, '#frame=10');
  const still = await openPage(t, stillUrl, { width: size[0], height: size[1] });
  await still.page.waitForFunction(() => window.intro && intro.state === 'still', null, { timeout: 60000 });
  const shot = await still.page.locator('#canvas').screenshot();
  assertSameStill(await comparePixels(still.page, shot, whole));
  assertNoNetwork(still.seen, stillUrl);
  assertNoNetwork(seen, pageUrl(path.join(dir, 'maker.html')));
  assert.deepEqual(seen.errors, []);
});

test('Save greeting with problems left: one dialog says what the recipient will see; Go back saves nothing, Save anyway saves', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  let downloads = 0;
  page.on('download', () => ++downloads);
  await page.getByLabel('Page 0 (0–25 s)').fill('--- Wide\n' + wideLine);
  await page.getByRole('button', { name: 'Save greeting', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Save with problems left?' });
  await dialog.waitFor();
  const said = await dialog.textContent();
  assert.match(said, /The recipient will see the greeting as the preview shows it now/);
  assert.match(said, /Page 0 · Line 2: the line is \d+ pixels wide; at most 1008 fit on the page/);
  assert.match(said, /a line too wide is cut at the page's edge/);
  await dialog.getByRole('button', { name: 'Go back' }).click();
  await dialog.waitFor({ state: 'hidden' });
  assert.equal(downloads, 0, 'Go back saves nothing');
  assert.equal(await page.evaluate(() => maker.saves), 0);

  // The photo that is no picture is named too; Escape goes back as well.
  await page.getByLabel('Choose… (Photo 4)').setInputFiles(
    { name: 'holiday.jpg', mimeType: 'image/jpeg', buffer: Buffer.from('not a picture at all') });
  await page.waitForFunction(() => /holiday/.test(document.querySelector('#photos li[data-slot="3"] ul').textContent));
  await page.getByRole('button', { name: 'Save greeting', exact: true }).click();
  await dialog.waitFor();
  assert.match(await dialog.textContent(), /Photo 4 · holiday\.jpg: this browser cannot open it as a picture/);
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'hidden' });
  assert.equal(downloads, 0, 'Escape saves nothing');

  const greeting = (await saveAnyway(page, scratch)).file;
  const files = path.join(scratch, 'files');
  unpack(fs.readFileSync(greeting, 'utf8'), files);
  assert.match(fs.readFileSync(path.join(files, 'greetings.txt'), 'utf8'), new RegExp('^=== page 0\n--- Wide\n' + wideLine + '\n'));
  assert.equal(downloads, 1);
  assert.deepEqual(seen.errors, []);
});

// The giver's page with a problem, saved: the saved greeting and the Linux recorder both
// show it at 10 s, not the built-in page.
test('a saved greeting whose page has a line too wide, or 25 lines, shows the giver\'s page', async (t) => {
  const { page, scratch } = await openMaker(t, { width: 1280, height: 1000 });
  const builtIn = record(path.join(dir, 'files-default'), 10, '1024x768', path.join(scratch, 'built-in.png'));
  const cases = [
    ['a line too wide', '--- Wide\nAlles Gute!\n' + 'W'.repeat(120)],
    ['25 lines', '--- Long\n' + Array.from({ length: 24 }, (_, k) => 'Line ' + (k + 2)).join('\n')],
  ];
  for (const [what, text] of cases) {
    await page.getByLabel('Page 0 (0–25 s)').fill(text);
    await page.waitForFunction(() => document.querySelector('#page-verdicts-0 li.problem') !== null);
    const folder = path.join(scratch, what.replace(/ /g, '-'));
    fs.mkdirSync(folder);
    const greeting = (await saveAnyway(page, folder)).file;
    unpack(fs.readFileSync(greeting, 'utf8'), path.join(folder, 'files'));
    const still = await openPage(t, pageUrl(greeting, '#frame=10'), { width: 1024, height: 768 });
    await still.page.waitForFunction(() => window.intro && intro.state === 'still', null, { timeout: 60000 });
    // The page says the problem over the picture; the picture is what is compared.
    assert.match(await still.page.evaluate(() => intro.messages.join('\n')), /greetings\.txt:\d+: /);
    await still.page.evaluate(() => { document.getElementById('messages').hidden = true; });
    const shot = await still.page.locator('#canvas').screenshot();
    const recorded = record(path.join(folder, 'files'), 10, '1024x768', path.join(folder, '10.png'));
    assertSameStill(await comparePixels(still.page, shot, recorded));
    const fromBuiltIn = await differences(still.page, shot, builtIn);
    assert.ok(fromBuiltIn.count > 2000, `${what}: the giver's page, not the built-in one (${fromBuiltIn.count} pixels differ)`);
    if (what !== 'a line too wide') continue;
    // The wide line against the same files with it left empty: one row, cut at the page's
    // right edge (at 1024 x 768 the picture's).
    const narrow = path.join(folder, 'narrow');
    fs.cpSync(path.join(folder, 'files'), narrow, { recursive: true });
    const txt = path.join(narrow, 'greetings.txt');
    fs.writeFileSync(txt, fs.readFileSync(txt, 'utf8').replace('W'.repeat(120), ''));
    const line = await differences(still.page, recorded, record(narrow, 10, '1024x768', path.join(folder, 'narrow.png')));
    assert.ok(line.right >= line.width - 4, `the line reaches the right edge: ${JSON.stringify(line)}`);
    assert.ok(line.bottom - line.top < 45, `the line stays in one row: ${JSON.stringify(line)}`);
  }
});
