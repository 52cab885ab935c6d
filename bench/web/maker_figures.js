// The maker page in headless chromium, timed (bench/web/maker_figures.sh).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require(path.join(__dirname, '../../tools/web/node_modules/playwright-core'));

const [page_, photosDir] = process.argv.slice(2);
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, acceptDownloads: true });
  const page = await context.newPage();
  let start = Date.now();
  await page.goto('file://' + page_);
  await page.waitForFunction(() => window.maker && maker.state === 'ready' && maker.stills > 0, null, { timeout: 120000 });
  console.log(`opening to the first still: ${Date.now() - start} ms`);

  // A still, timed inside the page: from the slider's change to the program's return.
  const still = (seconds) => page.evaluate((s) => {
    const time = document.getElementById('time');
    const before = maker.stills;
    const t0 = performance.now();
    time.value = String(s);
    time.dispatchEvent(new Event('input'));
    return new Promise((resolve) => {
      const wait = () => (maker.stills > before ? resolve(performance.now() - t0) : setTimeout(wait, 0));
      wait();
    });
  }, seconds);
  const moments = [5, 20, 35, 50, 65, 80, 95, 110, 125];
  const unchanged = [];
  for (const s of moments) unchanged.push(await still(s));
  console.log(`a still, files unchanged: median ${median(unchanged).toFixed(0)} ms (${unchanged.map((x) => x.toFixed(0)).join(', ')})`);

  const files = fs.readdirSync(photosDir).filter((f) => /^[1-9]\.(jpe?g|png|webp)$/.test(f)).sort()
    .map((f) => path.join(photosDir, f));
  const photoBytes = files.reduce((sum, f) => sum + fs.statSync(f).size, 0);
  start = Date.now();
  await page.getByLabel('Add photos…').setInputFiles(files);
  await page.waitForFunction((n) => maker.photos.filter((p) => p && p.saved).length === n && maker.stills > 0, files.length,
    { timeout: 120000 });
  console.log(`${files.length} photos (${(photoBytes / 1048576).toFixed(1)} MiB) added and checked: ${Date.now() - start} ms`);

  const changed = [];
  for (const s of moments.slice(0, 5)) {
    await page.evaluate(() => { const p = maker.photos; [p[0], p[1]] = [p[1], p[0]]; });
    changed.push(await still(s));
  }
  console.log(`a still after a photo swap (the show prepared again): median ${median(changed).toFixed(0)} ms`);

  start = Date.now();
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Save greeting', exact: true }).click()]);
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'maker-bench-')), 'greeting.html');
  await download.saveAs(out);
  console.log(`saving: ${Date.now() - start} ms; greeting.html ${(fs.statSync(out).size / 1048576).toFixed(2)} MiB ` +
    `against ${(photoBytes / 1048576).toFixed(2)} MiB of photos`);
  fs.rmSync(path.dirname(out), { recursive: true });
  await browser.close();
})().catch((error) => { console.error(error); process.exit(1); });
