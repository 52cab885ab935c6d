// A screenshot of the show against intro-record's still of the same moment, counted in
// the browser: pixels in flat areas (3 x 3 neighbourhoods of the reference within 2
// levels) off by more than 4 levels, pixels off by more than 24, and the same for the
// pages' white letters. Elsewhere texture filtering may differ between renderers. With a
// control (a still of the same show without some colour pictures), also the reference's
// strongly coloured pixels that the control lacks (colour) and how many of those the page
// misses (colourOff: far from the reference's colour, or grey).
'use strict';

function comparePixels(page, shot, want, control = null) {
  return page.evaluate(async ([a, b, z]) => {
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
    const k = z ? (await pixels(z)).data : null;
    const chroma = (d, i) => Math.max(d[i], d[i + 1], d[i + 2]) - Math.min(d[i], d[i + 1], d[i + 2]);
    let flat = 0, flatOff = 0, all = 0, allOff = 0, bright = 0, brightOff = 0, colour = 0, colourOff = 0;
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
        if (k && chroma(r, i) > 96) {
          let fromControl = 0;
          for (let c = 0; c < 3; ++c) fromControl = Math.max(fromControl, Math.abs(r[i + c] - k[i + c]));
          if (fromControl > 48) { ++colour; if (diff > 48 || chroma(g, i) < 48) ++colourOff; }
        }
      }
    }
    return { flat, flatOff, all, allOff, bright, brightOff, colour, colourOff };
  }, [shot.toString('base64'), want.toString('base64'), control ? control.toString('base64') : null]);
}

module.exports = { comparePixels };
