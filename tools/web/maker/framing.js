// Framing: a photo onto the show's 4:3 card, as brought (stretched, as the show does), or
// whole with its sides filled by a blurred, darkened copy of itself, or cropped to a 4:3
// frame the giver places ("Crop…", a dialog). Done once, into the JPEG that is saved, at
// the show's size; the show and the player stay as they are.
// A framing: null, { fit: true } or { crop: { x, y, w } }: the frame's left, top and
// width as shares of the photo's width and height (its height follows from 4:3).

// The crop frame's height as a share of the photo's height.
const cropHeight = (crop, width, height) => crop.w * width * 3 / 4 / height;

// The largest 4:3 frame in the photo, around its centre.
function centreCrop(width, height) {
  const w = Math.min(1, height * 4 / 3 / width);
  const h = w * width * 3 / 4 / height;
  return { x: (1 - w) / 2, y: (1 - h) / 2, w };
}

// The frame kept inside the photo: at most its width and height, at least a tenth.
function clampCrop(crop, width, height) {
  const widest = Math.min(1, height * 4 / 3 / width);
  const w = Math.min(widest, Math.max(widest / 10, crop.w));
  const h = cropHeight({ w }, width, height);
  return { x: Math.min(1 - w, Math.max(0, crop.x)), y: Math.min(1 - h, Math.max(0, crop.y)), w };
}

// The picture to save from `source` (a bitmap upright), framed, as a JPEG at most the
// show's size.
function framedJpeg(source, framing) {
  const width = source.width, height = source.height;
  if (!framing) {
    const scale = Math.min(1, savedWidth / width, savedHeight / height);
    return jpeg(source, Math.max(1, Math.round(width * scale)), Math.max(1, Math.round(height * scale)));
  }
  if (framing.crop) {
    const crop = clampCrop(framing.crop, width, height);
    const sw = crop.w * width, sh = sw * 3 / 4;
    const out = cardSize(sw);
    return jpeg(source, out.width, out.height, crop.x * width, crop.y * height, sw, sh);
  }
  // The whole photo on a card as high as it (or as wide), the rest of the card its own
  // copy scaled to cover it, blurred and darkened: as phones' slideshows show photos.
  const out = cardSize(Math.max(width, height * 4 / 3));
  const canvas = document.createElement('canvas');
  canvas.width = out.width;
  canvas.height = out.height;
  const g = canvas.getContext('2d', softwareCanvas);
  g.imageSmoothingQuality = 'high';
  const cover = Math.max(out.width / width, out.height / height);
  const blur = Math.max(4, Math.round(out.width / 40));
  // Drawn past the card's edges by twice the blur, so that no edge blurs into black.
  const bw = width * cover + 4 * blur, bh = height * cover + 4 * blur;
  if ('filter' in g) {
    g.filter = `blur(${blur}px) brightness(0.55)`;
    g.drawImage(source, (out.width - bw) / 2, (out.height - bh) / 2, bw, bh);
    g.filter = 'none';
  } else {
    // No canvas filters (older Safari): a copy a few dozen pixels wide, scaled up, blurs too.
    const small = document.createElement('canvas');
    small.width = 32;
    small.height = Math.max(1, Math.round(32 * out.height / out.width));
    small.getContext('2d').drawImage(source, 0, 0, small.width, small.height);
    g.drawImage(small, 0, 0, out.width, out.height);
    g.fillStyle = 'rgba(0, 0, 0, 0.45)';
    g.fillRect(0, 0, out.width, out.height);
  }
  const contain = Math.min(out.width / width, out.height / height);
  const cw = width * contain, ch = height * contain;
  g.drawImage(source, (out.width - cw) / 2, (out.height - ch) / 2, cw, ch);
  return jpegOf(canvas);
}

// A 4:3 card `width` source pixels wide, at most the show's size.
function cardSize(width) {
  const w = Math.max(4, Math.round(Math.min(savedWidth, width)));
  return { width: w, height: Math.round(w * 3 / 4) };
}

// --- "Crop…": the photo with a 4:3 frame to drag and resize. ---

const cropKeys = { step: 0.02, bigStep: 0.1, grow: 1.08 };  // shares of the photo; resize factor a key

let cropDialog = null;
function buildCropDialog() {
  const dialog = document.createElement('dialog');
  dialog.id = 'crop-dialog';
  dialog.setAttribute('aria-labelledby', 'crop-title');
  dialog.setAttribute('aria-describedby', 'crop-hint');
  dialog.innerHTML = `<h2 id="crop-title"></h2><p class="hint" id="crop-hint"></p>
    <div class="crop-stage"><img alt=""><div class="crop-frame" tabindex="0" role="group">
    <span class="crop-grip" aria-hidden="true"></span></div></div>
    <p class="crop-where" aria-live="polite"></p>
    <div class="row crop-tools"></div>
    <div class="row crop-end"><button type="button" class="primary" value="apply"></button>
    <button type="button" value="cancel"></button></div>`;
  document.body.appendChild(dialog);
  const tools = dialog.querySelector('.crop-tools');
  for (const [key, action] of [['cropLeft', 'left'], ['cropUp', 'up'], ['cropDown', 'down'], ['cropRight', 'right'],
    ['cropLarger', 'larger'], ['cropSmaller', 'smaller']]) {
    const b = document.createElement('button');
    b.type = 'button';
    b.dataset.action = action;
    b.textContent = say(key);
    tools.appendChild(b);
  }
  dialog.querySelector('#crop-hint').textContent = say('cropHint');
  dialog.querySelector('.crop-frame').setAttribute('aria-label', say('cropFrameLabel'));
  dialog.querySelector('[value=apply]').textContent = say('cropApply');
  dialog.querySelector('[value=cancel]').textContent = say('cropCancel');
  return dialog;
}

