// Start-up: files dropped anywhere routed by their kind, the controls wired, the helper
// program started.

// Files dropped anywhere: by their kind.

function routeFiles(files) {
  const photos = [];
  for (const file of files) {
    if (/^image\//.test(file.type) || /\.hei[cf]$/i.test(file.name)) photos.push(file);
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
$('music-default').addEventListener('click', () => { maker.music = null; maker.refusedMusic = null; checkMusic(); });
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
// The second click of a double click is not a second save.
$('save').addEventListener('click', (event) => { if (event.detail <= 1) saveGreeting(); });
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
      helperStarted();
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
