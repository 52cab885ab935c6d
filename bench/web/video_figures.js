// "Save video" in the maker page, timed, with the page's peak memory (bench/web/video_figures.sh).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require(path.join(__dirname, '../../tools/web/node_modules/playwright-core'));
const { peakMemory: peakBelow } = require('./chromium_memory.js');

const [makerPage, size] = process.argv.slice(2);

const peakMemory = () => peakBelow(process.pid);

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, acceptDownloads: true });
  const page = await context.newPage();
  await page.goto('file://' + makerPage);
  await page.waitForFunction(() => window.maker && maker.state === 'ready' && maker.stills > 0, null, { timeout: 120000 });
  const before = peakMemory();
  console.log(`peak memory with the maker ready: renderer ${before.renderer} MiB, GPU process ${before['gpu-process']} MiB`);
  await page.getByLabel('Size').selectOption(size);
  const start = Date.now();
  const progress = setInterval(async () => {
    const frames = await page.evaluate(() => maker.videoFrames).catch(() => null);
    const peaks = peakMemory();
    const elapsed = (Date.now() - start) / 1000;
    console.log(`  ${elapsed.toFixed(0)} s: ${frames} frames (${(frames / elapsed).toFixed(2)} a second); ` +
      `peak renderer ${peaks.renderer} MiB, GPU process ${peaks['gpu-process']} MiB`);
  }, 30000);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 3600000 }),
    page.getByRole('button', { name: 'Save video' }).click()]);
  clearInterval(progress);
  const seconds = (Date.now() - start) / 1000;
  const during = peakMemory();
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'video-bench-')), 'greeting.mp4');
  await download.saveAs(out);
  const frames = await page.evaluate(() => maker.videoFrames);
  const bytes = fs.statSync(out).size;
  console.log(`Save video at ${size}: ${seconds.toFixed(1)} s for ${frames} frames (${(frames / seconds).toFixed(1)} frames a ` +
    `second, ${(frames / 30 / seconds).toFixed(2)} x real time); greeting.mp4 ${(bytes / 1048576).toFixed(1)} MiB`);
  console.log(`peak memory while saving: renderer ${during.renderer} MiB, GPU process ${during['gpu-process']} MiB ` +
    `(sum ${during.renderer + during['gpu-process']} MiB)`);
  if (process.env.VIDEO_FIGURES_KEEP) fs.copyFileSync(out, process.env.VIDEO_FIGURES_KEEP);
  fs.rmSync(path.dirname(out), { recursive: true });
  await browser.close();
})().catch((error) => { console.error(error); process.exit(1); });
