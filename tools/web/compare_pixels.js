// A screenshot of the show against intro-record's still of the same moment, counted in
// the browser: pixels in flat areas (3 x 3 neighbourhoods of the reference within 2
// levels) off by more than 4 levels, pixels off by more than 24, and the same for the
// pages' white letters. Elsewhere texture filtering may differ between renderers.
'use strict';

function comparePixels(page, shot, want) {
  return page.evaluate(async ([a, b]) => {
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
    const got = await pixels(a), ref = await pixels(b);
    if (got.width !== ref.width || got.height !== ref.height)
      return { size: `${got.width}x${got.height} against ${ref.width}x${ref.height}` };
    const w = ref.width, h = ref.height, r = ref.data, g = got.data;
    let flat = 0, flatOff = 0, all = 0, allOff = 0, bright = 0, brightOff = 0;
    for (let y = 1; y < h - 1; ++y) {
      for (let x = 1; x < w - 1; ++x) {
        const i = (y * w + x) * 4;
        let spread = 0;
        for (let dy = -1; dy <= 1; ++dy)
          for (let dx = -1; dx <= 1; ++dx)
            for (let c = 0; c < 3; ++c)
              spread = Math.max(spread, Math.abs(r[i + c] - r[i + (dy * w + dx) * 4 + c]));
        let diff = 0;
        for (let c = 0; c < 3; ++c) diff = Math.max(diff, Math.abs(r[i + c] - g[i + c]));
        ++all; if (diff > 24) ++allOff;
        if (spread <= 2) { ++flat; if (diff > 4) ++flatOff; }
        // The pages' white letters.
        if (r[i] > 200 && r[i + 1] > 200 && r[i + 2] > 200) { ++bright; if (diff > 24) ++brightOff; }
      }
    }
    return { flat, flatOff, all, allOff, bright, brightOff };
  }, [shot.toString('base64'), want.toString('base64')]);
}

module.exports = { comparePixels };
