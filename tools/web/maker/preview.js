// The preview: stills of any moment drawn by the helper program, and a play from any
// moment by a program of its own.

// Stills: the newest moment asked for, drawn when the program is free.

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
  const module = showProgram(canvas, (event, value) => {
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
  });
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
