// The maker's page in Debian's headless chromium, driven as a person would, by the labels
// of its controls. tools/web/test.sh makes the pages and the fixtures and passes them in:
//   WEB_TEST_DIR      maker.html and default.html (the player) from the same default files
//   WEB_TEST_PHOTOS   nine photos: 1-4, 6-8 4:3 JPEGs, 5.jpg square, 9.png 4000 x 3000; and
//                     portrait-stored.jpg (600 x 800 upright, stored on its side; red band at
//                     its top, blue at its bottom), bands.heic (800 x 600, the same bands, a
//                     green strip at its left) and damaged.heic (bands.heic cut short)
//   WEB_TEST_MODULE   a three-second module
//   WEB_TEST_SONG     a three-second MP3
//   WEB_TEST_RECORD   the Linux intro-record, for the references of the saved files
//   WEB_TEST_BROUGHT  files brought by mistake or too large: big.wav (450 MB, sparse),
//                     tax-return.pdf, bank statement.docx, huge.png (20000 x 15000),
//                     tagged.mp3 (three seconds with ID3 tags and cover.jpg as its cover
//                     art), large.wav (90 MB, the largest kind of song a greeting carries)
//   WEB_TEST_SONG5    a five-second Ogg Vorbis song, for the videos
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const { comparePixels } = require('./compare_pixels');
const { launchChromium } = require('./test_browser');

const dir = process.env.WEB_TEST_DIR;
const photos = process.env.WEB_TEST_PHOTOS;
const pageUrl = (file, hash = '') => 'file://' + file + hash;

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { if (browser) await browser.close(); });

// A page with every request it makes recorded, and its errors.
async function openPage(t, url, { locale = 'en-GB', width = 1280, height = 1000, before = null, ...device } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, locale, acceptDownloads: true, ...device });
  t.after(() => context.close());
  const page = await context.newPage();
  const seen = { requests: [], errors: [] };
  page.on('request', (r) => seen.requests.push(r.url()));
  page.on('console', (m) => { if (m.type() === 'error') seen.errors.push(m.text()); });
  page.on('pageerror', (e) => seen.errors.push(String(e)));
  // What the page's Content-Security-Policy refused.
  await page.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.violations.push(e.effectiveDirective + ' ' + e.blockedURI));
  });
  if (before) await page.addInitScript(before);
  await page.goto(url);
  return { page, seen };
}
const assertNoViolations = async (page) => assert.deepEqual(await page.evaluate(() => window.violations), []);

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

// "Save greeting", through the dialog with "Save anyway" when problems are left.
async function saveGreetingFile(page, folder) {
  const downloaded = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Save greeting', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Save with problems left?' });
  const first = await Promise.race([downloaded.then(() => 'download'), dialog.waitFor().then(() => 'dialog', () => 'none')]);
  if (first === 'dialog') await dialog.getByRole('button', { name: 'Save anyway' }).click();
  const download = await downloaded;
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

function record(folder, seconds, size, out, options = []) {
  execFileSync(process.env.WEB_TEST_RECORD, [...options, '--size', size, '--frame', String(seconds), out],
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
  await assertNoViolations(played.page);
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
  // The page's English is the program's.
  const own = await page.evaluate(() => maker.verdicts.pages[0].map((v) => [v.text, 'Line ' + v.line + ': ' + v.english]));
  for (const [text, english] of own) assert.equal(text, english);
  assert.equal(await page0.getAttribute('aria-invalid'), 'true');
  assert.equal(await page.locator('#page-verdicts-2 li').count(), 0, 'page 2 fits');

  // Put right: the square photo cropped, the line shortened by keyboard (the program
  // must leave Backspace to the text box).
  await page.getByRole('button', { name: 'Crop… (Photo 5)' }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'Apply' }).click();
  await page.waitForFunction(() => /1024 x 768/.test(document.querySelector('#photos li[data-slot="4"] ul').textContent));
  assert.deepEqual(await verdicts(page, slot(5)), [['ok', '5.jpg, 1024 x 768']]);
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
  await assertNoViolations(page);
  await assertNoViolations(still.page);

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
  await page.getByLabel('Страница 0 (0–25 с)').fill(wideLine + '\nab \u{E000}\u{E001}');
  await page.waitForFunction(() => maker.photos[4] && maker.photos[4].saved &&
    /1200 x 1200/.test(document.querySelector('#photos li[data-slot="4"] ul').textContent) &&
    document.querySelector('#page-verdicts-0 li') !== null);
  assert.deepEqual(await verdicts(page, slot(5)), [['problem', '5.jpg: 1200 x 1200, не 4:3; на карточке 4:3 будет растянута']]);
  const lines = await page.locator('#page-verdicts-0 li').allTextContents();
  assert.match(lines[0], /^Строка 1: ширина строки \d+ пикселей; на страницу помещается не больше 1008$/);
  assert.equal(lines[1], 'Строка 2: ни в одном шрифте здесь нет знаков (2): \u{E000}\u{E001} (U+E000 U+E001)');
  assert.match(await page.locator('#music-verdicts').textContent(), /^velorine\.it играет 2 мин 26 с; все пять страниц/);
});

