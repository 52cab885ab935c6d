// The maker page's peak memory with nine 12-megapixel photos (bench/web/maker_memory.sh):
// a chromium of its own for the page, its renderer's and GPU process's VmHWM read from
// /proc after the photos, a still and a saved greeting.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require(path.join(__dirname, '../../tools/web/node_modules/playwright-core'));
const { peakMemory } = require('./chromium_memory.js');

const [pageFile, photosDir] = process.argv.slice(2);

(async () => {
  const server = await chromium.launchServer({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
  const browser = await chromium.connect(server.wsEndpoint());
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, acceptDownloads: true });
  const page = await context.newPage();
  await page.goto('file://' + pageFile);
  await page.waitForFunction(() => window.maker && maker.state === 'ready' && maker.stills > 0, null, { timeout: 180000 });
  const peaks = (what) => {
    const { renderer = 0, 'gpu-process': gpu = 0 } = peakMemory(server.process().pid);
    console.log(`${what}: renderer ${renderer} MiB + GPU process ${gpu} MiB = ${renderer + gpu} MiB`);
  };
  peaks('opened');

  const files = fs.readdirSync(photosDir).filter((f) => /^[1-9]\.jpg$/.test(f)).sort().map((f) => path.join(photosDir, f));
  // Phone photos stored on their side, turned upright by EXIF orientation 6.
  const tiff = Buffer.from([0x4d, 0x4d, 0, 0x2a, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0]);
  const payload = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const app1 = Buffer.concat([Buffer.from([0xff, 0xe1, (payload.length + 2) >> 8, (payload.length + 2) & 0xff]), payload]);
  const inputs = files.map((f) => {
    const jpeg = fs.readFileSync(f);
    return { name: path.basename(f), mimeType: 'image/jpeg', buffer: Buffer.concat([jpeg.subarray(0, 2), app1, jpeg.subarray(2)]) };
  });
  let start = Date.now();
  await page.getByLabel('Add photos…').setInputFiles(inputs);
  await page.waitForFunction((n) => maker.photos.filter((p) => p && p.saved).length === n &&
    document.querySelectorAll('#photos ul.verdicts li').length >= n, inputs.length, { timeout: 600000 });
  console.log(`nine 12-megapixel photos added and checked: ${Date.now() - start} ms`);
  const stills = await page.evaluate(() => maker.stills);
  await page.getByRole('slider').fill('40');
  await page.waitForFunction((n) => maker.stills > n, stills, { timeout: 120000 });
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 300000 }),
    page.getByRole('button', { name: 'Save greeting', exact: true }).click()]);
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'maker-memory-')), 'greeting.html');
  await download.saveAs(out);
  fs.rmSync(path.dirname(out), { recursive: true });
  peaks('nine photos, a still and a saved greeting');

  const heic = path.join(photosDir, '12mp.heic');
  const takesHeic = await page.evaluate(() => typeof createHeicDecoder === 'function');
  if (fs.existsSync(heic) && takesHeic) {
    start = Date.now();
    await page.getByLabel('Choose… (Photo 1)').setInputFiles(heic);
    await page.waitForFunction(() => maker.photos[0] && maker.photos[0].name === '12mp.heic' &&
      /12mp\.heic/.test(document.querySelector('#photos li[data-slot="0"] ul').textContent), null, { timeout: 300000 });
    const verdict = await page.locator('#photos li[data-slot="0"] ul li').first().textContent();
    console.log(`a 12-megapixel HEIC photo taken (decoded, copied, saved, checked): ${Date.now() - start} ms (${verdict})`);
    peaks('and a HEIC photo');
  }
  await browser.close();
  await server.close();
})().catch((error) => { console.error(error); process.exit(1); });
