// Photos: decoded one at a time (by the browser, HEIC by the maker's own decoder), kept as
// one copy at most 2048 pixels a side, framed onto the show's card as the giver chose
// (framing.js), and shown in show order; reordered by dragging (mouse or long press) or
// with "Earlier" and "Later".

const copyLongSide = 2048;  // the copy kept of each photo: the checks and any new framing read it
const photoTypes = 'image/jpeg,image/png,image/webp,image/heic,image/heif,.heic,.heif';

// Drawn and encoded in the page's own process: a canvas on the GPU would put each photo
// there too (measured: the GPU process peaked 0.6 GiB higher with nine 12-megapixel photos).
const softwareCanvas = { willReadFrequently: true };
function jpeg(source, width, height, sx = 0, sy = 0, sw = source.width, sh = source.height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const g = canvas.getContext('2d', softwareCanvas);
  g.imageSmoothingQuality = 'high';
  g.drawImage(source, sx, sy, sw, sh, 0, 0, width, height);
  return jpegOf(canvas);
}
// The canvas's pixels are let go at once (not at the next garbage collection): nine
// photos' canvases would otherwise pile up in the renderer and the GPU process.
async function jpegOf(canvas) {
  const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.9));
  canvas.width = canvas.height = 0;
  // A canvas larger than the browser draws gives no picture (null), not an error.
  if (!blob) throw new Error('the picture could not be encoded');
  return new Uint8Array(await blob.arrayBuffer());
}

// HEIF's first box is "ftyp" with a major brand; these are the HEVC ones, which browsers
// other than Safari cannot open.
const heicBrands = ['heic', 'heix', 'heim', 'heis', 'hevc', 'hevx', 'mif1', 'msf1'];
async function isHeic(file) {
  const head = new Uint8Array(await file.slice(0, 12).arrayBuffer());
  const text = String.fromCharCode(...head);
  return head.length === 12 && text.slice(4, 8) === 'ftyp' && heicBrands.includes(text.slice(8, 12));
}

// A HEIC photo upright, as a bitmap, from a fresh instance of the decoder (dropped after).
async function heicBitmap(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const decoder = await createHeicDecoder({ print: (l) => console.log(l), printErr: (l) => console.warn(l) });
  const address = decoder._malloc(bytes.length);
  decoder.HEAPU8.set(bytes, address);
  const decoded = JSON.parse(decoder.ccall('intro_heic_decode', 'string', ['number', 'number'], [address, bytes.length]));
  if (decoded.error) throw new Error(decoded.error);
  const size = decoded.width * decoded.height * 4;
  const pixels = new Uint8ClampedArray(decoder.HEAPU8.buffer, decoded.pixels, size);
  return createImageBitmap(new ImageData(pixels, decoded.width, decoded.height));
}

// The photo from its file: its size as brought, the copy, and the picture saved; or
// {name, refused: why} when it cannot be opened or drawn. The decoded bitmap lives only
// until both are encoded.
async function photoFromFile(file) {
  let bitmap, heic = false;
  try {
    heic = await isHeic(file);
    bitmap = heic ? await heicBitmap(file) : await createImageBitmap(file);
  } catch (error) {
    // The HEIC decoder says why; of other files the browser says nothing useful.
    return { name: file.name, refused: file.name + ': ' + (heic
      ? say('heicUnreadable') + ' (' + String(error.message || error).trim() + ')' : say('notAPicture')) };
  }
  try {
    const width = bitmap.width, height = bitmap.height;
    const scale = Math.min(1, copyLongSide / Math.max(width, height));
    const copy = await jpeg(bitmap, Math.max(1, Math.round(width * scale)), Math.max(1, Math.round(height * scale)));
    const photo = { name: file.name, width, height, bytes: file.size, scaled: scale < 1, copy, framing: null };
    return withSaved(photo, await framedJpeg(bitmap, null));
  } catch (error) {
    console.warn(file.name + ': ' + error);
    return { name: file.name, refused: sayWith('pictureTooLarge', { name: file.name, width: bitmap.width, height: bitmap.height }) };
  } finally {
    bitmap.close();
  }
}

// The photo with its picture as saved; what the checks read: the copy while the photo is
// as brought (with its size as brought when the copy is smaller), else the saved picture.
function withSaved(photo, saved) {
  return { ...photo, saved, checked: photo.framing ? saved : photo.copy,
           thumb: URL.createObjectURL(new Blob([saved], { type: 'image/jpeg' })) };
}