function openCropDialog(k) {
  const photo = maker.photos[k];
  if (!photo || !photo.saved) return;
  const dialog = cropDialog || (cropDialog = buildCropDialog());
  const opener = document.activeElement;
  const { width, height } = photo;
  let crop = clampCrop(photo.framing && photo.framing.crop ? photo.framing.crop : centreCrop(width, height), width, height);
  const image = dialog.querySelector('img');
  const frame = dialog.querySelector('.crop-frame');
  const where = dialog.querySelector('.crop-where');
  const url = URL.createObjectURL(new Blob([photo.copy], { type: 'image/jpeg' }));
  image.src = url;
  image.style.aspectRatio = width + ' / ' + height;
  dialog.querySelector('#crop-title').textContent = say('cropTitle') + ' · ' + say('photo') + ' ' + (k + 1) + ': ' + photo.name;
  const show = () => {
    const h = cropHeight(crop, width, height);
    Object.assign(frame.style, { left: crop.x * 100 + '%', top: crop.y * 100 + '%', width: crop.w * 100 + '%',
      height: h * 100 + '%' });
    const pc = (v) => Math.round(v * 100);
    where.textContent = say('cropWhere').replace('%w', pc(crop.w)).replace('%x', pc(crop.x)).replace('%y', pc(crop.y));
  };
  const set = (next) => { crop = clampCrop(next, width, height); show(); };
  // Resized about its centre.
  const resize = (factor) => {
    const h = cropHeight(crop, width, height), w = crop.w * factor;
    const nh = cropHeight({ w }, width, height);
    set({ x: crop.x + (crop.w - w) / 2, y: crop.y + (h - nh) / 2, w });
    // At an edge the centre moves; the frame stays inside.
  };
  const act = (action, big) => {
    const step = big ? cropKeys.bigStep : cropKeys.step;
    if (action === 'left') set({ ...crop, x: crop.x - step });
    else if (action === 'right') set({ ...crop, x: crop.x + step });
    else if (action === 'up') set({ ...crop, y: crop.y - step });
    else if (action === 'down') set({ ...crop, y: crop.y + step });
    else if (action === 'larger') resize(cropKeys.grow);
    else if (action === 'smaller') resize(1 / cropKeys.grow);
  };
  const keys = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down', '+': 'larger', '=': 'larger',
    '-': 'smaller', '_': 'smaller' };
  const onKey = (event) => {
    const action = keys[event.key];
    if (!action) return;
    event.preventDefault();
    act(action, event.shiftKey && !/larger|smaller/.test(action));
  };
  const onTool = (event) => { const b = event.target.closest('button[data-action]'); if (b) act(b.dataset.action, false); };
  // Dragged by mouse, finger or pen: the frame moves, its grip resizes.
  const onPointer = (event) => {
    event.preventDefault();
    frame.focus();
    const box = image.getBoundingClientRect();
    const start = { x: event.clientX, y: event.clientY, crop };
    const grip = event.target.classList.contains('crop-grip');
    frame.setPointerCapture(event.pointerId);
    const move = (e) => {
      const dx = (e.clientX - start.x) / box.width, dy = (e.clientY - start.y) / box.height;
      if (grip) {
        const c = start.crop;
        set({ x: c.x, y: c.y, w: c.w + Math.max(dx, dy * height * 4 / 3 / width) });
      } else {
        set({ ...start.crop, x: start.crop.x + dx, y: start.crop.y + dy });
      }
    };
    const up = () => {
      frame.removeEventListener('pointermove', move);
      frame.removeEventListener('pointerup', up);
      frame.removeEventListener('pointercancel', up);
    };
    frame.addEventListener('pointermove', move);
    frame.addEventListener('pointerup', up);
    frame.addEventListener('pointercancel', up);
  };
  const close = (apply) => {
    frame.removeEventListener('keydown', onKey);
    frame.removeEventListener('pointerdown', onPointer);
    dialog.querySelector('.crop-tools').removeEventListener('click', onTool);
    dialog.removeEventListener('cancel', onCancel);
    dialog.querySelector('[value=apply]').onclick = null;
    dialog.querySelector('[value=cancel]').onclick = null;
    dialog.close();
    URL.revokeObjectURL(url);
    if (opener && opener.isConnected) opener.focus();
    if (apply) reframe(k, { crop });
  };
  // Escape closes a modal dialog by itself: the frame is left as it was.
  const onCancel = (event) => { event.preventDefault(); close(false); };
  frame.addEventListener('keydown', onKey);
  frame.addEventListener('pointerdown', onPointer);
  dialog.querySelector('.crop-tools').addEventListener('click', onTool);
  dialog.addEventListener('cancel', onCancel);
  dialog.querySelector('[value=apply]').onclick = () => close(true);
  dialog.querySelector('[value=cancel]').onclick = () => close(false);
  show();
  dialog.showModal();
  frame.focus();
}
