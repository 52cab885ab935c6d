// Checks: the program's report lines, each shown at its item.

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