test('Play from here: the live show with sound from the slider\'s moment, and Stop', async (t) => {
  const { page, seen } = await openMaker(t);
  await page.getByRole('slider').fill('30');
  await page.getByRole('button', { name: 'Play from here' }).click();
  // The show runs on real time: on a loaded machine 20 frames may span many seconds, so the
  // first frame tells where it started and the later ones only that it goes on.
  await page.waitForFunction(() => maker.state === 'playing' && maker.playFrames >= 1, null, { timeout: 60000 });
  const first = await page.evaluate(() => maker.playSeconds);
  assert.ok(first >= 30 && first < 36, `first frame's show time ${first}`);
  await page.waitForFunction(() => maker.state === 'playing' && maker.playFrames >= 20, null, { timeout: 60000 });
  const playing = await page.evaluate(() => ({ seconds: maker.playSeconds, audio: maker.playAudio }));
  assert.ok(playing.seconds > first, `show time ${playing.seconds} after ${first}`);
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
  await assertNoViolations(page);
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
  // One finding for each script of a line, its characters together.
  const missing = await page.locator('#page-verdicts-0 li').allTextContents();
  assert.match(missing[0], /^Line 1: no font here has .*Ꮳ/);

  const cherokee = '/usr/share/fonts/truetype/noto/NotoSansCherokee-Regular.ttf';
  await page.getByLabel('Add fonts…').setInputFiles([cherokee]);
  await page.waitForFunction(() => document.querySelector('#page-verdicts-0 li') === null &&
    /Noto Sans Cherokee/.test(document.getElementById('texts-verdicts').textContent), null, { timeout: 60000 });
  assert.match(await page.locator('#texts-verdicts').textContent(), /five pages that fit; fonts: PT Sans, .*Noto Sans Cherokee/);

  const greeting = await saveGreetingFile(page, scratch);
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
  await assertNoViolations(page);
});

const brought = (name) => path.join(process.env.WEB_TEST_BROUGHT, name);
const ptSans = '/usr/share/fonts/truetype/paratype/PTS55F.ttf';

// A copy of a font whose OS/2 fsType says "restricted licence embedding" (2), its table
// checksum made right again.
function restrictedCopy(source, out) {
  const font = fs.readFileSync(source);
  for (let i = 0, tables = font.readUInt16BE(4); i < tables; ++i) {
    const entry = 12 + 16 * i;
    if (font.toString('latin1', entry, entry + 4) !== 'OS/2') continue;
    const offset = font.readUInt32BE(entry + 8), length = font.readUInt32BE(entry + 12);
    font.writeUInt16BE(2, offset + 8);
    let sum = 0;
    for (let p = 0; p < length; p += 4) {
      let word = 0;
      for (let b = 0; b < 4; ++b) word = word * 256 + (p + b < length ? font[offset + p + b] : 0);
      sum = (sum + word) % 0x100000000;
    }
    font.writeUInt32BE(sum, entry + 4);
    fs.writeFileSync(out, font);
    return;
  }
  throw new Error(source + ' has no OS/2 table');
}

// Until one of the lines at `at` matches.
const findingAt = (page, at, finding) => page.waitForFunction(([where, source]) =>
  [...document.querySelectorAll(where + ' li')].some((li) => new RegExp(source).test(li.textContent)),
[at, finding.source], { timeout: 60000 });

