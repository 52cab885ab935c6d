// The five pages of texts, greetings.txt in and out, and the fonts the owner brings.

function fillPages(pages) {
  pages.forEach((text, i) => {
    if (text === null) return;
    maker.texts[i] = text;
    $('page-' + i).value = text;
  });
}

// A greetings.txt read by the program: its pages (as far as it has them) into the forms.
async function openTexts(file) {
  await helperReady;
  const bytes = await broughtBytes(file, 'fileTooLarge', status);
  if (!bytes) return;
  helper.FS.mkdirTree('/drop');
  helper.FS.writeFile('/drop/greetings.txt', bytes);
  helper.FS.chdir('/drop');
  let read;
  try { read = JSON.parse(helper.ccall('intro_greeting_pages', 'string', [], [])); } finally {
    helper.FS.unlink('/drop/greetings.txt');
    helper.FS.chdir('/show');
  }
  fillPages(read.pages);
  status(read.problems.map(generalText).join('\n'));
  checkTexts();
  requestStill();
}

function buildPages() {
  const box = $('pages');
  box.replaceChildren();
  maker.windows.forEach(([start, end], i) => {
    const wrap = document.createElement('div');
    const label = document.createElement('label');
    label.htmlFor = 'page-' + i;
    // Numbered as greetings.txt and the checks number them.
    label.textContent = say('page') + ' ' + i + ' (' + start + '–' + end + ' ' + say('seconds') + ')';
    const area = document.createElement('textarea');
    area.id = 'page-' + i;
    area.spellcheck = false;
    area.value = maker.texts[i];
    area.setAttribute('aria-describedby', 'page-verdicts-' + i);
    area.addEventListener('input', () => { maker.texts[i] = area.value; textsChanged(); });
    // Typing on a page shows that page.
    area.addEventListener('focus', () => {
      const seconds = Number($('time').value);
      if (!(seconds > start && seconds < end)) { $('time').value = String(start + 5); requestStill(); }
    });
    const verdicts = document.createElement('ul');
    verdicts.className = 'verdicts';
    verdicts.id = 'page-verdicts-' + i;
    verdicts.setAttribute('aria-live', 'polite');
    wrap.append(label, area, verdicts);
    box.appendChild(wrap);
  });
  const marks = $('marks'), buttons = $('page-buttons'), span = Number($('time').max);
  marks.replaceChildren();
  buttons.replaceChildren();
  maker.windows.forEach(([start, end], i) => {
    const mark = document.createElement('span');
    mark.style.left = (100 * start / span) + '%';
    mark.style.width = (100 * (end - start) / span) + '%';
    mark.textContent = String(i);
    marks.appendChild(mark);
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = say('page') + ' ' + i;
    b.addEventListener('click', () => { $('time').value = String(start + 5); requestStill(); });
    buttons.appendChild(b);
  });
}

function saveTexts() {
  download(new Blob([composeTexts()], { type: 'text/plain;charset=utf-8' }), 'greetings.txt');
}

// --- Fonts the owner brings for the letters the page font lacks. ---

const fontFile = /\.(ttf|otf|ttc)$/i;
// A font is added when the font library opens it and its licence lets a greeting carry it.
async function addFonts(files) {
  files = Array.from(files);
  await helperReady;
  maker.refusedFonts = [];
  const refuse = (text) => maker.refusedFonts.push(text);
  for (const file of files) {
    const name = file.name.replace(/[^A-Za-z0-9._-]/g, '_');
    const bytes = await broughtBytes(file, 'fileTooLarge', refuse);
    if (!bytes) continue;
    const { answer } = await askAbout('intro_font_file', name, bytes);
    if (answer !== 'font') {
      refuse(sayWith(answer === 'restricted' ? 'fontRestricted' : 'notAFont', { name: file.name }));
      continue;
    }
    const font = { name, bytes };
    maker.fonts = maker.fonts.filter((f) => f.name !== font.name).concat([font]);
  }
  drawFontList();
  checkTexts();
  requestStill();
}
function drawFontList() {
  const refused = maker.refusedFonts.map((text) => {
    const item = document.createElement('li');
    item.className = 'problem';
    item.textContent = text;
    return item;
  });
  $('font-list').replaceChildren(...refused, ...maker.fonts.map((font) => {
    const item = document.createElement('li');
    item.textContent = font.name + ' (' + Math.round(font.bytes.length / 1024) + ' KB) ';
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = say('remove');
    remove.setAttribute('aria-label', say('remove') + ' ' + font.name);
    remove.addEventListener('click', () => {
      maker.fonts = maker.fonts.filter((f) => f !== font);
      drawFontList();
      checkTexts();
      requestStill();
    });
    item.appendChild(remove);
    return item;
  }));
}
