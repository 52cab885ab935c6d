// The web page's figures in headless chromium, one run: time from opening to the start
// screen, from the click to the first frame, frames per second of the live show, and the
// share of each frame the page's own thread spends in the program (every animation-frame
// callback timed).
// Usage: node page_figures.js PAGE.html SECONDS [WIDTHxHEIGHT]
'use strict';
const path = require('node:path');
const { chromium } = require(path.join(__dirname, '../../tools/web/node_modules/playwright-core'));

(async () => {
  const [page_, seconds = '20', size = '1024x768'] = process.argv.slice(2);
  const [width, height] = size.split('x').map(Number);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
  try {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.callbackTime = { count: 0, ms: 0 };
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => {
        const start = performance.now();
        callback(time);
        callbackTime.ms += performance.now() - start;
        callbackTime.count++;
      });
    });
    await page.goto('file://' + path.resolve(page_));
    await page.waitForFunction(() => window.intro && intro.state === 'ready', null, { timeout: 60000 });
    await page.click('#play');
    await page.waitForFunction(() => intro.frames > 0, null, { timeout: 60000 });
    const snapshot = () => page.evaluate(() => ({ frames: intro.frames, show: intro.showSeconds,
      callbacks: callbackTime.count, ms: callbackTime.ms, now: performance.now(), times: intro.times }));
    const start = await snapshot();
    await page.waitForTimeout(Number(seconds) * 1000);
    const end = await snapshot();
    const fps = (end.frames - start.frames) / (end.show - start.show);
    console.log(`start screen: ${end.times.ready.toFixed(0)} ms after opening`);
    console.log(`click to first frame: ${(end.times.firstFrame - end.times.play).toFixed(0)} ms`);
    console.log(`chromium: ${fps.toFixed(1)} frames per second at ${size} ` +
      `(${end.frames - start.frames} frames in ${(end.show - start.show).toFixed(1)} s of show time)`);
    const callbacks = end.callbacks - start.callbacks;
    console.log(`the program's step: ${((end.ms - start.ms) / callbacks).toFixed(1)} ms of the page's thread ` +
      `a frame, ${((end.now - start.now) / callbacks).toFixed(1)} ms between frames (${callbacks} frames)`);
  } finally {
    await browser.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
