// The page around the show: unpacks the packed files into each play's file system, sizes
// the canvas, holds the show at the start screen until a click, tap or key (browsers let
// sound start only then), and offers to play again and to save the time marks at the end.
// window.intro is the page's state, read by the tests.
(function () {
  'use strict';
  const page = window.intro = {
    state: 'loading',  // loading, ready, playing, ended, still
    frames: 0,         // frames drawn in this play
    showSeconds: 0,    // show time of the latest frame
    exitCode: null,
    messages: [],      // what the page told the one who plays it, in order
    log: '',           // log.txt of the latest play
    module: null,
    times: { opened: performance.now() },  // ms since the page began to load
  };
  const messageSeconds = 8;

  // What the one who plays the greeting is told, in plain words; the program's own lines
  // (for the one who made it, who has seen them in the maker's checks) go to the console.
  const plainly = {
    damaged: 'This greeting\'s file is damaged; it cannot be played.',
    failed: 'This browser could not play the greeting.',
    silent: 'The music could not be played; the greeting runs without sound.',
  };

  // The packed files, or null when the block cannot be read.
  function unpacked() {
    try {
      const packed = JSON.parse(document.getElementById('intro-files').textContent);
      return Object.keys(packed).map(function (path) {
        const text = atob(packed[path]);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        return [path, bytes];
      });
    } catch (error) {
      console.error('intro: the packed files cannot be read: ' + error);
      return null;
    }
  }
  const files = unpacked();

  // #from=SECONDS: the live show from there; #frame=SECONDS: the still at that time.
  function addressArguments() {
    const address = /^#(from|frame)=(.*)$/.exec(location.hash);
    if (!address) return [];
    try {
      return ['--' + address[1], decodeURIComponent(address[2])];
    } catch (error) {
      console.warn('intro: the address ' + location.hash + ' cannot be read; playing from the start');
      return [];
    }
  }
  const args = addressArguments();

  const $ = function (id) { return document.getElementById(id); };

  // stay: kept for as long as the page is open.
  function showMessage(line, stay) {
    page.messages.push(line);
    const box = $('messages');
    const item = document.createTextNode(line + '\n');
    box.appendChild(item);
    if (!stay) setTimeout(function () { if (item.parentNode) item.remove(); }, messageSeconds * 1000);
  }

  // The largest 4:3 area of the window, the canvas at its device pixels.
  function fit() {
    const canvas = $('canvas');
    const ratio = window.devicePixelRatio || 1;
    const height = Math.min(window.innerHeight, window.innerWidth * 3 / 4);
    const pixelHeight = Math.max(1, Math.round(height * ratio));
    const pixelWidth = Math.max(1, Math.round(pixelHeight * 4 / 3));
    canvas.style.width = pixelWidth / ratio + 'px';
    canvas.style.height = pixelHeight / ratio + 'px';
    if (canvas.width !== pixelWidth || canvas.height !== pixelHeight) {
      canvas.width = pixelWidth;
      canvas.height = pixelHeight;
    }
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  document.addEventListener('fullscreenchange', fit);

  function onShowEvent(event, value) {
    if (event === 'frame') {
      if (++page.frames === 1) page.times.firstFrame = performance.now();
      page.showSeconds = value;
    } else if (event === 'ready') {
      page.state = 'ready';
      page.times.ready = performance.now();
      $('start').classList.remove('loading');
      if (page.playOnReady) play();
    } else if (event === 'still') {
      page.state = 'still';
      $('start').hidden = true;
    } else if (event === 'silent') {
      showMessage(plainly.silent);
    } else if (event === 'end') {
      // An end before any frame is a program that could not show.
      if (value !== 0 && page.frames === 0) showMessage(plainly.failed);
      ended(value);
    }
  }

  // One play is one instance of the program, on a canvas of its own, as a fresh process.
  function load() {
    page.state = 'loading';
    page.frames = 0;
    page.exitCode = null;
    const old = $('canvas');
    const canvas = document.createElement('canvas');
    canvas.id = 'canvas';
    canvas.tabIndex = -1;
    old.replaceWith(canvas);
    fit();
    if (!files) {
      showMessage(plainly.damaged, true);
      ended(1);
      return;
    }
    const module = {
      noInitialRun: true,
      canvas: canvas,
      preRun: [function (m) {
        for (const [path, bytes] of files) {
          const slash = path.lastIndexOf('/');
          if (slash > 0) m.FS.mkdirTree(path.slice(0, slash));
          m.FS.writeFile(path, bytes);
        }
      }],
      print: function (line) { console.log(line); },
      printErr: function (line) { console.warn(line); },
      onShowEvent: onShowEvent,
    };
    page.module = module;
    // main is called here rather than by the runtime, so that an error thrown inside it
    // reaches the page instead of vanishing in the runtime's start-up promise.
    createIntro(module).then(function () {
      module.callMain(args);
    }).catch(function (error) {
      console.error(error);
      showMessage(plainly.failed);
      ended(1);
    });
  }

  function play() {
    if (page.state !== 'ready') {
      return;
    }
    page.playOnReady = false;
    page.state = 'playing';
    page.times.play = performance.now();
    $('start').hidden = true;
    $('end').hidden = true;
    document.body.classList.add('playing');
    $('canvas').focus();
    // Where the browser refuses, the picture fills the page instead.
    const stage = $('stage');
    if (stage.requestFullscreen && !document.fullscreenElement) {
      stage.requestFullscreen().catch(function () {});
    }
    const audio = page.module.SDL2 && page.module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    page.module._intro_play();
  }

  function ended(code) {
    if (page.state === 'ended') return;
    page.state = 'ended';
    page.exitCode = code;
    page.times.end = performance.now();
    document.body.classList.remove('playing');
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    const module = page.module || {};
    let log = null;
    try { log = module.FS.readFile('log.txt'); } catch (e) { log = null; }
    page.log = log ? new TextDecoder().decode(log) : '';
    const save = $('save');
    if (save.href) URL.revokeObjectURL(save.href);
    if (page.log) {
      save.href = URL.createObjectURL(new Blob([log], { type: 'text/plain' }));
      save.hidden = false;
    } else {
      save.removeAttribute('href');
      save.hidden = true;
    }
    // Each play opens an audio context of its own; browsers allow only a few at once.
    const audio = module.SDL2 && module.SDL2.audioContext;
    if (audio && audio.state !== 'closed') audio.close();
    $('start').hidden = true;
    $('end').hidden = false;
    $('again').focus();
  }

  function again() {
    if (page.state !== 'ended') return;
    $('end').hidden = true;
    page.playOnReady = true;
    // Fullscreen must be asked for within the click; the new instance starts when ready.
    const stage = $('stage');
    if (stage.requestFullscreen && !document.fullscreenElement) {
      stage.requestFullscreen().catch(function () {});
    }
    load();
  }

  $('start').addEventListener('click', play);
  $('again').addEventListener('click', again);
  // Until the show plays, a key only starts it: the program never sees that key (Space
  // would write a time mark, Escape would end the show at once).
  window.addEventListener('keydown', function (event) {
    if (page.state === 'playing') return;
    if (page.state === 'ended') return;  // the focused button takes Enter and Space
    event.stopImmediatePropagation();
    event.preventDefault();
    if (!event.repeat) play();
  }, true);

  load();
})();
