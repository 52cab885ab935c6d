// Photos: decoded and re-encoded by the browser, shown in show order.

function jpeg(source, width, height, sx = 0, sy = 0, sw = width, sh = height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const g = canvas.getContext('2d');
  g.imageSmoothingQuality = 'high';
  g.drawImage(source, sx, sy, sw, sh, 0, 0, width, height);
  // A canvas larger than the browser draws gives no picture (null), not an error.
  return new Promise((resolve, reject) => canvas.toBlob(
    (blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), 'image/jpeg', 0.9))
    .then((blob) => blob.arrayBuffer()).then((buffer) => new Uint8Array(buffer));
}

// The photo as brought (orientation applied, for the checks) and at the show's size (saved).
async function preparedPhoto(name, bitmap, crop) {
  let sx = 0, sy = 0, sw = bitmap.width, sh = bitmap.height;
  if (crop) {
    if (sw * 3 > sh * 4) { sw = Math.round(sh * 4 / 3); sx = Math.floor((bitmap.width - sw) / 2); }
    else { sh = Math.round(sw * 3 / 4); sy = Math.floor((bitmap.height - sh) / 2); }
  }
  const scale = Math.min(1, savedWidth / sw, savedHeight / sh);
  const original = await jpeg(bitmap, sw, sh, sx, sy, sw, sh);
  const saved = scale === 1 ? original
    : await jpeg(bitmap, Math.max(1, Math.round(sw * scale)), Math.max(1, Math.round(sh * scale)), sx, sy, sw, sh);
  return { name, bitmap, original, saved, thumb: URL.createObjectURL(new Blob([saved], { type: 'image/jpeg' })) };
}

// The prepared photo, or {name, refused: why} when the browser cannot open or draw it.
async function photoFromFile(file) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch (error) {
    return { name: file.name, refused: file.name + ': ' + say('notAPicture') };
  }
  try {
    return await preparedPhoto(file.name, bitmap, false);
  } catch (error) {
    const refused = sayWith('pictureTooLarge', { name: file.name, width: bitmap.width, height: bitmap.height });
    bitmap.close();
    return { name: file.name, refused };
  }
}

function setPhoto(k, photo) {
  const old = maker.photos[k];
  if (old && old.thumb) URL.revokeObjectURL(old.thumb);
  maker.photos[k] = photo;
  maker.refusedPhotos[k] = null;
}

// Slots are taken at once, while the photos are still decoding: a second batch chosen
// meanwhile goes to the slots still free. A slot keeps what it had when its photo is
// refused, or when it is emptied or given another photo before this one is ready.
async function addPhotos(files, slot) {
  files = Array.from(files);
  if (!files.length) return;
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
  status(say('preparing'));
  const photos = await Promise.all(files.map(photoFromFile));
  photos.forEach((photo, i) => {
    const k = free[i], placeholder = pending[i];
    if (maker.photos[k] !== placeholder) {
      if (photo.thumb) URL.revokeObjectURL(photo.thumb);
      return;
    }
    maker.photos[k] = placeholder.before || null;
    if (photo.refused) maker.refusedPhotos[k] = photo.refused;
    else setPhoto(k, photo);
  });
  status(left.length ? say('tooMany') + ' ' + left.map((f) => f.name).join(', ') : '');
  await helperReady;
  checkPhotos();
  requestStill();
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
    input.accept = 'image/jpeg,image/png,image/webp';
    input.setAttribute('aria-label', say('choose') + ' (' + label + ')');
    input.addEventListener('change', () => addPhotos(input.files, k));
    choose.appendChild(input);
    tools.appendChild(choose);
    button(say('earlier'), () => swapPhotos(k, k - 1), k > 0);
    button(say('later'), () => swapPhotos(k, k + 1), k < photoSlots - 1);
    button(say('remove'), () => { setPhoto(k, null); checkPhotos(); requestStill(); }, !!photo);
    const verdicts = maker.verdicts.photos[k] || [];
    if (photo && photo.bitmap && verdicts.some((v) => v.shape)) {
      button(say('crop'), async () => {
        status(say('preparing'));
        let cropped;
        try {
          cropped = await preparedPhoto(photo.name, photo.bitmap, true);
        } catch (error) {
          status(sayWith('pictureTooLarge', { name: photo.name, width: photo.bitmap.width, height: photo.bitmap.height }));
          return;
        }
        if (maker.photos[k] !== photo) return;
        setPhoto(k, cropped);
        status('');
        checkPhotos();
        requestStill();
      });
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
  list.replaceChildren(...items);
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