// Photo k framed anew (null: as brought), from its copy.
async function reframe(k, framing) {
  const photo = maker.photos[k];
  if (!photo || !photo.saved) return;
  status(say('preparing'));
  const bitmap = await createImageBitmap(new Blob([photo.copy], { type: 'image/jpeg' }));
  let saved;
  try { saved = await framedJpeg(bitmap, framing); } finally { bitmap.close(); }
  // Moved meanwhile: framed where it is now; removed: nothing to do.
  status('');
  const at = maker.photos.indexOf(photo);
  if (at < 0) return;
  setPhoto(at, withSaved({ ...photo, framing }, saved));
  checkPhotos();
  requestStill();
}

function setPhoto(k, photo) {
  const old = maker.photos[k];
  if (old && old.thumb) URL.revokeObjectURL(old.thumb);
  maker.photos[k] = photo;
  maker.refusedPhotos[k] = null;
}

// Slots are taken at once, while the photos are still decoding: a second batch chosen
// meanwhile goes to the slots still free. A slot keeps what it had when its photo is
// refused, or when it is emptied or given another photo before this one is ready. One
// photo is decoded at a time: a phone holds one full-size bitmap, not nine.
let photoQueue = Promise.resolve();
function addPhotos(files, slot) {
  files = Array.from(files);
  if (!files.length) return photoQueue;
  const free = [];
  if (slot !== undefined) free.push(slot);
  for (let k = 0; k < photoSlots; ++k) if (!maker.photos[k] && k !== slot) free.push(k);
  const left = files.splice(free.length);
  const pending = files.map((file, i) => {
    const before = maker.photos[free[i]];
    const placeholder = { name: file.name, pending: true, before: before && before.pending ? before.before : before };
    maker.photos[free[i]] = placeholder;
    return placeholder;
  });
  drawPhotoSlots();
  photoQueue = photoQueue.then(async () => {
    status(say('preparing'));
    for (let i = 0; i < files.length; ++i) {
      const photo = await photoFromFile(files[i]);
      const k = free[i], placeholder = pending[i];
      if (maker.photos[k] !== placeholder) {
        if (photo.thumb) URL.revokeObjectURL(photo.thumb);
        continue;
      }
      maker.photos[k] = placeholder.before || null;
      if (photo.refused) maker.refusedPhotos[k] = photo.refused;
      else setPhoto(k, photo);
    }
    status(left.length ? say('tooMany') + ' ' + left.map((f) => f.name).join(', ') : '');
    await helperReady;
    checkPhotos();
    requestStill();
  });
  return photoQueue;
}

let defaultThumbs = [];
function drawPhotoSlots() {
  if (!defaultThumbs.length) {
    defaultThumbs = Array.from({ length: photoSlots }, (_, k) =>
      URL.createObjectURL(new Blob([defaults.get(photoPath(k))], { type: 'image/jpeg' })));
  }
  const list = $('photos');
  const items = [];
  for (let k = 0; k < photoSlots; ++k) {
    const photo = maker.photos[k];
    const item = document.createElement('li');
    item.dataset.slot = k;
    const label = say('photo') + ' ' + (k + 1);
    item.setAttribute('aria-label', label);
    const image = document.createElement('img');
    image.src = photo && photo.thumb ? photo.thumb : defaultThumbs[k];
    const named = photo ? photo.name + (photo.pending ? ' (' + say('preparingPhoto') + ')' : '') : say('defaultPicture');
    image.alt = label + ': ' + named;
    image.draggable = true;
    const name = document.createElement('div');
    name.className = 'slot-name';
    name.textContent = label + ': ' + named;
    const tools = document.createElement('div');
    tools.className = 'slot-tools';
    const button = (text, action, enabled = true) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = text;
      b.setAttribute('aria-label', text + ' (' + label + ')');
      b.disabled = !enabled;
      b.addEventListener('click', action);
      tools.appendChild(b);
      return b;
    };
    const choose = document.createElement('label');
    choose.className = 'button';
    choose.style.padding = '2px 8px';
    choose.style.fontSize = '0.85em';
    choose.textContent = say('choose');
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = photoTypes;
    input.setAttribute('aria-label', say('choose') + ' (' + label + ')');
    input.addEventListener('change', () => addPhotos(input.files, k));
    choose.appendChild(input);
    tools.appendChild(choose);
    button(say('earlier'), () => swapPhotos(k, k - 1), k > 0);
    button(say('later'), () => swapPhotos(k, k + 1), k < photoSlots - 1);
    button(say('remove'), () => { setPhoto(k, null); checkPhotos(); requestStill(); }, !!photo);
    const verdicts = maker.verdicts.photos[k] || [];
    // Offered where the photo is not 4:3, and kept once it is framed (the finding is gone).
    if (photo && photo.saved && (photo.framing || verdicts.some((v) => v.shape))) {
      const fit = button(say('fitWhole'), () => reframe(k, photo.framing && photo.framing.fit ? null : { fit: true }));
      fit.setAttribute('aria-pressed', String(!!(photo.framing && photo.framing.fit)));
      button(say('cropFrame'), () => openCropDialog(k));
    }
    const list_ = document.createElement('ul');
    list_.className = 'verdicts';
    list_.setAttribute('aria-live', 'polite');
    showVerdicts(list_, verdicts);
    item.append(image, name, tools, list_);
    // Drag one photo onto another to swap them; files dropped on a slot go there.
    image.addEventListener('dragstart', (event) => {
      event.dataTransfer.setData('text/x-photo-slot', String(k));
      event.dataTransfer.effectAllowed = 'move';
    });
    image.addEventListener('pointerdown', (event) => touchDrag(event, k, image));
    image.addEventListener('contextmenu', (event) => { if (touchDragging) event.preventDefault(); });
    item.addEventListener('dragover', (event) => { event.preventDefault(); item.classList.add('dragover'); });
    item.addEventListener('dragleave', () => item.classList.remove('dragover'));
    item.addEventListener('drop', (event) => {
      event.preventDefault();
      event.stopPropagation();
      document.body.classList.remove('dragging');
      item.classList.remove('dragover');
      const from = event.dataTransfer.getData('text/x-photo-slot');
      if (from !== '') swapPhotos(Number(from), k);
      else if (event.dataTransfer.files.length) addPhotos(event.dataTransfer.files, k);
    });
    items.push(item);
  }
  // The slots are drawn anew: the control that had the focus keeps it.
  const focused = list.contains(document.activeElement) && document.activeElement.getAttribute('aria-label');
  list.replaceChildren(...items);
  if (focused) {
    const again = [...list.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === focused);
    if (again && !again.disabled) again.focus();
  }
}

