// The files: as they will be saved, and as the checks see them.

// greetings.txt from the five pages, each under its own marker: the checks' page and line
// of a finding are then the form's.
function composeTexts() {
  const lines = [];
  maker.texts.forEach((text, page) => {
    lines.push('=== page ' + page);
    lines.push(...text.replace(/\r\n?/g, '\n').replace(/\n$/, '').split('\n'));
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
    if (photo && photo.saved) files.set(photoPath(k), which === 'check' ? photo.checked : photo.saved);
  });
  if (maker.music) {
    for (const path of files.keys()) if (path === 'velorine.it' || /^music\.[a-z0-9]+$/.test(path)) files.delete(path);
    files.set(maker.music.path, maker.music.bytes);
  }
  for (const [path, bytes] of carriedFonts) files.set(path, bytes);
  for (const font of maker.fonts) files.set('fonts/' + font.name, font.bytes);
  const texts = greetingsBytes();
  if (texts !== null) files.set('greetings.txt', texts);
  else files.delete('greetings.txt');
  return files;
}

// A program of its own on `canvas` (a play, a video's frames) with the files as they will
// be saved, started by createIntro; it tells the page of its show through onShowEvent.
function showProgram(canvas, onShowEvent) {
  const files = fileSet('show');
  return {
    noInitialRun: true,
    canvas,
    preRun: [(m) => { for (const [path, bytes] of files) writeFile(m.FS, path, bytes); }],
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onShowEvent,
  };
}

// One file at its path in a program's file system, its folders made first. The file
// system keeps the page's own bytes (the programs only read them): a brought file is
// held once however many folders and programs have it.
function writeFile(FS, full, bytes) {
  const slash = full.lastIndexOf('/');
  if (slash > 0) FS.mkdirTree(full.slice(0, slash));
  FS.writeFile(full, bytes, { canOwn: true });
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
