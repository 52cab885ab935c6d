// Saving a video: greeting.mp4, the show's frames and music as intro-record makes them. A
// program of its own draws the frames at the video's size on the recorder's clock, and
// the browser's VideoEncoder makes H.264 of them straight from its canvas; the helper
// renders the music, made AAC-LC by the browser's AudioEncoder or, where the browser
// encodes no AAC, by the maker's own encoder (dudizu-aac). mediabunny writes the MP4 with
// its index first: in memory for a plain download, or straight into a file the giver
// chooses when the video would be too large to hold (File System Access, where it exists).
// Nothing is saved unless the whole video is made.

const videoFps = 30;
// H.264 High profile, level 4.0: up to 1440 x 1080 at 30 frames a second.
const videoCodec = 'avc1.640028';
const videoBitRates = { '1440x1080': 6e6, '1024x768': 4e6 };  // bits a second
const audioBitRate = 128000;
const aacFrames = 1024;  // sample frames in an AAC-LC packet
// The music rendered a chunk at a time: sample frames per call.
const musicChunk = 16 * aacFrames;
// A plain download holds the video in memory about three times over (the muxer's
// packets, the finished file, the download's copy): a larger one goes to a file.
const plainDownloadBytes = 200 * 1048576;

let video = null;  // the video being made
class VideoCancelled extends Error {}
maker.videoSaves = 0;

const canEncodeVideo = () => typeof VideoEncoder !== 'undefined' && typeof VideoFrame !== 'undefined';

async function saveVideo() {
  if (maker.state !== 'ready') return;
  status('');
  if (!canEncodeVideo()) { status(say('videoNoEncoder')); return; }
  maker.state = 'video';
  const job = video = { cancelled: false, failure: null, wake: null, writable: null, program: null, canvas: null };
  $('video-making').hidden = false;
  $('save-video').disabled = true;
  showVideoProgress(0, 0, say('videoSound'));
  try {
    await makeVideo(job, $('video-size').value);
  } catch (error) {
    if (!(error instanceof VideoCancelled) && !job.cancelled) {
      console.warn(error);
      maker.videoFailure = String(error && error.message || error);
      status(say('videoFailed') + ' ' + maker.videoFailure);
    }
    await stopVideo(job);
  } finally {
    releaseFrameProgram(job);
    if (helper) helper._intro_music_close();
    video = null;
    $('video-making').hidden = true;
    $('save-video').disabled = false;
    maker.state = 'ready';
    requestStill();
  }
}

// Cancel: every encoder and the output closed now; the job's next step sees it.
function cancelVideo() {
  if (!video || video.cancelled) return;
  video.cancelled = true;
  status(say('videoCancelled'));
  stopVideo(video);
  if (video.wake) video.wake();
}
async function stopVideo(job) {
  for (const encoder of [job.videoEncoder, job.audioEncoder]) {
    if (encoder && encoder.state !== 'closed') encoder.close();
  }
  if (job.aac) job.aac._intro_aac_close();
  const output = job.output;
  job.output = null;
  if (output && output.state !== 'canceled' && output.state !== 'finalized') await output.cancel().catch(() => {});
  // The file the giver chose: its writes thrown away, the empty file removed.
  if (job.writable) await job.writable.abort().catch(() => {});
  if (job.fileHandle && job.fileHandle.remove) await job.fileHandle.remove().catch(() => {});
}
function checkVideo(job) {
  if (job.cancelled) throw new VideoCancelled();
  if (job.failure) throw job.failure;
}

