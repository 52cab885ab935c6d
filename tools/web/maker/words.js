// The page's words, in English and in Russian (when the browser's language is Russian).

const russian = /^ru\b/i.test(navigator.language || '');
const words = {
  title: ['Make a birthday greeting', 'Сделать поздравление'],
  intro: ['Bring photos, music and your texts, see every moment, and save one file to send. Nothing leaves your computer: this page sends nothing anywhere.',
          'Добавьте фотографии, музыку и свои тексты, посмотрите любой момент и сохраните один файл для отправки. Ничего не покидает ваш компьютер: страница ничего никуда не отправляет.'],
  photosTitle: ['1. Photos', '1. Фотографии'],
  photosHint: ['Up to nine photos (JPEG, PNG or WebP), shown in this order; drag one onto another to swap them. A slot left empty keeps its default picture.',
               'До девяти фотографий (JPEG, PNG или WebP) в этом порядке; перетащите одну на другую, чтобы поменять их местами. Пустое место оставляет картинку по умолчанию.'],
  addPhotos: ['Add photos…', 'Добавить фотографии…'],
  musicTitle: ['2. Music', '2. Музыка'],
  musicHint: ['A module (.it, .xm, .mod, .s3m…) or a song (.mp3, .ogg, .opus, .flac, .wav). The show ends when the music ends.',
              'Модуль (.it, .xm, .mod, .s3m…) или песня (.mp3, .ogg, .opus, .flac, .wav). Показ кончается вместе с музыкой.'],
  chooseMusic: ['Choose music…', 'Выбрать музыку…'],
  defaultMusic: ['Use the default music', 'Музыка по умолчанию'],
  textsTitle: ['3. Texts', '3. Тексты'],
  textsHint: ['Five pages, each shown for about 25 seconds. Every line shows as typed; start each greeting with a signature line "--- Name" and leave two empty lines between greetings.',
              'Пять страниц, каждая видна около 25 секунд. Каждая строка показывается как набрана; начинайте поздравление строкой подписи «--- Имя» и оставляйте две пустые строки между поздравлениями.'],
  openTexts: ['Open greetings.txt…', 'Открыть greetings.txt…'],
  defaultTexts: ['Back to the built-in texts', 'Вернуть встроенные тексты'],
  previewTitle: ['4. See any moment', '4. Любой момент'],
  previewHint: ['The picture shows the show at the moment on the slider, with your files.',
                'Картинка показывает момент, выбранный ползунком, с вашими файлами.'],
  moment: ['Moment', 'Момент'],
  playHere: ['Play from here', 'Играть отсюда'],
  saveMoment: ['Save this picture', 'Сохранить эту картинку'],
  saveTitle: ['5. Save', '5. Сохранить'],
  saveHint: ['One file, greeting.html, that plays the greeting in any browser, from disk or from any web host.',
             'Один файл, greeting.html, который играет поздравление в любом браузере, с диска или с любого сайта.'],
  saveGreeting: ['Save greeting', 'Сохранить поздравление'],
  saveTexts: ['Save greetings.txt', 'Сохранить greetings.txt'],
  dropHere: ['Drop photos, music or greetings.txt', 'Отпустите фотографии, музыку или greetings.txt'],
  stop: ['Stop', 'Стоп'],
  addFonts: ['Add fonts…', 'Добавить шрифты…'],
  fontsHint: ['Letters the page font lacks (Chinese, Arabic, Hindi, emoji…) need a font that has them: add one from your computer (Windows keeps its fonts in C:\\Windows\\Fonts). The greeting carries only the characters it uses.',
              'Буквам, которых нет в шрифте страниц (китайским, арабским, хинди, эмодзи…), нужен шрифт, в котором они есть: добавьте его со своего компьютера (Windows хранит шрифты в C:\\Windows\\Fonts). Поздравление возьмёт из него только нужные знаки.'],
  fontsCut: ['fonts cut to the greeting\'s characters:', 'шрифты урезаны до знаков поздравления:'],
  fontsNotCut: ['the fonts could not be cut, saved whole:', 'шрифты не удалось урезать, сохранены целиком:'],
  photo: ['Photo', 'Фото'],
  page: ['Page', 'Страница'],
  line: ['Line', 'Строка'],
  defaultPicture: ['default picture', 'картинка по умолчанию'],
  choose: ['Choose…', 'Выбрать…'],
  earlier: ['Earlier', 'Раньше'],
  later: ['Later', 'Позже'],
  remove: ['Remove', 'Убрать'],
  crop: ['Crop to 4:3', 'Обрезать до 4:3'],
  scaledWhenSaved: ['scaled down to the show\'s size when saved', 'при сохранении уменьшается до размера показа'],
  notAPicture: ['this browser cannot open it as a picture', 'этот браузер не может открыть его как картинку'],
  tooMany: ['nine photos are shown; not added:', 'показываются девять фотографий; не добавлены:'],
  defaultMusicName: ['default music', 'музыка по умолчанию'],
  preparing: ['Preparing…', 'Подготовка…'],
  ready: ['Ready.', 'Готово.'],
  saved: ['Saved greeting.html', 'Сохранён greeting.html'],
  seconds: ['s', 'с'],
  failed: ['The program did not start:', 'Программа не запустилась:'],
};
const say = (key) => words[key][russian ? 1 : 0];
// The findings are the program's, in English; on a Russian page the usual ones are said
// in Russian, the rest stay as they are.
const russianFindings = [
  [/^(.+) is (\d+) x (\d+), not 4:3; it is stretched on its 4:3 card$/, '$1: $2 x $3, не 4:3; на карточке 4:3 будет растянута'],
  [/^(.+) is (\d+) x (\d+) in (\d+) KB, far larger than needed \(1024 x 768 is plenty\); it only makes the start slower(.*)$/,
    '$1: $2 x $3, $4 КБ, намного больше нужного (хватает 1024 x 768); это только замедляет начало$5'],
  [/^(.+) cannot be loaded \((.+)\); its card shows another picture instead$/, '$1 не открывается ($2); на её карточке будет другая картинка'],
  [/^(.+) plays (\d+) min (\d+) s; all five pages \(until (\d+) min (\d+) s\) show before it ends$/,
    '$1 играет $2 мин $3 с; все пять страниц (до $4 мин $5 с) успевают показаться'],
  [/^(.+) plays (\d+) min (\d+) s and the show ends with it, before the last page has shown \(until (\d+) min (\d+) s\)$/,
    '$1 играет $2 мин $3 с, и показ кончится вместе с ней, раньше последней страницы (до $4 мин $5 с)'],
  [/^(.+); the show will run silent until Escape$/, '$1; показ пойдёт без звука до Escape'],
  [/^(Строка \d+: )the line is (\d+) pixels wide; at most (\d+) fit on the page$/, '$1ширина строки $2 пикселей; на страницу помещается не больше $3'],
  [/^(Строка \d+: )no font here has "(.+)" \((U\+[0-9A-F]+)\)$/, '$1ни в одном шрифте здесь нет «$2» ($3)'],
  [/^(Строка \d+: )page (\d+) has more than (\d+) lines; this line and those after it fall below the screen$/,
    '$1на странице $2 больше $3 строк; эта строка и следующие уходят за нижний край'],
  [/^texts: greetings\.txt, five pages that fit; fonts: (.*)$/, 'тексты: greetings.txt, пять страниц помещаются; шрифты: $1'],
  [/^texts: built-in \(there is no greetings\.txt\)$/, 'тексты: встроенные (greetings.txt нет)'],
  [/^font: PT Sans, the face the pages are laid out for$/, 'шрифт: PT Sans, под который свёрстаны страницы'],
];
const inWords = (text) => {
  if (!russian) return text;
  for (const [pattern, wording] of russianFindings) if (pattern.test(text)) return text.replace(pattern, wording);
  return text;
};
if (russian) document.documentElement.lang = 'ru';
for (const element of document.querySelectorAll('[data-say]')) element.textContent = say(element.dataset.say);
