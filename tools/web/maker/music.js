// The music the owner brings: a module or a song, saved under the name the show looks for.

async function setMusic(file) {
  const extension = (/\.([A-Za-z0-9]+)$/.exec(file.name) || [])[1];
  const song = extension && songExtensions.includes(extension.toLowerCase());
  // The show takes a song by these names first, else the module.
  maker.music = { name: file.name, path: song ? 'music.' + extension.toLowerCase() : 'velorine.it',
                  bytes: new Uint8Array(await file.arrayBuffer()) };
  checkMusic();
}
