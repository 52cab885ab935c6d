// "Save video" of a long song written straight into a file (File System Access), with the
// page's memory sampled while it is made (bench/web/video_memory.sh). The file chooser is
// answered by a file in the page's private storage (OPFS), so no person has to pick one.
'use strict';
const path = require('node:path');
const { chromium } = require(path.join(__dirname, '../../tools/web/node_modules/playwright-core'));
const { peakMemory } = require('./chromium_memory.js');

// The page from a loopback web server: a file:// page has no private storage.
const [makerAddress, song, size] = process.argv.slice(2);

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 } });
  await context.addInitScript(() => {
    window.showSaveFilePicker = async ({ suggestedName }) => {
      const folder = await navigator.storage.getDirectory();
      return folder.getFileHandle(suggestedName, { create: true });
    };
  });
  const page = await context.newPage();
  await page.goto(makerAddress);
  const ready = () => page.waitForFunction(() => window.maker && maker.state === 'ready' && maker.stills > 0,
    null, { timeout: 300000 });
  await ready();
  await page.getByLabel('Choose music…').setInputFiles(song);
  await page.waitForFunction((name) => document.getElementById('music-name').textContent.includes(name),
    path.basename(song), { timeout: 300000 });
  await ready();
  const before = peakMemory(process.pid);
  console.log(`peak memory with the maker ready and the song brought: renderer ${before.renderer} MiB, ` +
    `GPU process ${before['gpu-process']} MiB`);
  await page.getByLabel('Size').selectOption(size);
  const start = Date.now();
  const progress = setInterval(async () => {
    const frames = await page.evaluate(() => maker.videoFrames).catch(() => null);
    const peaks = peakMemory(process.pid);
    console.log(`  ${((Date.now() - start) / 1000).toFixed(0)} s: ${frames} frames; ` +
      `peak renderer ${peaks.renderer} MiB, GPU process ${peaks['gpu-process']} MiB`);
  }, 60000);
  await page.getByRole('button', { name: 'Save video' }).click();
  await page.waitForFunction(() => maker.videoSaves > 0 || maker.videoFailure, null, { timeout: 7200000, polling: 1000 });
  clearInterval(progress);
  const seconds = (Date.now() - start) / 1000;
  const during = peakMemory(process.pid);
  const failure = await page.evaluate(() => maker.videoFailure);
  if (failure) throw new Error('the video failed: ' + failure);
  const file = await page.evaluate(async () => {
    const handle = await (await navigator.storage.getDirectory()).getFileHandle('greeting.mp4');
    const blob = await handle.getFile();
    // The top-level boxes' names in order, from their 32-bit sizes.
    const boxes = [];
    for (let at = 0; at + 8 <= blob.size && boxes.length < 8;) {
      const head = new DataView(await blob.slice(at, at + 16).arrayBuffer());
      let length = head.getUint32(0);
      if (length === 1) length = Number(head.getBigUint64(8));
      boxes.push(String.fromCharCode(...new Uint8Array(head.buffer, 4, 4)));
      if (length < 8) break;
      at += length;
    }
    return { bytes: blob.size, boxes, frames: maker.videoFrames };
  });
  console.log(`Save video at ${size} into a chosen file: ${seconds.toFixed(1)} s for ${file.frames} frames; ` +
    `greeting.mp4 ${(file.bytes / 1048576).toFixed(1)} MiB, boxes ${file.boxes.join(' ')}`);
  console.log(`peak memory while saving: renderer ${during.renderer} MiB, GPU process ${during['gpu-process']} MiB`);
  await browser.close();
})().catch((error) => { console.error(error); process.exit(1); });