async function makeVideo(job, size) {
  const [width, height] = size.split('x').map(Number);
  const config = { codec: videoCodec, width, height, bitrate: videoBitRates[size], framerate: videoFps,
                   avc: { format: 'avc' } };
  const support = await VideoEncoder.isConfigSupported(config).catch(() => null);
  checkVideo(job);
  if (!support || !support.supported) { status(say('videoNoEncoder')); return; }

  // The helper renders the music from the files as they stand (and its stills must show them too).
  if (sync('/show', fileSet('show'))) helper._intro_prepare_again();
  const song = JSON.parse(helper.ccall('intro_music_open', 'string', [], []));
  if (song.error) throw new Error(song.error);
  // Asked while the click still counts as the giver's: the browser shows its file chooser
  // only then.
  const estimate = Math.max(0, song.seconds) * (config.bitrate + audioBitRate) / 8;
  if (estimate > plainDownloadBytes) {
    if (window.showSaveFilePicker) {
      try {
        job.fileHandle = await window.showSaveFilePicker({ suggestedName: 'greeting.mp4',
          types: [{ description: 'MP4', accept: { 'video/mp4': ['.mp4'] } }] });
      } catch (error) {
        if (error.name === 'AbortError') throw new VideoCancelled();
        throw error;
      }
      job.writable = await job.fileHandle.createWritable();
      checkVideo(job);
    } else {
      status(say('videoLarge'));
    }
  }

  const sound = await encodeMusic(job, song.rate);
  // As intro-record: the last frame starts before the music ends.
  const frames = Math.ceil(sound.frames * videoFps / song.rate);
  const program = await startFrameProgram(job, width, height);
  checkVideo(job);

  const M = Mediabunny;
  const target = job.writable ? new M.StreamTarget(new WritableStream({
    write: (chunk) => job.writable.write(chunk),
    // A cancelled output closes its stream too; the file must not keep what it holds.
    close: () => (job.cancelled ? undefined : job.writable.close()),
  }), { chunked: true }) : new M.BufferTarget();
  const output = job.output = new M.Output({
    format: new M.Mp4OutputFormat({ fastStart: job.writable ? 'reserve' : 'in-memory' }),
    target,
  });
  const videoTrack = new M.EncodedVideoPacketSource('avc');
  const audioTrack = new M.EncodedAudioPacketSource('aac');
  output.addVideoTrack(videoTrack, { frameRate: videoFps, maximumPacketCount: frames });
  output.addAudioTrack(audioTrack, { maximumPacketCount: sound.packets.length });
  await output.start();
  checkVideo(job);

  // The file interleaves sound and picture by time: the sound up to each frame before it.
  let nextSound = 0;
  const soundUpTo = async (seconds) => {
    while (nextSound < sound.packets.length && sound.packets[nextSound].timestamp <= seconds) {
      await audioTrack.add(sound.packets[nextSound], nextSound === 0 ? sound.meta : undefined);
      sound.packets[nextSound++] = null;
    }
  };
  let muxed = Promise.resolve();
  const encoder = job.videoEncoder = new VideoEncoder({
    output: (chunk, meta) => {
      const packet = M.EncodedPacket.fromEncodedChunk(chunk);
      muxed = muxed.then(() => soundUpTo(packet.timestamp)).then(() => videoTrack.add(packet, meta))
        .catch((error) => { job.failure = job.failure || error; });
    },
    error: (error) => { job.failure = job.failure || error; if (job.wake) job.wake(); },
  });
  encoder.configure(config);

  const frameMicroseconds = 1e6 / videoFps;
  const started = performance.now();
  for (let n = 0; n < frames; ++n) {
    program._intro_video_frame(n, videoFps);
    // Taken before the browser shows the canvas, while the drawing is there.
    const frame = new VideoFrame(job.canvas, { timestamp: Math.round(n * frameMicroseconds),
                                               duration: Math.round(frameMicroseconds) });
    encoder.encode(frame, { keyFrame: n % (2 * videoFps) === 0 });
    frame.close();
    // A few frames queued at most, so that memory stays flat however long the show.
    while (encoder.encodeQueueSize > 2) { await encoderDequeued(job, encoder); checkVideo(job); }
    await muxed;
    if (n % 10 === 9 || n === frames - 1) {
      const spent = (performance.now() - started) / 1000;
      showVideoProgress((n + 1) / frames, n + 1, leftWords(spent / (n + 1) * (frames - n - 1)), frames);
      // The page redraws and hears Cancel.
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    checkVideo(job);
  }
  await encoder.flush();
  await muxed;
  checkVideo(job);
  await soundUpTo(Infinity);
  await output.finalize();
  checkVideo(job);
  job.output = null;
  if (!job.writable) download(new Blob([target.buffer], { type: 'video/mp4' }), 'greeting.mp4');
  job.writable = null;
  job.fileHandle = null;
  maker.videoSaves++;
  status(say('videoSaved'));
}

function encoderDequeued(job, encoder) {
  return new Promise((resolve) => {
    job.wake = resolve;
    if ('ondequeue' in encoder) encoder.addEventListener('dequeue', () => resolve(), { once: true });
    else setTimeout(resolve, 5);
  }).then(() => { job.wake = null; });
}

// The music as intro-record renders it, in AAC-LC packets: {packets, meta (the decoder's
// configuration, for the first packet), frames (sample frames of music)}.
async function encodeMusic(job, rate) {
  const packets = [];
  let meta = null;
  const browserConfig = { codec: 'mp4a.40.2', sampleRate: rate, numberOfChannels: 2, bitrate: audioBitRate };
  const browserAac = typeof AudioEncoder !== 'undefined' &&
    ((await AudioEncoder.isConfigSupported(browserConfig).catch(() => null)) || {}).supported;
  checkVideo(job);
  let encode, finish;
  if (browserAac) {
    const encoder = job.audioEncoder = new AudioEncoder({
      output: (chunk, chunkMeta) => {
        packets.push(Mediabunny.EncodedPacket.fromEncodedChunk(chunk));
        if (!meta && chunkMeta && chunkMeta.decoderConfig) meta = chunkMeta;
      },
      error: (error) => { job.failure = job.failure || error; },
    });
    encoder.configure(browserConfig);
    encode = (pcm, frames, at) => encoder.encode(new AudioData({ format: 's16', sampleRate: rate, numberOfChannels: 2,
      numberOfFrames: frames, timestamp: Math.round(at * 1e6 / rate), data: pcm }));
    finish = () => encoder.flush();
  } else {
    const aac = job.aac = await createAac({ noInitialRun: true, print: (l) => console.log(l), printErr: (l) => console.warn(l) });
    checkVideo(job);
    const input = aac._intro_aac_open(rate, 2, audioBitRate);
    if (!input) throw new Error('the AAC encoder takes no ' + rate + ' Hz stereo');
    meta = { decoderConfig: { codec: 'mp4a.40.2', sampleRate: rate, numberOfChannels: 2,
                              description: audioSpecificConfig(rate, 2) } };
    const pending = new Int16Array(2 * aacFrames);
    let filled = 0;
    const packet = () => {
      aac.HEAP16.set(pending, input >> 1);
      const bytes = aac._intro_aac_encode();
      if (bytes < 0) throw new Error('the AAC encoder failed');
      const at = aac._intro_aac_packet();
      const k = packets.length;
      packets.push(new Mediabunny.EncodedPacket(aac.HEAPU8.slice(at, at + bytes), 'key', k * aacFrames / rate, aacFrames / rate));
      filled = 0;
    };
    encode = (pcm) => {
      for (let i = 0; i < pcm.length;) {
        const take = Math.min(pcm.length - i, pending.length - filled);
        pending.set(pcm.subarray(i, i + take), filled);
        filled += take;
        i += take;
        if (filled === pending.length) packet();
      }
    };
    // The last packet filled up with silence.
    finish = () => { if (filled > 0) { pending.fill(0, filled); packet(); } };
  }
  let frames = 0;
  for (let got; (got = helper._intro_music_render(musicChunk)) > 0;) {
    // A view, not a copy: both encoders copy what they are given before the next render.
    const at = helper._intro_music_samples() >> 1;
    encode(helper.HEAP16.subarray(at, at + 2 * got), got, frames);
    frames += got;
    if (frames % (8 * musicChunk) === 0) await new Promise((resolve) => setTimeout(resolve, 0));
    checkVideo(job);
  }
  helper._intro_music_close();
  await finish();
  checkVideo(job);
  if (!frames) throw new Error('the music plays no sound');
  if (!meta) throw new Error('the sound encoder gave no configuration');
  return { packets, meta, frames };
}

// MPEG-4 AudioSpecificConfig: AAC-LC (object type 2), the rate's index, the channels.
function audioSpecificConfig(rate, channels) {
  const index = [96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350].indexOf(rate);
  return new Uint8Array([(2 << 3) | (index >> 1), ((index & 1) << 7) | (channels << 3)]);
}

// The program that draws the frames: started with the files in its canvas of the video's
// size, which takes the id "canvas" the program looks for while the video is made.
function startFrameProgram(job, width, height) {
  const canvas = job.canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  $('video-view').replaceChildren(canvas);
  preview.id = 'preview';
  canvas.id = 'canvas';
  return new Promise((resolve, reject) => {
    const module = job.program = showProgram(canvas, (event, value) => {
      if (event === 'workshop') {
        // It never plays: its sound is not needed.
        const audio = module.SDL2 && module.SDL2.audioContext;
        if (audio && audio.state !== 'closed') audio.close();
        resolve(module);
      } else if (event === 'end') {
        reject(new Error('the program stopped (' + value + ')'));
      }
    });
    createIntro(module).then(() => module.callMain(['--workshop'])).catch(reject);
  });
}
function releaseFrameProgram(job) {
  if (job.canvas) {
    // The browser keeps few WebGL contexts at once: this one goes now, not when collected.
    const gl = job.canvas.getContext('webgl');
    const lose = gl && gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    job.canvas.remove();
    job.canvas = null;
  }
  const audio = job.program && job.program.SDL2 && job.program.SDL2.audioContext;
  if (audio && audio.state !== 'closed') audio.close();
  job.program = null;
  preview.id = 'canvas';
}

function leftWords(seconds) {
  const s = Math.round(seconds);
  return (s >= 60 ? Math.floor(s / 60) + ' ' + say('minutes') + ' ' : '') + (s % 60) + ' ' + say('seconds') + ' ' + say('videoLeft');
}
function showVideoProgress(fraction, frame, left, frames) {
  $('video-progress').value = fraction;
  maker.videoFrames = frame;
  $('video-done').textContent = frames
    ? (frame / videoFps).toFixed(1) + ' / ' + (frames / videoFps).toFixed(1) + ' ' + say('seconds') + ' ' + say('videoMade') + ' · ' + left
    : left;
}

$('save-video').addEventListener('click', saveVideo);
$('video-cancel').addEventListener('click', cancelVideo);
