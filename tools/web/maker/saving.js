// Saving: the greeting as one player page, its fonts cut to what the pages draw.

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

// The problems still shown, each with the item it is about: {place, text, page}.
function problemsLeft() {
  const left = [];
  const add = (place, verdicts, page = false) => {
    for (const v of verdicts) if (v.kind === 'problem') left.push({ place, text: inWords(v.text), page });
  };
  add(say('music'), maker.verdicts.music);
  maker.verdicts.photos.forEach((verdicts, k) => add(say('photo') + ' ' + (k + 1), verdicts));
  add('', maker.verdicts.texts);
  maker.verdicts.pages.forEach((verdicts, p) => add(say('page') + ' ' + p, verdicts, true));
  return left;
}

// One short dialog before a greeting with problems left is saved: what the recipient will
// see, "Save anyway" or "Go back" (Escape goes back too). True to save.
function saveAnyway(left) {
  const dialog = $('save-dialog');
  const shown = 5;
  const lead = document.createElement('p');
  lead.textContent = say('saveDialogLead');
  const list = document.createElement('ul');
  list.className = 'verdicts';
  list.replaceChildren(...left.slice(0, shown).map(({ place, text }) => {
    const item = document.createElement('li');
    item.className = 'problem';
    item.textContent = place ? place + ' · ' + text : text;
    return item;
  }));
  const parts = [lead, list];
  if (left.length > shown) {
    const more = document.createElement('p');
    more.textContent = say('andMore') + ' ' + (left.length - shown);
    parts.push(more);
  }
  if (left.some((problem) => problem.page)) {
    const pages = document.createElement('p');
    pages.textContent = say('saveDialogPages');
    parts.push(pages);
  }
  $('save-dialog-text').replaceChildren(...parts);
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'save'), { once: true });
    dialog.returnValue = '';
    dialog.showModal();
  });
}

async function saveGreeting() {
  // The findings of what was typed just now, not of a quarter second ago.
  if (maker.state === 'ready') checkTexts();
  const left = problemsLeft();
  if (left.length && !await saveAnyway(left)) return;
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

// The files to save: the fonts under fonts/ cut by the font cutter to the characters the
// pages draw with them (none when no page needs them); left whole if that fails.
async function filesToSave() {
  const files = fileSet('show');
  const fonts = [...files.keys()].filter((path) => path.startsWith('fonts/') && fontFile.test(path));
  if (!fonts.length) return files;
  // No pages of the giver's: no font is needed (as the cutter would answer).
  if (!files.has('greetings.txt')) {
    for (const path of fonts) files.delete(path);
    return files;
  }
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