test('brought files: each refused at its item, which keeps what it had, or saved as the show reads it', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  const restricted = path.join(scratch, 'restricted.ttf');
  restrictedCopy(ptSans, restricted);
  const music = '#music-verdicts', fonts = '#font-list';
  // control | file | where its finding shows | the finding
  const cases = [
    ['Choose music…', brought('tagged.mp3'), music, /^tagged\.mp3, MP3, plays 0 min 3 s and the show ends with it/],
    ['Choose music…', brought('tax-return.pdf'), music, /^tax-return\.pdf: .+; not music the show plays, the music stays as it was$/],
    ['Choose music…', brought('big.wav'), music,
      /^big\.wav: 450 MB, more than a greeting can carry \(100 MB\); save the song as MP3 or Ogg first, then bring that$/],
    ['Add fonts…', brought('bank statement.docx'), fonts, /^bank statement\.docx: not a font \(the font library cannot open it\); not added$/],
    ['Add fonts…', restricted, fonts, /^restricted\.ttf: its licence forbids embedding it in a document \(restricted\); not added$/],
    // Decoded once and kept as a copy of at most 2048 pixels a side: taken, and named as far
    // larger than needed.
    ['Choose… (Photo 2)', brought('huge.png'), slot(2), /^huge\.png is 20000 x 15000 in \d+ KB, far larger than needed/],
  ];
  for (const [control, file, at, finding] of cases) {
    await page.getByLabel(control, { exact: true }).setInputFiles(file);
    await findingAt(page, at, finding);
  }
  // The music kept through both refusals.
  const musicLines = await page.locator('#music-verdicts li').allTextContents();
  assert.equal(musicLines.length, 2, musicLines.join('\n'));
  assert.match(musicLines[1], /^tagged\.mp3, MP3, plays 0 min 3 s/);
  assert.equal(await page.locator('#music-name').textContent(), 'tagged.mp3');
  assert.equal(await page.locator(slot(2) + ' .slot-name').textContent(), 'Photo 2: huge.png');
  assert.equal(await page.evaluate(() => maker.fonts.length), 0);
  assert.match(await page.locator('#save-size').textContent(), /^greeting\.html: about [\d.]+ MB, fits a usual 25 MB mail attachment$/);

  const greeting = await saveGreetingFile(page, scratch);
  assert.match(await page.locator('#status').textContent(), /^Saved greeting\.html \([\d.]+ MB\)$/);
  const files = path.join(scratch, 'files');
  const packed = unpack(fs.readFileSync(greeting, 'utf8'), files);
  const defaults = path.join(dir, 'files-default');
  const expected = fs.readdirSync(defaults, { recursive: true })
    .filter((name) => fs.statSync(path.join(defaults, name)).isFile() && name !== 'velorine.it').concat(['music.mp3']);
  assert.deepEqual(Object.keys(packed).sort(), expected.sort(), 'nothing refused is carried');
  const huge = picture(path.join(files, 'textures/2.jpg'));
  assert.ok(huge.width <= 1024 && huge.height <= 768, `the huge photo saved at the show's size: ${huge.width} x ${huge.height}`);
  // The song without its tags: the frames between them, no cover art, no names.
  const tagged = fs.readFileSync(brought('tagged.mp3'));
  const song = fs.readFileSync(path.join(files, 'music.mp3'));
  const cover = fs.readFileSync(brought('cover.jpg'));
  assert.ok(song.length < tagged.length - cover.length, `music.mp3 ${song.length} bytes of ${tagged.length}`);
  assert.ok(tagged.subarray(tagged.length - 128 - song.length, tagged.length - 128).equals(song), 'the frames as they were');
  assert.ok(!song.includes(cover.subarray(1000, 1256)) && !song.includes('Giver'), 'no cover art, no tags');
  t.diagnostic(`music.mp3: ${song.length} bytes of the ${tagged.length} brought`);
  await playsToItsEnd(t, greeting);
  assertNoNetwork(seen, pageUrl(path.join(dir, 'maker.html')));
  assert.deepEqual(seen.errors, []);
  await assertNoViolations(page);
});

test('brought while the helper prepares: greetings.txt opens, and two batches of photos keep every photo', async (t) => {
  // The program held back until the files are given, as on a slow computer.
  const { page, seen } = await openPage(t, pageUrl(path.join(dir, 'maker.html')), {
    before: () => {
      const instantiate = WebAssembly.instantiate;
      const held = new Promise((resolve) => { window.releaseProgram = resolve; });
      WebAssembly.instantiate = (...args) => held.then(() => instantiate.apply(WebAssembly, args));
    },
  });
  const names = ['1.jpg', '2.jpg', '3.jpg', '4.jpg', '5.jpg', '6.jpg', '7.jpg', '8.jpg', '9.png'];
  const add = page.getByLabel('Add photos…');
  await add.setInputFiles(names.slice(0, 5).map((name) => path.join(photos, name)));
  await add.setInputFiles(names.slice(5).map((name) => path.join(photos, name)));
  await page.getByLabel('Open greetings.txt…').setInputFiles({ name: 'greetings.txt', mimeType: 'text/plain',
    buffer: Buffer.from('=== page 0\n--- Early\nBrought before the page was ready\n=== end\n') });
  assert.equal(await page.evaluate(() => maker.state), 'loading', 'brought while the helper was still preparing');
  await page.evaluate(() => window.releaseProgram());
  await makerReady(page);
  await page.waitForFunction(() => maker.photos.every((p) => p && p.saved) &&
    document.getElementById('page-0').value.includes('Early'), null, { timeout: 60000 });
  assert.deepEqual((await page.evaluate(() => maker.photos.map((p) => p.name))).sort(), names);
  assert.equal(await page.getByLabel('Page 0 (0–25 s)').inputValue(), '--- Early\nBrought before the page was ready');
  assert.deepEqual(seen.errors, []);
});