// By touch (or pen): a long press picks the photo up, a drag carries it, lifting it over
// another slot swaps the two. A move before the press is long is the page scrolling.
const longPress = 450;  // ms, as phones' own long press
let touchDragging = false;
function touchDrag(event, k, image) {
  if (event.pointerType === 'mouse') return;
  const start = { x: event.clientX, y: event.clientY };
  let held = false, over = null;
  // Touch captures the pointer to the photo; the slot under the finger must see it.
  if (image.hasPointerCapture(event.pointerId)) image.releasePointerCapture(event.pointerId);
  const timer = setTimeout(() => {
    held = touchDragging = true;
    image.classList.add('lifted');
    if (navigator.vibrate) navigator.vibrate(20);
  }, longPress);
  const slotAt = (x, y) => {
    const hit = document.elementFromPoint(x, y);
    return hit && hit.closest('#photos li');
  };
  const move = (e) => {
    if (!held) {
      if (Math.hypot(e.clientX - start.x, e.clientY - start.y) > 10) end();
      return;
    }
    e.preventDefault();
    image.style.transform = `translate(${e.clientX - start.x}px, ${e.clientY - start.y}px)`;
    const item = slotAt(e.clientX, e.clientY);
    if (over !== item) {
      if (over) over.classList.remove('dragover');
      over = item;
      if (over) over.classList.add('dragover');
    }
  };
  const end = (e) => {
    clearTimeout(timer);
    window.removeEventListener('pointermove', move);
    window.removeEventListener('pointerup', end);
    window.removeEventListener('pointercancel', end);
    image.removeEventListener('touchmove', stopScroll);
    image.classList.remove('lifted');
    image.style.transform = '';
    if (over) over.classList.remove('dragover');
    setTimeout(() => { touchDragging = false; }, 0);
    if (held && e && e.type === 'pointerup' && over) swapPhotos(k, Number(over.dataset.slot));
  };
  // Once held, the finger drags the photo, not the page.
  const stopScroll = (e) => { if (held) e.preventDefault(); };
  image.addEventListener('touchmove', stopScroll, { passive: false });
  window.addEventListener('pointermove', move, { passive: false });
  window.addEventListener('pointerup', end);
  window.addEventListener('pointercancel', end);
}

function swapPhotos(a, b) {
  if (a === b || a < 0 || b < 0 || a >= photoSlots || b >= photoSlots) return;
  // A photo still being prepared stays in the slot it will be put in.
  if ((maker.photos[a] && maker.photos[a].pending) || (maker.photos[b] && maker.photos[b].pending)) return;
  [maker.photos[a], maker.photos[b]] = [maker.photos[b], maker.photos[a]];
  [maker.refusedPhotos[a], maker.refusedPhotos[b]] = [maker.refusedPhotos[b], maker.refusedPhotos[a]];
  checkPhotos();
  requestStill();
}
