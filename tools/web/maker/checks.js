// Checks: the program's findings, each shown at its item in the page's words.

function check(part) {
  sync('/check', fileSet('check'));
  helper.FS.chdir('/check');
  let text;
  try { text = helper.ccall('intro_check', 'string', ['string'], [part]); } finally { helper.FS.chdir('/show'); }
  maker.checks++;
  return JSON.parse(text);
}

function showVerdicts(list, verdicts) {
  list.replaceChildren(...verdicts.map((v) => {
    const item = document.createElement('li');
    item.className = v.kind;
    item.textContent = v.text;
    return item;
  }));
}

// The file the owner brought in place of the path the program read.
const ownName = (values, path, name) => {
  const own = Object.assign({}, values);
  if (own.path === path) own.path = name;
  if (own.reason) own.reason = own.reason.split(path).join(name);
  return own;
};

function checkMusic() {
  const verdicts = check('music').map((f) => ({
    kind: f.kind, code: f.code,
    text: findingText(f, maker.music ? ownName(f.values, maker.music.path, maker.music.name) : f.values),
  }));
  maker.verdicts.music = verdicts;
  showVerdicts($('music-verdicts'), verdicts);
  $('music-name').textContent = maker.music ? maker.music.name : say('defaultMusicName');
}

function checkPhotos() {
  const perSlot = maker.verdicts.photos = Array.from({ length: photoSlots }, () => []);
  for (const f of check('photos')) {
    if (f.item.name !== 'photo') continue;
    const k = f.item.number - 1, photo = maker.photos[k];
    let text = findingText(f, photo ? ownName(f.values, photoPath(k), photo.name) : f.values);
    if (photo && f.code === 'photo-too-large') text += ' (' + say('scaledWhenSaved') + ')';
    perSlot[k].push({ kind: f.kind, code: f.code, text, shape: f.code === 'photo-not-4-3' });
  }
  maker.photos.forEach((photo, k) => {
    if (photo && photo.error) perSlot[k] = [{ kind: 'problem', text: photo.name + ': ' + say('notAPicture') }];
  });
  drawPhotoSlots();
}

// A finding about the texts or the font as the general list says it: its item first.
function generalText(f) {
  const place = f.item.file ? f.item.file + (f.item.fileLine ? ':' + f.item.fileLine : '') + ': ' : '';
  return say(f.item.name === 'font' ? 'fontItem' : 'textsItem') + ': ' + place + findingText(f);
}

function checkTexts() {
  const pages = maker.verdicts.pages = [[], [], [], [], []];
  const general = maker.verdicts.texts = [];
  for (const f of check('texts')) {
    // The maker writes each page's lines under its own marker: a line of a page is a line of the form.
    if (f.item.file && f.item.page >= 0 && f.item.page < pages.length) {
      pages[f.item.page].push({ kind: f.kind, code: f.code, line: f.item.line, english: f.english,
        text: say('line') + ' ' + f.item.line + ': ' + findingText(f) });
    } else if (f.code !== 'texts-built-in-until') {
      general.push({ kind: f.kind, code: f.code, text: generalText(f) });
    }
  }
  showVerdicts($('texts-verdicts'), general);
  pages.forEach((verdicts, p) => {
    showVerdicts($('page-verdicts-' + p), verdicts);
    $('page-' + p).setAttribute('aria-invalid', verdicts.some((v) => v.kind === 'problem') ? 'true' : 'false');
  });
}
