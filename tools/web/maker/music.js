// The music the owner brings: a module or a song, saved under the name the show takes it
// by, as much of it as the show reads (a song's tags and cover art are left out). What
// the program cannot play is named at the item, and the music stays as it was.

async function setMusic(file) {
  await helperReady;
  const refuse = (text) => { maker.refusedMusic = text; checkMusic(); };
  const bytes = await broughtBytes(file, 'songTooLarge', refuse);
  if (!bytes) return;
  const { answer, named } = await askAbout('intro_brought_music', file.name, bytes);
  const music = JSON.parse(answer);
  if (!music.saveAs) {
    refuse(sayWith('notMusic', { reason: named(music.reason) }));
    return;
  }
  maker.music = { name: file.name, path: music.saveAs, bytes: bytes.subarray(music.start, music.end) };
  maker.refusedMusic = null;
  checkMusic();
}
