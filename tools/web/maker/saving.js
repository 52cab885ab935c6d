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
    for (const v of verdicts) if (v.kind === 'problem') left.push({ place, text: v.text, page });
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

// The player page around its files, encoded once: the text before the files block and
// the text after it, with the program and the page script in their places.
let playerBytes = null;
function playerAround() {
  if (!playerBytes) {
    const encoder = new TextEncoder();
    const pieces = player.template.split(/(@FILES@|@PROGRAM@|@PAGE@)/);
    const at = pieces.indexOf('@FILES@');
    const text = (list) => list.map((p) => (p === '@PROGRAM@' ? programText : p === '@PAGE@' ? player.page : p)).join('');
    playerBytes = [encoder.encode(text(pieces.slice(0, at))), encoder.encode(text(pieces.slice(at + 1)))];
  }
  return playerBytes;
}

// The files block as make_page.py writes it, in pieces (a large greeting is more text
// than one string holds); each piece ASCII but the paths.
function filesBlock(files) {
  const pieces = ['{'];
  let first = true;
  for (const [path, bytes] of [...files].sort(([a], [b]) => packedOrder(a, b))) {
    pieces.push((first ? '' : ',') + JSON.stringify(path) + ':"');
    const base64 = toBase64Pieces(bytes);
    const length = base64.reduce((sum, piece) => sum + piece.length, 0);
    if (length !== 4 * Math.ceil(bytes.length / 3)) throw new Error(path + ': base64 ' + length + ' characters for ' + bytes.length + ' bytes');
    pieces.push(...base64, '"');
    first = false;
  }
  pieces.push('}');
  return pieces;
}

// About the size of greeting.html from these files (fonts before they are cut).
function greetingSizeOf(files) {
  const [before, after] = playerAround();
  let size = before.length + after.length + 2;
  for (const [path, bytes] of files) {
    // The fonts the page carries go out cut to the characters the pages draw: a few KB.
    if (path.startsWith('fonts/carried/')) continue;
    size += path.length + 4 + 4 * Math.ceil(bytes.length / 3);
  }
  return size;
}
const mailBytes = 25 * 1024 * 1024;
function showGreetingSize() {
  const size = greetingSizeOf(fileSet('show'));
  $('save-size').textContent = sayWith('greetingSize', { size: megabytes(size) }) + ', ' +
    say(size <= mailBytes ? 'fitsMail' : 'tooLargeForMail');
}

// One save at a time; "Saved" only once the whole page has been handed to the browser.
let saving = false;
async function saveGreeting() {
  if (saving) return;
  saving = true;
  $('save').disabled = true;
  try {
    // The findings of what was typed just now, not of a quarter second ago.
    if (maker.state === 'ready') checkTexts();
    const left = problemsLeft();
    if (left.length && !await saveAnyway(left)) return;
    status('');
    const { files, note } = await filesToSave();
    const [before, after] = playerAround();
    const block = filesBlock(files);
    const encoder = new TextEncoder();
    const expected = before.length + after.length +
      block.reduce((sum, piece) => sum + (/^[\x00-\x7f]*$/.test(piece) ? piece.length : encoder.encode(piece).length), 0);
    const blob = new Blob([before, ...block, after], { type: 'text/html' });
    if (blob.size !== expected) throw new Error('greeting.html is ' + blob.size + ' bytes of ' + expected);
    download(blob, 'greeting.html');
    maker.saves++;
    status([sayWith('savedSize', { size: megabytes(blob.size) }), note].filter(Boolean).join('. '));
  } catch (error) {
    console.error(error);
    status(sayWith('notSaved', { reason: error.message || String(error) }));
  } finally {
    saving = false;
    $('save').disabled = false;
  }
}

// The files to save: the fonts under fonts/ cut by the font cutter to the characters the
// pages draw with them (none when no page needs them); left whole if that fails.
async function filesToSave() {
  const files = fileSet('show');
  const fonts = [...files.keys()].filter((path) => path.startsWith('fonts/') && fontFile.test(path));
  if (!fonts.length) return { files, note: '' };
  // No pages of the giver's: no font is needed (as the cutter would answer).
  if (!files.has('greetings.txt')) {
    for (const path of fonts) files.delete(path);
    return { files, note: '' };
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
  if (cut.error) return { files, note: say('fontsNotCut') + ' ' + cut.error };
  for (const path of fonts) files.delete(path);
  for (const font of cut.fonts) files.set('fonts/' + font.file, FS.readFile('/subsets/' + font.file));
  return { files, note: cut.fonts.length ? say('fontsCut') + ' ' + cut.fonts.map((f) => f.family + ' ' +
    Math.round(f.bytes / 1024) + ' KB').join(', ') : '' };
}
