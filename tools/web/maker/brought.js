// What the owner brings: each file read once and kept only when the program takes it as
// what its item needs; a file refused is named at its item, which keeps what it had.

// A greeting is one page whose files the browser holds as base64 text: a file larger than
// this makes a page too slow to open and too large to send (a song this large is an
// uncompressed one; as MP3 or Ogg it is a tenth of that).
const maxBroughtBytes = 100 * 1024 * 1024;
const megabytes = (bytes) => (bytes / (1024 * 1024)).toFixed(bytes < 10 * 1024 * 1024 ? 1 : 0);

// The helper program answers once it has started: what is brought before then waits.
let helperStarted;
const helperReady = new Promise((resolve) => { helperStarted = resolve; });

// The file's bytes, or null with refuse(text) told why: too large for a greeting
// (tooLarge names the words), or a file the browser cannot read.
async function broughtBytes(file, tooLarge, refuse) {
  if (file.size > maxBroughtBytes) {
    refuse(sayWith(tooLarge, { name: file.name, size: megabytes(file.size), limit: megabytes(maxBroughtBytes) }));
    return null;
  }
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    refuse(sayWith('unreadable', { name: file.name, reason: error.message || error.name }));
    return null;
  }
}

// The helper program's answer about a brought file (entry: its exported function, called
// with the file's path), the file written under its own name for the call; the path in
// the answer's lines is the name the owner knows.
async function askAbout(entry, name, bytes) {
  await helperReady;
  const path = '/brought/' + name.replace(/[^A-Za-z0-9._-]/g, '_');
  helper.FS.mkdirTree('/brought');
  writeFile(helper.FS, path, bytes);
  let answer;
  try { answer = helper.ccall(entry, 'string', ['string'], [path]); } finally { helper.FS.unlink(path); }
  return { answer, named: (text) => text.split(path).join(name) };
}
