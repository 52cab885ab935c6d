// The maker's page: the owner's photos, music and texts, checked as they come by the
// show's own checks, any moment drawn by the show itself, and the greeting saved as one
// player page. Every rule (what fits, what loads, how the show looks) is the program's:
// this page only decodes and re-encodes pictures with the browser, keeps the files, and
// shows each finding beside the item it is about.
// One helper instance of the program (started with --workshop) draws the stills and
// answers the checks, on two folders of its file system: /show holds the files as they
// will be saved, /check the photos as the owner brought them (the checks judge those).
// window.maker is the page's state, read by the tests.
(function () {
  'use strict';
  const russian = /^ru\b/i.test(navigator.language || '');
  const words = {
    title: ['Make a birthday greeting', 'Сделать поздравление'],
    intro: ['Bring photos, music and your texts, see every moment, and save one file to send. Nothing leaves your computer: this page sends nothing anywhere.',
            'Добавьте фотографии, музыку и свои тексты, посмотрите любой момент и сохраните один файл для отправки. Ничего не покидает ваш компьютер: страница ничего никуда не отправляет.'],
    photosTitle: ['1. Photos', '1. Фотографии'],
    photosHint: ['Up to nine photos (JPEG, PNG or WebP), shown in this order; drag one onto another to swap them. A slot left empty keeps its default picture.',
                 'До девяти фотографий (JPEG, PNG или WebP) в этом порядке; перетащите одну на другую, чтобы поменять их местами. Пустое место оставляет картинку по умолчанию.'],
    addPhotos: ['Add photos…', 'Добавить фотографии…'],
    musicTitle: ['2. Music', '2. Музыка'],
    musicHint: ['A module (.it, .xm, .mod, .s3m…) or a song (.mp3, .ogg, .opus, .flac, .wav). The show ends when the music ends.',
                'Модуль (.it, .xm, .mod, .s3m…) или песня (.mp3, .ogg, .opus, .flac, .wav). Показ кончается вместе с музыкой.'],
    chooseMusic: ['Choose music…', 'Выбрать музыку…'],
    defaultMusic: ['Use the default music', 'Музыка по умолчанию'],
    textsTitle: ['3. Texts', '3. Тексты'],
    textsHint: ['Five pages, each shown for about 25 seconds. Every line shows as typed; start each greeting with a signature line "--- Name" and leave two empty lines between greetings.',
                'Пять страниц, каждая видна около 25 секунд. Каждая строка показывается как набрана; начинайте поздравление строкой подписи «--- Имя» и оставляйте две пустые строки между поздравлениями.'],
    openTexts: ['Open greetings.txt…', 'Открыть greetings.txt…'],
    defaultTexts: ['Back to the built-in texts', 'Вернуть встроенные тексты'],
    previewTitle: ['4. See any moment', '4. Любой момент'],
    previewHint: ['The picture shows the show at the moment on the slider, with your files.',
                  'Картинка показывает момент, выбранный ползунком, с вашими файлами.'],
    moment: ['Moment', 'Момент'],
    playHere: ['Play from here', 'Играть отсюда'],
    saveMoment: ['Save this picture', 'Сохранить эту картинку'],
    saveTitle: ['5. Save', '5. Сохранить'],
    saveHint: ['One file, greeting.html, that plays the greeting in any browser, from disk or from any web host.',
               'Один файл, greeting.html, который играет поздравление в любом браузере, с диска или с любого сайта.'],
    saveGreeting: ['Save greeting', 'Сохранить поздравление'],
    saveTexts: ['Save greetings.txt', 'Сохранить greetings.txt'],
    dropHere: ['Drop photos, music or greetings.txt', 'Отпустите фотографии, музыку или greetings.txt'],
    stop: ['Stop', 'Стоп'],
    addFonts: ['Add fonts…', 'Добавить шрифты…'],
    fontsHint: ['Letters the page font lacks (Chinese, Arabic, Hindi, emoji…) need a font that has them: add one from your computer (Windows keeps its fonts in C:\\Windows\\Fonts). The greeting carries only the characters it uses.',
                'Буквам, которых нет в шрифте страниц (китайским, арабским, хинди, эмодзи…), нужен шрифт, в котором они есть: добавьте его со своего компьютера (Windows хранит шрифты в C:\\Windows\\Fonts). Поздравление возьмёт из него только нужные знаки.'],
    fontsCut: ['fonts cut to the greeting\'s characters:', 'шрифты урезаны до знаков поздравления:'],
    fontsNotCut: ['the fonts could not be cut, saved whole:', 'шрифты не удалось урезать, сохранены целиком:'],
    photo: ['Photo', 'Фото'],
    page: ['Page', 'Страница'],
    line: ['Line', 'Строка'],
    defaultPicture: ['default picture', 'картинка по умолчанию'],
    choose: ['Choose…', 'Выбрать…'],
    earlier: ['Earlier', 'Раньше'],
    later: ['Later', 'Позже'],
    remove: ['Remove', 'Убрать'],
    crop: ['Crop to 4:3', 'Обрезать до 4:3'],
    scaledWhenSaved: ['scaled down to the show\'s size when saved', 'при сохранении уменьшается до размера показа'],
    notAPicture: ['this browser cannot open it as a picture', 'этот браузер не может открыть его как картинку'],
    tooMany: ['nine photos are shown; not added:', 'показываются девять фотографий; не добавлены:'],
    defaultMusicName: ['default music', 'музыка по умолчанию'],
    preparing: ['Preparing…', 'Подготовка…'],
    ready: ['Ready.', 'Готово.'],
    saved: ['Saved greeting.html', 'Сохранён greeting.html'],
    seconds: ['s', 'с'],
    failed: ['The program did not start:', 'Программа не запустилась:'],
  };
  const say = (key) => words[key][russian ? 1 : 0];
  // The findings are the program's, in English; on a Russian page the usual ones are said
  // in Russian, the rest stay as they are.
  const russianFindings = [
    [/^(.+) is (\d+) x (\d+), not 4:3; it is stretched on its 4:3 card$/, '$1: $2 x $3, не 4:3; на карточке 4:3 будет растянута'],
    [/^(.+) is (\d+) x (\d+) in (\d+) KB, far larger than needed \(1024 x 768 is plenty\); it only makes the start slower(.*)$/,
      '$1: $2 x $3, $4 КБ, намного больше нужного (хватает 1024 x 768); это только замедляет начало$5'],
    [/^(.+) cannot be loaded \((.+)\); its card shows another picture instead$/, '$1 не открывается ($2); на её карточке будет другая картинка'],
    [/^(.+) plays (\d+) min (\d+) s; all five pages \(until (\d+) min (\d+) s\) show before it ends$/,
      '$1 играет $2 мин $3 с; все пять страниц (до $4 мин $5 с) успевают показаться'],
    [/^(.+) plays (\d+) min (\d+) s and the show ends with it, before the last page has shown \(until (\d+) min (\d+) s\)$/,
      '$1 играет $2 мин $3 с, и показ кончится вместе с ней, раньше последней страницы (до $4 мин $5 с)'],
    [/^(.+); the show will run silent until Escape$/, '$1; показ пойдёт без звука до Escape'],
    [/^(Строка \d+: )the line is (\d+) pixels wide; at most (\d+) fit on the page$/, '$1ширина строки $2 пикселей; на страницу помещается не больше $3'],
    [/^(Строка \d+: )no font here has "(.+)" \((U\+[0-9A-F]+)\)$/, '$1ни в одном шрифте здесь нет «$2» ($3)'],
    [/^(Строка \d+: )page (\d+) has more than (\d+) lines; this line and those after it fall below the screen$/,
      '$1на странице $2 больше $3 строк; эта строка и следующие уходят за нижний край'],
    [/^texts: greetings\.txt, five pages that fit; fonts: (.*)$/, 'тексты: greetings.txt, пять страниц помещаются; шрифты: $1'],
    [/^texts: built-in \(there is no greetings\.txt\)$/, 'тексты: встроенные (greetings.txt нет)'],
    [/^font: PT Sans, the face the pages are laid out for$/, 'шрифт: PT Sans, под который свёрстаны страницы'],
  ];
  const inWords = (text) => {
    if (!russian) return text;
    for (const [pattern, wording] of russianFindings) if (pattern.test(text)) return text.replace(pattern, wording);
    return text;
  };
  if (russian) document.documentElement.lang = 'ru';
  for (const element of document.querySelectorAll('[data-say]')) element.textContent = say(element.dataset.say);

  const $ = (id) => document.getElementById(id);
  // The program finds its canvas by the id "canvas": the preview's, except while a play
  // makes its own.
  const preview = $('canvas');
  const photoSlots = 9;
  const savedWidth = 1024, savedHeight = 768;  // the show's own size: larger only slows its start
  const songExtensions = ['mp3', 'ogg', 'opus', 'flac', 'wav'];

  const maker = window.maker = {
    state: 'loading',          // loading, ready, playing, failed
    photos: new Array(photoSlots).fill(null),  // {name, original, saved, thumb, error}
    music: null,               // {name, path, bytes}
    fonts: [],                 // {name, bytes}: under fonts/, where the program looks for more letters
    texts: [], builtIn: [], windows: [],
    verdicts: { music: [], photos: [], texts: [], pages: [[], [], [], [], []] },
    stills: 0, stillSeconds: null, checks: 0, saves: 0,
  };

  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function toBase64(bytes) {
    let raw = '';
    for (let i = 0; i < bytes.length; i += 0x8000) raw += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(raw);
  }
  const defaults = new Map(Object.entries(JSON.parse($('intro-files').textContent))
    .map(([path, text]) => [path, fromBase64(text)]));
  const player = JSON.parse($('player-parts').textContent);
  const programText = $('intro-program').textContent;
  const photoPath = (k) => 'textures/' + (k + 1) + '.jpg';
  const status = (text) => { $('status').textContent = text; };

  // --- The files: as they will be saved, and as the checks see them. ---

  // greetings.txt from the five pages; maker.lineOfFile tells where each file line came from.
  function composeTexts() {
    const lines = [];
    maker.lineOfFile = [null];  // file line (from 1) -> [page, line in page (from 1)]
    maker.texts.forEach((text, page) => {
      lines.push('=== page ' + page);
      maker.lineOfFile.push(null);
      const own = text.replace(/\r\n?/g, '\n').replace(/\n$/, '').split('\n');
      own.forEach((line, i) => { lines.push(line); maker.lineOfFile.push([page, i + 1]); });
    });
    lines.push('=== end');
    return lines.join('\n') + '\n';
  }
  // The same bytes for the same text, so that an unchanged file is not written again.
  let textsBytes = { text: null, bytes: null };
  function greetingsBytes() {
    if (maker.texts.every((text, i) => text === maker.builtIn[i])) return null;
    const text = composeTexts();
    if (textsBytes.text !== text) textsBytes = { text, bytes: new TextEncoder().encode(text) };
    return textsBytes.bytes;
  }

  // path -> bytes: every default file, the owner's in their places.
  function fileSet(which) {
    const files = new Map(defaults);
    maker.photos.forEach((photo, k) => {
      if (photo && !photo.error) files.set(photoPath(k), which === 'check' ? photo.original : photo.saved);
    });
    if (maker.music) {
      for (const path of files.keys()) if (path === 'velorine.it' || /^music\.[a-z0-9]+$/.test(path)) files.delete(path);
      files.set(maker.music.path, maker.music.bytes);
    }
    for (const font of maker.fonts) files.set('fonts/' + font.name, font.bytes);
    const texts = greetingsBytes();
    if (texts !== null) files.set('greetings.txt', texts);
    else files.delete('greetings.txt');
    return files;
  }

  // One file at its path in a program's file system, its folders made first.
  function writeFile(FS, full, bytes) {
    const slash = full.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(full.slice(0, slash));
    FS.writeFile(full, bytes);
  }

  let helper = null;
  const written = { '/show': new Map(), '/check': new Map() };
  // Writes `files` into `folder`, removes what is no longer there; true when anything changed.
  function sync(folder, files) {
    const FS = helper.FS, had = written[folder];
    let changed = false;
    for (const path of had.keys()) {
      if (!files.has(path)) { FS.unlink(folder + '/' + path); had.delete(path); changed = true; }
    }
    for (const [path, bytes] of files) {
      if (had.get(path) === bytes) continue;
      writeFile(FS, folder + '/' + path, bytes);
      had.set(path, bytes);
      changed = true;
    }
    return changed;
  }

  // --- Checks: the program's report lines, each shown at its item. ---

  function check(part) {
    sync('/check', fileSet('check'));
    helper.FS.chdir('/check');
    let text;
    try { text = helper.ccall('intro_check', 'string', ['string'], [part]); } finally { helper.FS.chdir('/show'); }
    maker.checks++;
    return text.split('\n').filter(Boolean).map((line) => {
      const mark = line.slice(0, 8).trim();
      return { kind: mark === 'PROBLEM' ? 'problem' : mark === 'note' ? 'note' : 'ok', text: line.slice(8) };
    });
  }

  function showVerdicts(list, verdicts) {
    list.replaceChildren(...verdicts.map((v) => {
      const item = document.createElement('li');
      item.className = v.kind;
      item.textContent = inWords(v.text);
      return item;
    }));
  }

  function checkMusic() {
    const verdicts = check('music').map((v) => {
      let text = v.text.replace(/^music: /, '');
      if (maker.music) text = text.split(maker.music.path).join(maker.music.name);
      return { kind: v.kind, text };
    });
    maker.verdicts.music = verdicts;
    showVerdicts($('music-verdicts'), verdicts);
    $('music-name').textContent = maker.music ? maker.music.name : say('defaultMusicName');
  }

  function checkPhotos() {
    const perSlot = maker.verdicts.photos = Array.from({ length: photoSlots }, () => []);
    for (const v of check('photos')) {
      const found = /^photo (\d+): (.*)$/.exec(v.text);
      if (!found) continue;
      const k = Number(found[1]) - 1, photo = maker.photos[k];
      let text = found[2];
      if (photo) text = text.split(photoPath(k)).join(photo.name);
      if (photo && v.kind === 'note' && / far larger than needed /.test(text)) text += ' (' + say('scaledWhenSaved') + ')';
      perSlot[k].push({ kind: v.kind, text, shape: / not 4:3;/.test(text) });
    }
    maker.photos.forEach((photo, k) => {
      if (photo && photo.error) perSlot[k] = [{ kind: 'problem', text: photo.name + ': ' + say('notAPicture') }];
    });
    drawPhotoSlots();
  }

  function checkTexts() {
    const pages = maker.verdicts.pages = [[], [], [], [], []];
    const general = maker.verdicts.texts = [];
    for (const v of check('texts')) {
      const found = /^texts: greetings\.txt:(\d+): (.*)$/.exec(v.text);
      const place = found && maker.lineOfFile && maker.lineOfFile[Number(found[1])];
      if (place) {
        pages[place[0]].push({ kind: v.kind, line: place[1], text: say('line') + ' ' + place[1] + ': ' + found[2] });
      } else if (!/^texts: (until greetings\.txt is put right|the show plays the built-in pages until)/.test(v.text)) {
        general.push(v);
      }
    }
    showVerdicts($('texts-verdicts'), general);
    pages.forEach((verdicts, p) => {
      showVerdicts($('page-verdicts-' + p), verdicts);
      $('page-' + p).setAttribute('aria-invalid', verdicts.some((v) => v.kind === 'problem') ? 'true' : 'false');
    });
  }

  // --- Stills: the newest moment asked for, drawn when the program is free. ---

  let stillWanted = null, stillQueued = false;
  function requestStill() {
    stillWanted = Number($('time').value);
    showTime();
    if (!stillQueued && helper) { stillQueued = true; setTimeout(drawStill, 0); }
  }
  function drawStill() {
    stillQueued = false;
    if (stillWanted === null || maker.state !== 'ready') return;
    const seconds = stillWanted;
    stillWanted = null;
    if (sync('/show', fileSet('show'))) helper._intro_prepare_again();
    helper._intro_still(seconds);
    maker.stillSeconds = seconds;
    maker.stills++;
  }
  // The moment on the slider as a picture file, at the preview's pixels.
  function saveMoment() {
    if (maker.state !== 'ready') return;
    const seconds = Number($('time').value);
    stillWanted = seconds;
    drawStill();
    // Read before the browser shows the frame: then the drawing is still there to copy.
    const copy = document.createElement('canvas');
    copy.width = preview.width;
    copy.height = preview.height;
    copy.getContext('2d').drawImage(preview, 0, 0);
    copy.toBlob((blob) => download(blob, 'moment-' + seconds + 's.png'), 'image/png');
  }

  function showTime() {
    const seconds = Number($('time').value);
    const page = maker.windows.findIndex(([start, end]) => seconds > start && seconds < end);
    $('time-value').textContent = seconds.toFixed(1) + ' ' + say('seconds') +
      (page >= 0 ? ' · ' + say('page') + ' ' + page : '');
  }

  let textTimer = 0;
  function textsChanged() {
    clearTimeout(textTimer);
    textTimer = setTimeout(() => { checkTexts(); requestStill(); }, 250);
  }
  function everythingChanged() {
    checkMusic();
    checkPhotos();
    checkTexts();
    requestStill();
  }

  // --- Photos: decoded and re-encoded by the browser, shown in show order. ---

  function jpeg(source, width, height, sx = 0, sy = 0, sw = width, sh = height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const g = canvas.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(source, sx, sy, sw, sh, 0, 0, width, height);
    return new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.9))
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

  async function photoFromFile(file) {
    let bitmap;
    try {
      bitmap = await createImageBitmap(file);
    } catch (error) {
      return { name: file.name, error: true };
    }
    return preparedPhoto(file.name, bitmap, false);
  }

  function setPhoto(k, photo) {
    const old = maker.photos[k];
    if (old && old.thumb) URL.revokeObjectURL(old.thumb);
    maker.photos[k] = photo;
  }

  async function addPhotos(files, slot) {
    files = Array.from(files);
    if (!files.length) return;
    const free = [];
    if (slot !== undefined) free.push(slot);
    for (let k = 0; k < photoSlots; ++k) if (!maker.photos[k] && k !== slot) free.push(k);
    const left = files.splice(free.length);
    status(say('preparing'));
    const photos = await Promise.all(files.map(photoFromFile));
    photos.forEach((photo, i) => setPhoto(free[i], photo));
    status(left.length ? say('tooMany') + ' ' + left.map((f) => f.name).join(', ') : '');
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
      image.src = photo && !photo.error ? photo.thumb : defaultThumbs[k];
      image.alt = label + ': ' + (photo ? photo.name : say('defaultPicture'));
      image.draggable = true;
      const name = document.createElement('div');
      name.className = 'slot-name';
      name.textContent = label + ': ' + (photo ? photo.name : say('defaultPicture'));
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
      if (photo && !photo.error && verdicts.some((v) => v.shape)) {
        button(say('crop'), async () => {
          status(say('preparing'));
          const cropped = await preparedPhoto(photo.name, photo.bitmap, true);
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
    [maker.photos[a], maker.photos[b]] = [maker.photos[b], maker.photos[a]];
    checkPhotos();
    requestStill();
  }

  // --- Music and texts from files. ---

  async function setMusic(file) {
    const extension = (/\.([A-Za-z0-9]+)$/.exec(file.name) || [])[1];
    const song = extension && songExtensions.includes(extension.toLowerCase());
    // The show takes a song by these names first, else the module.
    maker.music = { name: file.name, path: song ? 'music.' + extension.toLowerCase() : 'velorine.it',
                    bytes: new Uint8Array(await file.arrayBuffer()) };
    checkMusic();
  }

  function fillPages(pages) {
    pages.forEach((text, i) => {
      if (text === null) return;
      maker.texts[i] = text;
      $('page-' + i).value = text;
    });
  }

  // A greetings.txt read by the program: its pages (as far as it has them) into the forms.
  async function openTexts(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    helper.FS.mkdirTree('/drop');
    helper.FS.writeFile('/drop/greetings.txt', bytes);
    helper.FS.chdir('/drop');
    let read;
    try { read = JSON.parse(helper.ccall('intro_greeting_pages', 'string', [], [])); } finally {
      helper.FS.unlink('/drop/greetings.txt');
      helper.FS.chdir('/show');
    }
    fillPages(read.pages);
    status(read.problems.join('\n'));
    checkTexts();
    requestStill();
  }

  function buildPages() {
    const box = $('pages');
    box.replaceChildren();
    maker.windows.forEach(([start, end], i) => {
      const wrap = document.createElement('div');
      const label = document.createElement('label');
      label.htmlFor = 'page-' + i;
      // Numbered as greetings.txt and the checks number them.
      label.textContent = say('page') + ' ' + i + ' (' + start + '–' + end + ' ' + say('seconds') + ')';
      const area = document.createElement('textarea');
      area.id = 'page-' + i;
      area.spellcheck = false;
      area.value = maker.texts[i];
      area.setAttribute('aria-describedby', 'page-verdicts-' + i);
      area.addEventListener('input', () => { maker.texts[i] = area.value; textsChanged(); });
      // Typing on a page shows that page.
      area.addEventListener('focus', () => {
        const seconds = Number($('time').value);
        if (!(seconds > start && seconds < end)) { $('time').value = String(start + 5); requestStill(); }
      });
      const verdicts = document.createElement('ul');
      verdicts.className = 'verdicts';
      verdicts.id = 'page-verdicts-' + i;
      verdicts.setAttribute('aria-live', 'polite');
      wrap.append(label, area, verdicts);
      box.appendChild(wrap);
    });
    const marks = $('marks'), buttons = $('page-buttons'), span = Number($('time').max);
    marks.replaceChildren();
    buttons.replaceChildren();
    maker.windows.forEach(([start, end], i) => {
      const mark = document.createElement('span');
      mark.style.left = (100 * start / span) + '%';
      mark.style.width = (100 * (end - start) / span) + '%';
      mark.textContent = String(i);
      marks.appendChild(mark);
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = say('page') + ' ' + i;
      b.addEventListener('click', () => { $('time').value = String(start + 5); requestStill(); });
      buttons.appendChild(b);
    });
  }

  // --- Play from here: a program of its own, with sound, over the whole window. ---

  let playing = null;
  function playFromHere() {
    if (maker.state !== 'ready') return;
    maker.state = 'playing';
    const box = $('player');
    const canvas = document.createElement('canvas');
    preview.id = 'preview';
    canvas.id = 'canvas';
    box.querySelector('canvas') && box.querySelector('canvas').remove();
    box.prepend(canvas);
    box.hidden = false;
    if (box.requestFullscreen) box.requestFullscreen().catch(() => {});
    const ratio = window.devicePixelRatio || 1;
    const height = Math.min(window.innerHeight, window.innerWidth * 3 / 4);
    canvas.height = Math.round(height * ratio);
    canvas.width = Math.round(canvas.height * 4 / 3);
    canvas.style.height = canvas.height / ratio + 'px';
    canvas.style.width = canvas.width / ratio + 'px';
    const files = fileSet('show');
    const module = {
      noInitialRun: true,
      canvas,
      preRun: [(m) => { for (const [path, bytes] of files) writeFile(m.FS, path, bytes); }],
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onShowEvent: (event, value) => {
        if (event === 'ready') {
          const audio = module.SDL2 && module.SDL2.audioContext;
          if (audio && audio.state === 'suspended') audio.resume();
          module._intro_play();
        } else if (event === 'frame') {
          maker.playSeconds = value;
          maker.playFrames = (maker.playFrames || 0) + 1;
          const audio = module.SDL2 && module.SDL2.audioContext;
          maker.playAudio = audio ? audio.state : 'none';
        } else if (event === 'end') {
          stopped(module);
        }
      },
    };
    playing = module;
    maker.playFrames = 0;
    createIntro(module).then(() => module.callMain(['--from', String(Number($('time').value))]))
      .catch((error) => { console.error(error); stopped(module); });
    $('stop').focus();
  }
  function stopped(module) {
    const audio = module.SDL2 && module.SDL2.audioContext;
    if (audio && audio.state !== 'closed') audio.close();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    $('player').hidden = true;
    $('player').querySelector('canvas').remove();
    preview.id = 'canvas';
    playing = null;
    maker.state = 'ready';
    $('play').focus();
  }

  // --- Saving. ---

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The order make_page.py packs a folder in: in each folder its files by name, then its
  // folders by name; so the default files give the very page package-web.sh writes.
  function packedOrder(a, b) {
    const x = a.split('/'), y = b.split('/');
    for (let i = 0; ; ++i) {
      const xFile = i === x.length - 1, yFile = i === y.length - 1;
      if (x[i] === y[i] && !xFile && !yFile) continue;
      if (xFile !== yFile) return xFile ? -1 : 1;
      return x[i] < y[i] ? -1 : x[i] > y[i] ? 1 : 0;
    }
  }

  async function saveGreeting() {
    status('');
    const packed = {};
    for (const [path, bytes] of [...await filesToSave()].sort(([a], [b]) => packedOrder(a, b))) {
      packed[path] = toBase64(bytes);
    }
    const parts = { '@FILES@': JSON.stringify(packed), '@PROGRAM@': programText, '@PAGE@': player.page };
    // One pass, so that no inserted text is searched for markers again.
    const html = player.template.replace(/@FILES@|@PROGRAM@|@PAGE@/g, (marker) => parts[marker]);
    download(new Blob([html], { type: 'text/html' }), 'greeting.html');
    maker.saves++;
    status([say('saved'), $('status').textContent].filter(Boolean).join('. '));
  }

  function saveTexts() {
    download(new Blob([composeTexts()], { type: 'text/plain;charset=utf-8' }), 'greetings.txt');
  }

  // --- Fonts the owner brings for the letters the page font lacks. ---

  const fontFile = /\.(ttf|otf|ttc)$/i;
  async function addFonts(files) {
    for (const file of Array.from(files)) {
      const font = { name: file.name.replace(/[^A-Za-z0-9._-]/g, '_'), bytes: new Uint8Array(await file.arrayBuffer()) };
      maker.fonts = maker.fonts.filter((f) => f.name !== font.name).concat([font]);
    }
    drawFontList();
    checkTexts();
    requestStill();
  }
  function drawFontList() {
    $('font-list').replaceChildren(...maker.fonts.map((font) => {
      const item = document.createElement('li');
      item.textContent = font.name + ' (' + Math.round(font.bytes.length / 1024) + ' KB) ';
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = say('remove');
      remove.setAttribute('aria-label', say('remove') + ' ' + font.name);
      remove.addEventListener('click', () => {
        maker.fonts = maker.fonts.filter((f) => f !== font);
        drawFontList();
        checkTexts();
        requestStill();
      });
      item.appendChild(remove);
      return item;
    }));
  }

  // The files to save: the fonts under fonts/ cut by the font cutter to the characters the
  // pages draw with them (none when no page needs them); left whole if that fails.
  async function filesToSave() {
    const files = fileSet('show');
    const fonts = [...files.keys()].filter((path) => path.startsWith('fonts/') && fontFile.test(path));
    if (!fonts.length) return files;
    // A fresh cutter each time: its file system then holds just these files.
    const cutter = await createFonts({ noInitialRun: true, print: (l) => console.log(l), printErr: (l) => console.warn(l) });
    const FS = cutter.FS;
    for (const [path, bytes] of files) {
      if (path !== 'greetings.txt' && !path.startsWith('fonts/') && !fontFile.test(path)) continue;
      writeFile(FS, '/' + path, bytes);
    }
    FS.mkdirTree('/subsets');
    FS.chdir('/');
    const cut = JSON.parse(cutter.ccall('intro_font_subsets', 'string', ['string'], ['/subsets']));
    if (cut.error) {
      status(say('fontsNotCut') + ' ' + cut.error);
      return files;
    }
    for (const path of fonts) files.delete(path);
    for (const font of cut.fonts) files.set('fonts/' + font.file, FS.readFile('/subsets/' + font.file));
    status(cut.fonts.length ? say('fontsCut') + ' ' + cut.fonts.map((f) => f.family + ' ' +
      Math.round(f.bytes / 1024) + ' KB').join(', ') : '');
    return files;
  }

  // --- Files dropped anywhere: by their kind. ---

  function routeFiles(files) {
    const photos = [];
    for (const file of files) {
      if (/^image\//.test(file.type)) photos.push(file);
      else if (fontFile.test(file.name)) addFonts([file]);
      else if (/\.txt$/i.test(file.name) || file.type === 'text/plain') openTexts(file);
      else setMusic(file);
    }
    if (photos.length) addPhotos(photos);
  }
  let dragDepth = 0;
  window.addEventListener('dragenter', (event) => {
    if (event.dataTransfer.types.includes('Files')) { ++dragDepth; document.body.classList.add('dragging'); }
  });
  window.addEventListener('dragleave', () => { if (--dragDepth <= 0) { dragDepth = 0; document.body.classList.remove('dragging'); } });
  window.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('drop', (event) => {
    event.preventDefault();
    dragDepth = 0;
    document.body.classList.remove('dragging');
    if (event.dataTransfer.files.length) routeFiles(event.dataTransfer.files);
  });

  $('photo-input').addEventListener('change', (event) => { addPhotos(event.target.files); event.target.value = ''; });
  $('music-input').addEventListener('change', (event) => {
    if (event.target.files[0]) setMusic(event.target.files[0]);
    event.target.value = '';
  });
  $('music-default').addEventListener('click', () => { maker.music = null; checkMusic(); });
  $('texts-input').addEventListener('change', (event) => {
    if (event.target.files[0]) openTexts(event.target.files[0]);
    event.target.value = '';
  });
  $('font-input').addEventListener('change', (event) => { addFonts(event.target.files); event.target.value = ''; });
  $('texts-default').addEventListener('click', () => { fillPages(maker.builtIn); checkTexts(); requestStill(); });
  $('time').addEventListener('input', requestStill);
  $('play').addEventListener('click', playFromHere);
  $('save-moment').addEventListener('click', saveMoment);
  $('stop').addEventListener('click', () => { if (playing) playing._intro_stop(); });
  $('save').addEventListener('click', saveGreeting);
  $('save-texts').addEventListener('click', saveTexts);

  // --- The helper program. ---

  function startHelper() {
    status(say('preparing'));
    const canvas = preview;
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    canvas.width = Math.max(4, Math.round(box.width * ratio));
    canvas.height = Math.round(canvas.width * 3 / 4);
    const module = {
      noInitialRun: true,
      canvas,
      preRun: [(m) => {
        helper = m;
        m.FS.mkdirTree('/show');
        m.FS.mkdirTree('/check');
        sync('/show', fileSet('show'));
        m.FS.chdir('/show');
      }],
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onShowEvent: (event) => {
        if (event !== 'workshop') return;
        // The helper never plays: its sound is not needed.
        const audio = module.SDL2 && module.SDL2.audioContext;
        if (audio && audio.state !== 'closed') audio.close();
        const read = JSON.parse(module.ccall('intro_greeting_pages', 'string', [], []));
        maker.builtIn = read.pages.slice();
        maker.texts = read.pages.slice();
        maker.windows = read.windows;
        buildPages();
        maker.state = 'ready';
        status(say('ready'));
        everythingChanged();
      },
    };
    createIntro(module).then(() => module.callMain(['--workshop'])).catch((error) => {
      console.error(error);
      maker.state = 'failed';
      status(say('failed') + ' ' + error);
    });
  }

  drawPhotoSlots();
  showTime();
  startHelper();
})();