test('Save greeting: one save at a time, and "Saved" only when the whole page was handed to the browser', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  const downloads = [];
  page.on('download', (d) => downloads.push(d));
  await page.getByRole('button', { name: 'Save greeting', exact: true }).dblclick();
  await page.waitForFunction(() => /^Saved greeting\.html/.test(document.getElementById('status').textContent));
  await page.waitForTimeout(2000);
  assert.equal(downloads.length, 1, 'a double click saves once');
  const file = path.join(scratch, 'greeting.html');
  await downloads[0].saveAs(file);
  assert.ok(fs.readFileSync(file).equals(fs.readFileSync(path.join(dir, 'default.html'))), 'the whole page');
  // A browser that takes no file: said so, not "Saved".
  await page.evaluate(() => { URL.createObjectURL = () => { throw new Error('no room for the file'); }; });
  await page.getByRole('button', { name: 'Save greeting', exact: true }).click();
  await page.waitForFunction(() => /^Not saved/.test(document.getElementById('status').textContent));
  assert.equal(await page.locator('#status').textContent(), 'Not saved: no room for the file');
  assert.equal(downloads.length, 1);
  assert.deepEqual(seen.errors.filter((e) => !/no room for the file/.test(e)), []);
});

// The peak resident memory (VmHWM, KiB) of this test's chromium renderers.
function rendererPeakKiB() {
  const children = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const parent = Number(/^\d+ \(.*\) \S (\d+)/s.exec(fs.readFileSync(`/proc/${pid}/stat`, 'latin1'))[1]);
      children.set(parent, (children.get(parent) || []).concat([Number(pid)]));
    } catch (error) { /* gone meanwhile */ }
  }
  let peak = 0;
  const walk = (pid) => {
    for (const child of children.get(pid) || []) {
      try {
        if (fs.readFileSync(`/proc/${child}/cmdline`, 'latin1').includes('--type=renderer')) {
          peak = Math.max(peak, Number(/VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${child}/status`, 'latin1'))[1]));
        }
      } catch (error) { /* gone meanwhile */ }
      walk(child);
    }
  };
  walk(process.pid);
  return peak;
}

test('the largest kind of song a greeting carries (a 90 MB WAV) is saved whole', async (t) => {
  const { page, scratch } = await openMaker(t);
  await page.getByLabel('Choose music…').setInputFiles(brought('large.wav'));
  await findingAt(page, '#music-verdicts', /^large\.wav, WAV, plays 8 min 50 s; all five pages/);
  assert.match(await page.locator('#save-size').textContent(),
    /^greeting\.html: about 1\d\d MB, larger than a usual 25 MB mail attachment: send it by a file-sharing link$/);
  const greeting = await saveGreetingFile(page, scratch);
  assert.match(await page.locator('#status').textContent(), /^Saved greeting\.html \(1\d\d MB\)$/);
  t.diagnostic(`renderer peak ${Math.round(rendererPeakKiB() / 1024)} MiB; greeting.html ${fs.statSync(greeting).size} bytes`);
  const files = path.join(scratch, 'files');
  const packed = unpack(fs.readFileSync(greeting, 'utf8'), files);
  assert.ok(!('velorine.it' in packed));
  assert.ok(fs.readFileSync(path.join(files, 'music.wav')).equals(fs.readFileSync(brought('large.wav'))), 'the song whole');
});

// --- Photos as phones take them. ---

// A JPEG given EXIF orientation `value` (6: shown turned a quarter clockwise).
function withOrientation(jpeg, value) {
  const tiff = Buffer.from([0x4d, 0x4d, 0, 0x2a, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, value, 0, 0, 0, 0, 0, 0]);
  const payload = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const length = payload.length + 2;
  return Buffer.concat([jpeg.subarray(0, 2), Buffer.from([0xff, 0xe1, length >> 8, length & 0xff]), payload, jpeg.subarray(2)]);
}
const portrait = () => ({ name: 'portrait.jpg', mimeType: 'image/jpeg',
  buffer: withOrientation(fs.readFileSync(path.join(photos, 'portrait-stored.jpg')), 6) });

// A packed picture's pixels, read by ImageMagick; at(x, y) takes shares of its width and height.
function picture(file) {
  const [width, height] = execFileSync('identify', ['-format', '%w %h', file]).toString().split(' ').map(Number);
  const rgb = execFileSync('convert', [file, '-depth', '8', 'rgb:-'], { maxBuffer: 64 << 20 });
  const at = (x, y) => {
    const i = (Math.min(height - 1, Math.floor(y * height)) * width + Math.min(width - 1, Math.floor(x * width))) * 3;
    return [rgb[i], rgb[i + 1], rgb[i + 2]];
  };
  return { width, height, at };
}
const colours = { red: [0xe0, 0x10, 0x10], blue: [0x10, 0x30, 0xe0], yellow: [0xd0, 0xd0, 0x40], green: [0x20, 0xb0, 0x40] };
const near = (pixel, colour, tolerance = 40) => pixel.every((v, i) => Math.abs(v - colours[colour][i]) <= tolerance);
function assertColour(p, x, y, colour, what) {
  const pixel = p.at(x, y);
  assert.ok(near(pixel, colour), `${what} at (${x}, ${y}): ${pixel} is not ${colour}`);
}

// The greeting saved, its files unpacked: the picture packed for photo k.
async function packedPhoto(page, scratch, k) {
  const files = path.join(scratch, 'files-' + Date.now());
  const packed = unpack(fs.readFileSync(await saveGreetingFile(page, scratch), 'utf8'), files);
  assert.ok(`textures/${k}.jpg` in packed, `photo ${k} packed`);
  const file = path.join(files, `textures/${k}.jpg`);
  assert.deepEqual([...fs.readFileSync(file).subarray(0, 3)], [0xff, 0xd8, 0xff], 'packed as JPEG');
  return picture(file);
}

test('a portrait phone photo (EXIF orientation 6): fitted whole with blurred sides, or cropped where the giver puts the frame', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  await page.getByLabel('Choose… (Photo 1)').setInputFiles(portrait());
  await page.getByLabel('Choose… (Photo 2)').setInputFiles(portrait());
  await page.waitForFunction(() => /portrait/.test(document.querySelector('#photos li[data-slot="1"] ul').textContent));
  // Turned upright as it was taken: portrait, so not 4:3.
  for (const k of [1, 2]) {
    assert.deepEqual(await verdicts(page, slot(k)), [['problem', 'portrait.jpg is 600 x 800, not 4:3; it is stretched on its 4:3 card']]);
  }

  // Fit whole photo: the finding clears; the packed picture is 4:3 with both bands at the
  // middle and the sides a darkened copy, neither black nor the photo's top stretched.
  await page.getByRole('button', { name: 'Fit whole photo (Photo 1)' }).click();
  await page.waitForFunction(() => /, 1024 x 768/.test(document.querySelector('#photos li[data-slot="0"] ul').textContent));
  assert.deepEqual(await verdicts(page, slot(1)), [['ok', 'portrait.jpg, 1024 x 768']]);
  assert.equal(await page.getByRole('button', { name: 'Fit whole photo (Photo 1)' }).getAttribute('aria-pressed'), 'true');

  // Crop…: a dialog with the focus on its frame; Escape leaves the photo as it was.
  await page.getByRole('button', { name: 'Crop… (Photo 2)' }).click();
  const dialog = page.getByRole('dialog', { name: /^Crop to the card · Photo 2: portrait\.jpg$/ });
  await dialog.waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Crop frame');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'hidden' });
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Crop… (Photo 2)');
  assert.equal(await page.evaluate(() => maker.photos[1].framing), null);
  // Again: the frame moved to the top by keys, made smaller and larger again, applied.
  await page.getByRole('button', { name: 'Crop… (Photo 2)' }).click();
  await dialog.waitFor();
  for (let i = 0; i < 3; ++i) await page.keyboard.press('Shift+ArrowUp');
  await page.keyboard.press('-');
  await page.keyboard.press('+');
  assert.match(await dialog.locator('[aria-live]').textContent(), /^Frame: 100% of the width, 0% from the left, 0% from the top$/);
  await dialog.getByRole('button', { name: 'Apply' }).click();
  await page.waitForFunction(() => /, 600 x 450/.test(document.querySelector('#photos li[data-slot="1"] ul').textContent));
  assert.deepEqual(await verdicts(page, slot(2)), [['ok', 'portrait.jpg, 600 x 450']]);

  const fitted = await packedPhoto(page, scratch, 1);
  assert.deepEqual([fitted.width, fitted.height], [1024, 768]);
  assertColour(fitted, 0.5, 0.05, 'red', 'the top band');
  assertColour(fitted, 0.5, 0.5, 'yellow', 'the middle');
  assertColour(fitted, 0.5, 0.95, 'blue', 'the bottom band');
  for (const [x, y] of [[0.05, 0.05], [0.05, 0.5], [0.95, 0.95]]) {
    const side = fitted.at(x, y);
    assert.ok(Math.max(...side) > 40, `the side at (${x}, ${y}) is black: ${side}`);
    assert.ok(!near(side, 'red') && !near(side, 'blue') && !near(side, 'yellow'),
      `the side at (${x}, ${y}) is the photo itself, not a darkened copy: ${side}`);
  }
  const cropped = await packedPhoto(page, scratch, 2);
  assert.deepEqual([cropped.width, cropped.height], [600, 450]);
  assertColour(cropped, 0.5, 0.1, 'red', 'the top band');
  assertColour(cropped, 0.5, 0.9, 'yellow', 'the cropped bottom');
  for (let y = 0; y < 1; y += 0.05) assert.ok(!near(cropped.at(0.5, y), 'blue'), `the bottom band at y ${y}`);
  assert.deepEqual(seen.errors, []);
});

test('HEIC photos: decoded by the maker\'s own decoder, packed as JPEG upright; a damaged one named, its slot kept', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  await page.getByLabel('Choose… (Photo 3)').setInputFiles(path.join(photos, 'bands.heic'));
  await page.getByLabel('Choose… (Photo 4)').setInputFiles(path.join(photos, 'damaged.heic'));
  await page.waitForFunction(() => /damaged/.test(document.querySelector('#photos li[data-slot="3"] ul').textContent) &&
    /bands/.test(document.querySelector('#photos li[data-slot="2"] ul').textContent));
  assert.deepEqual(await verdicts(page, slot(3)), [['ok', 'bands.heic, 800 x 600']]);
  const damaged = await verdicts(page, slot(4));
  assert.equal(damaged.length, 1);
  assert.equal(damaged[0][0], 'problem');
  assert.match(damaged[0][1], /^damaged\.heic: this HEIC photo cannot be read \(.+\)$/);
  // The page goes on: a photo after it is taken, and the still is drawn.
  await page.getByLabel('Choose… (Photo 5)').setInputFiles(path.join(photos, '1.jpg'));
  await page.waitForFunction(() => /1\.jpg/.test(document.querySelector('#photos li[data-slot="4"] ul').textContent));
  const stills = await page.evaluate(() => maker.stills);
  await page.getByRole('slider').fill('20');
  await page.waitForFunction((n) => maker.stills > n && maker.stillSeconds === 20, stills);

  const heic = await packedPhoto(page, scratch, 3);
  assert.deepEqual([heic.width, heic.height], [800, 600]);
  assertColour(heic, 0.5, 0.05, 'red', 'the top band');
  assertColour(heic, 0.5, 0.95, 'blue', 'the bottom band');
  assertColour(heic, 0.05, 0.5, 'green', 'the left strip');
  assertColour(heic, 0.6, 0.5, 'yellow', 'the middle');
  const files = path.join(scratch, 'files-kept');
  unpack(fs.readFileSync(await saveGreetingFile(page, scratch), 'utf8'), files);
  assert.ok(fs.readFileSync(path.join(files, 'textures/4.jpg')).equals(fs.readFileSync(path.join(dir, 'files-default/textures/4.jpg'))),
    'the damaged photo\'s slot keeps its default picture');
  assert.deepEqual(seen.errors, []);
});

test('on a phone (390 x 844, touch): a long press and a drag swap two photos; nothing scrolls sideways', async (t) => {
  const { page, seen } = await openMaker(t, { width: 390, height: 844, hasTouch: true, isMobile: true });
  await page.getByLabel('Choose… (Photo 1)').setInputFiles(path.join(photos, '1.jpg'));
  await page.getByLabel('Choose… (Photo 2)').setInputFiles(path.join(photos, '5.jpg'));
  await page.waitForFunction(() => /5\.jpg/.test(document.querySelector('#photos li[data-slot="1"] ul').textContent));
  // Every tool of a slot shown (the square photo has the framing ones).
  await page.getByRole('button', { name: 'Fit whole photo (Photo 2)' }).waitFor();
  const wide = () => page.evaluate(() => ({ page: document.documentElement.scrollWidth, window: window.innerWidth }));
  let width = await wide();
  assert.ok(width.page <= width.window, `the page is ${width.page} px wide in a ${width.window} px window`);

  await page.locator(slot(1)).scrollIntoViewIfNeeded();
  const centre = async (k) => {
    const box = await page.locator(slot(k) + ' img').boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  const from = await centre(1), to = await centre(2);
  const touch = await page.context().newCDPSession(page);
  const point = (p) => [{ x: Math.round(p.x), y: Math.round(p.y) }];
  // A quick swipe is no drag: the photos stay.
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(to) });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(300);
  assert.match(await page.locator(slot(1) + ' .slot-name').textContent(), /^Photo 1: 1\.jpg$/);
  // Held, then dragged onto photo 2.
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  await page.waitForTimeout(700);
  for (let i = 1; i <= 8; ++i) {
    const p = { x: from.x + (to.x - from.x) * i / 8, y: from.y + (to.y - from.y) * i / 8 };
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => /^Photo 1: 5\.jpg/.test(document.querySelector('#photos li[data-slot="0"] .slot-name').textContent));
  assert.match(await page.locator(slot(2) + ' .slot-name').textContent(), /^Photo 2: 1\.jpg$/);
  assert.equal((await verdicts(page, slot(1)))[0][1], '5.jpg is 1200 x 1200, not 4:3; it is stretched on its 4:3 card');

  // The crop dialog fits the phone too.
  await page.getByRole('button', { name: 'Crop… (Photo 1)' }).click();
  await page.getByRole('dialog').waitFor();
  width = await wide();
  assert.ok(width.page <= width.window, `with the crop dialog the page is ${width.page} px wide`);
  const box = await page.getByRole('dialog').boundingBox();
  assert.ok(box.x >= 0 && box.x + box.width <= 390, `the dialog within the screen: ${JSON.stringify(box)}`);
  await page.getByRole('dialog').getByRole('button', { name: 'Cancel' }).click();
  assert.deepEqual(seen.errors, []);
});

// --- Save video ---

// An MP4's top-level boxes in order, e.g. ['ftyp', 'moov', 'mdat'].
function topBoxes(file) {
  const bytes = fs.readFileSync(file);
  const boxes = [];
  for (let at = 0; at + 8 <= bytes.length;) {
    let size = bytes.readUInt32BE(at);
    if (size === 1) size = Number(bytes.readBigUInt64BE(at + 8));
    boxes.push(bytes.toString('latin1', at + 4, at + 8));
    if (size < 8) break;
    at += size;
  }
  return boxes;
}
const probe = (file) => JSON.parse(execFileSync('ffprobe', ['-v', 'error', '-show_entries',
  'stream=codec_type,codec_name,width,height,sample_rate,channels:format=duration', '-of', 'json', file]));
// The sound's mean volume in dB (digital silence: -91), null when there is none.
function meanVolume(file) {
  const run = spawnSync('ffmpeg', ['-hide_banner', '-nostats', '-i', file, '-map', '0:a', '-af', 'volumedetect', '-f', 'null', '-'],
    { encoding: 'utf8' });
  const found = /mean_volume: (-?[\d.]+) dB/.exec(run.stderr || '');
  return found ? Number(found[1]) : null;
}
function videoFrame(file, seconds, out) {
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-ss', String(seconds), '-i', file, '-frames:v', '1', out]);
  return fs.readFileSync(out);
}
// Every download the page starts, by name.
function downloads(page) {
  const names = [];
  page.on('download', (d) => names.push(d.suggestedFilename()));
  return names;
}
async function chooseSong(page) {
  await page.getByLabel('Choose music…').setInputFiles(process.env.WEB_TEST_SONG5);
  await page.waitForFunction(() => /song5\.ogg/.test(document.getElementById('music-verdicts').textContent));
}

test('Save video: greeting.mp4 is the show intro-record draws, with its music, index first', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  await chooseSong(page);
  assert.equal(await page.getByLabel('Size').inputValue(), '1440x1080', 'the default size');
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 300000 }),
    page.getByRole('button', { name: 'Save video' }).click()]);
  assert.equal(download.suggestedFilename(), 'greeting.mp4');
  const mp4 = path.join(scratch, 'greeting.mp4');
  await download.saveAs(mp4);
  await page.waitForFunction(() => maker.state === 'ready');
  assert.equal(await page.locator('#status').textContent(), 'Saved greeting.mp4');

  const streams = probe(mp4);
  const videoStream = streams.streams.find((s) => s.codec_type === 'video');
  const audioStream = streams.streams.find((s) => s.codec_type === 'audio');
  t.diagnostic(JSON.stringify(streams) + ` ${fs.statSync(mp4).size} bytes`);
  assert.equal(videoStream.codec_name, 'h264');
  assert.deepEqual([videoStream.width, videoStream.height], [1440, 1080]);
  assert.equal(audioStream.codec_name, 'aac');
  assert.deepEqual([audioStream.sample_rate, audioStream.channels], ['44100', 2]);
  const seconds = Number(streams.format.duration);
  assert.ok(seconds >= 4.5 && seconds <= 7, `${seconds} s long`);
  const boxes = topBoxes(mp4);
  assert.ok(boxes.includes('mdat') && boxes.indexOf('moov') >= 0 && boxes.indexOf('moov') < boxes.indexOf('mdat'),
    `the index before the data: ${boxes.join(' ')}`);
  const volume = meanVolume(mp4);
  assert.ok(volume !== null && volume > -30, `the music is heard: ${volume} dB`);

  // The frame at 2 s against intro-record's still of the same files at the video's rate;
  // the same frame against the still at 4 s shows what a wrong moment looks like.
  const files = path.join(scratch, 'files');
  unpack(fs.readFileSync(await saveGreetingFile(page, scratch), 'utf8'), files);
  const frame = videoFrame(mp4, 2, path.join(scratch, 'frame-2.png'));
  const still = (s) => record(files, s, '1440x1080', path.join(scratch, `still-${s}.png`), ['--fps', '30']);
  const same = await comparePixels(page, frame, still(2));
  const other = await comparePixels(page, frame, still(4));
  t.diagnostic(`against 2 s: ${JSON.stringify(same)}; against 4 s: ${JSON.stringify(other)}`);
  assert.equal(same.size, undefined, same.size);
  assert.ok(same.flat > same.all / 4, 'the picture has flat areas to compare');
  // H.264 moves flat areas by a few levels (3 % of them by more than 4 here); the text
  // and the picture as a whole stay put. The wrong moment is off in half its pixels.
  assert.ok(same.flatOff <= same.flat * 0.06, `flat pixels off by more than 4 levels: ${same.flatOff} of ${same.flat}`);
  assert.ok(same.allOff <= same.all * 0.03, `pixels off by more than 24 levels: ${same.allOff} of ${same.all}`);
  assert.ok(same.bright > 300, 'the page has text');
  assert.ok(same.brightOff <= same.bright * 0.02, `text pixels off: ${same.brightOff} of ${same.bright}`);
  assert.ok(other.allOff > same.allOff * 10, 'the still of another moment differs far more');
  assertNoNetwork(seen, pageUrl(path.join(dir, 'maker.html')));
  assert.deepEqual(seen.errors, []);
});

test('Save video, Cancel in the middle: nothing saved, the page goes on, the next video is saved', async (t) => {
  const { page, seen, scratch } = await openMaker(t);
  const saved = downloads(page);
  await page.getByLabel('Size').selectOption('1024x768');
  await page.getByRole('button', { name: 'Save video' }).click();
  // The default module plays 2 min 26 s: well in the middle.
  await page.waitForFunction(() => maker.videoFrames >= 40, null, { timeout: 120000 });
  await page.getByRole('button', { name: 'Cancel' }).click();
  await page.waitForFunction(() => maker.state === 'ready', null, { timeout: 10000 });
  assert.equal(await page.locator('#status').textContent(), 'The video was cancelled; nothing was saved.');
  assert.ok(await page.locator('#video-making').isHidden());
  // The preview draws again.
  await page.getByRole('slider').fill('20');
  await page.waitForFunction(() => maker.stillSeconds === 20);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  assert.deepEqual(saved, [], 'no download after Cancel');

  await chooseSong(page);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 300000 }),
    page.getByRole('button', { name: 'Save video' }).click()]);
  const mp4 = path.join(scratch, download.suggestedFilename());
  await download.saveAs(mp4);
  const streams = probe(mp4);
  assert.deepEqual(streams.streams.map((s) => [s.codec_name, s.width]).sort(), [['aac', undefined], ['h264', 1024]]);
  assert.ok(Number(streams.format.duration) >= 4.5 && Number(streams.format.duration) <= 7);
  assert.deepEqual(saved, ['greeting.mp4']);
  assert.deepEqual(seen.errors, []);
});

test('Save video where the browser has no VideoEncoder: a line that says which browsers can, nothing saved', async (t) => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, acceptDownloads: true });
  t.after(() => context.close());
  await context.addInitScript(() => { delete window.VideoEncoder; });
  const page = await context.newPage();
  await page.goto(pageUrl(path.join(dir, 'maker.html')));
  await makerReady(page);
  const saved = downloads(page);
  await page.getByRole('button', { name: 'Save video' }).click();
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.match(await page.locator('#status').textContent(),
    /^This browser cannot make videos: it has no H\.264 encoder \(WebCodecs\)\. Chrome or Edge .*Safari 16\.4 .*Firefox 130/);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.deepEqual(saved, []);
  assert.equal(await page.evaluate(() => maker.state), 'ready');
  assert.ok(await page.locator('#video-making').isHidden());
});

// The program's finding codes, as its English words list them, against the maker's words.
test('every finding code of the program has the maker\'s words; the codes with no Russian wording listed', (t) => {
  const root = path.join(__dirname, '..', '..');
  const codes = new Set();
  for (const file of ['check/finding_words.cpp', 'show/text_problem.cpp']) {
    for (const m of fs.readFileSync(path.join(root, file), 'utf8').matchAll(/code == "([a-z0-9-]+)"/g)) codes.add(m[1]);
  }
  assert.ok(codes.has('too-wide') && codes.has('photo-ok'), [...codes].join(', '));
  const findings = fs.readFileSync(path.join(__dirname, 'maker', 'findings.js'), 'utf8');
  const { findingWords, findingText } = vm.runInNewContext(findings + '\n({ findingWords, findingText });', { russian: false });
  assert.deepEqual([...codes].filter((code) => !findingWords[code]), [], 'codes the maker cannot word');
  assert.deepEqual(Object.keys(findingWords).filter((code) => !codes.has(code)), [], 'words for codes the program has not');
  const noRussian = [...codes].filter((code) => !findingWords[code][1]);
  t.diagnostic('codes with no Russian wording (shown in English): ' + noRussian.join(', '));
  assert.deepEqual(noRussian, ['file-unopened']);
  // A code the page does not know shows the program's English.
  assert.equal(findingText({ code: 'new-code', values: {}, english: 'as the program words it' }), 'as the program words it');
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
  const greeting = await saveGreetingFile(page, scratch);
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
    // The recipient sees no technical line over the picture (the console has them).
    assert.doesNotMatch(await still.page.evaluate(() => intro.messages.join('\n')), /greetings\.txt/);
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
