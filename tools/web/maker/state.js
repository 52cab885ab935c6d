// The maker's page: the owner's photos, music and texts, checked as they come by the
// show's own checks, any moment drawn by the show itself, and the greeting saved as one
// player page. Every rule (what fits, what loads, how the show looks) is the program's:
// this page only decodes and re-encodes pictures with the browser, keeps the files, and
// shows each finding beside the item it is about.
// One helper instance of the program (started with --workshop) draws the stills and
// answers the checks, on two folders of its file system: /show holds the files as they
// will be saved, /check the photos as the owner brought them (the checks judge those; a
// framed photo as it is framed).
// window.maker is the page's state, read by the tests.
const $ = (id) => document.getElementById(id);
// The program finds its canvas by the id "canvas": the preview's, except while a play
// makes its own.
const preview = $('canvas');
const photoSlots = 9;
const savedWidth = 1024, savedHeight = 768;  // the show's own size: larger only slows its start

const maker = window.maker = {
  state: 'loading',          // loading, ready, playing, failed
  // {name, width, height, bytes (as brought), scaled, copy, framing, saved, checked, thumb, error}
  photos: new Array(photoSlots).fill(null),
  music: null,               // {name, path, bytes}
  fonts: [],                 // {name, bytes}: under fonts/, where the program looks for more letters
  texts: [], builtIn: [], windows: [],
  verdicts: { music: [], photos: [], texts: [], pages: [[], [], [], [], []] },
  stills: 0, stillSeconds: null, checks: 0, saves: 0,
  // Files refused, named at their items: the music's, the fonts' of the last batch, each photo slot's.
  refusedMusic: null, refusedFonts: [], refusedPhotos: new Array(photoSlots).fill(null),
};

function fromBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}
// Base64 in pieces of 4 MiB of text: one string for a large file would pass what a
// browser's string can hold (btoa then returns "" without an error, or throws).
const base64PieceBytes = 3 << 20;
function toBase64Pieces(bytes) {
  const pieces = [];
  for (let start = 0; start < bytes.length; start += base64PieceBytes) {
    const piece = bytes.subarray(start, start + base64PieceBytes);
    let raw = '';
    for (let i = 0; i < piece.length; i += 0x8000) raw += String.fromCharCode.apply(null, piece.subarray(i, i + 0x8000));
    pieces.push(btoa(raw));
  }
  return pieces;
}
const defaults = new Map(Object.entries(JSON.parse($('intro-files').textContent))
  .map(([path, text]) => [path, fromBase64(text)]));
const player = JSON.parse($('player-parts').textContent);
const programText = $('intro-program').textContent;
const photoPath = (k) => 'textures/' + (k + 1) + '.jpg';
const status = (text) => { $('status').textContent = text; };
