// Checks: the program's findings, each shown at its item in the page's words.

function check(part) {
  // Until the helper has started (or when it could not) there is no one to ask; the
  // start checks everything brought before.
  if (maker.state !== 'ready' && maker.state !== 'playing') return [];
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
  if (maker.refusedMusic) verdicts.unshift({ kind: 'problem', text: maker.refusedMusic });
  maker.verdicts.music = verdicts;
  showVerdicts($('music-verdicts'), verdicts);
  $('music-name').textContent = maker.music ? maker.music.name : say('defaultMusicName');
  showGreetingSize();
}

function checkPhotos() {
  const perSlot = maker.verdicts.photos = Array.from({ length: photoSlots }, () => []);
  // A photo as brought is checked in its copy, smaller when the photo is large: judged by
  // its size as brought.
  if (helper) {
    maker.photos.forEach((p, k) => {
      const copy = p && p.saved && !p.framing && p.scaled;
      helper._intro_photo_brought(k, copy ? p.width : 0, copy ? p.height : 0, copy ? p.bytes : 0);
    });
  }
  for (const f of check('photos')) {
    if (f.item.name !== 'photo') continue;
    const k = f.item.number - 1, photo = maker.photos[k] && maker.photos[k].saved ? maker.photos[k] : null;
    let text = findingText(f, photo ? ownName(f.values, photoPath(k), photo.name) : f.values);
    if (photo && f.code === 'photo-too-large') text += ' (' + say('scaledWhenSaved') + ')';
    perSlot[k].push({ kind: f.kind, code: f.code, text, shape: f.code === 'photo-not-4-3' });
  }
  // A refused photo: named above its slot's own photo, or alone over the default picture.
  maker.refusedPhotos.forEach((text, k) => {
    if (!text) return;
    const refused = { kind: 'problem', text };
    perSlot[k] = maker.photos[k] && maker.photos[k].saved ? [refused].concat(perSlot[k]) : [refused];
  });
  drawPhotoSlots();
  showGreetingSize();
}

// A finding about the texts or the font as the general list says it: its item first.
function generalText(f) {
  const place = f.item.file ? f.item.file + (f.item.fileLine ? ':' + f.item.fileLine : '') + ': ' : '';
  return say(f.item.name === 'font' ? 'fontItem' : 'textsItem') + ': ' + place + findingText(f);
}

// Notes on what the show does with the file's problems: the maker shows the page itself.
const showsAsItStands = ['texts-built-in-until', 'texts-as-they-stand'];

function checkTexts() {
  const pages = maker.verdicts.pages = [[], [], [], [], []];
  const general = maker.verdicts.texts = [];
  for (const f of check('texts')) {
    // The maker writes each page's lines under its own marker: a line of a page is a line of the form.
    if (f.item.file && f.item.page >= 0 && f.item.page < pages.length) {
      pages[f.item.page].push({ kind: f.kind, code: f.code, line: f.item.line, english: f.english,
        text: say('line') + ' ' + f.item.line + ': ' + findingText(f) });
    } else if (!showsAsItStands.includes(f.code)) {
      general.push({ kind: f.kind, code: f.code, text: generalText(f) });
    }
  }
  showVerdicts($('texts-verdicts'), general);
  showGreetingSize();
  pages.forEach((verdicts, p) => {
    showVerdicts($('page-verdicts-' + p), verdicts);
    $('page-' + p).setAttribute('aria-invalid', verdicts.some((v) => v.kind === 'problem') ? 'true' : 'false');
  });
}
