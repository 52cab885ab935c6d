// The program's findings in the page's words: each finding comes as data (kind, item,
// code, values; main/web_findings.h) and is worded here from its code and values, in
// English or Russian. A code with no Russian wording shows in English; a code this page
// does not know at all shows the program's own English. maker_test.js lists the codes
// with no Russian wording and fails on a code of the program's that has no wording here.

// minutes and seconds from whole seconds (as the values hold them).
const inMinutes = (seconds, min, s) => Math.floor(Number(seconds) / 60) + ' ' + min + ' ' + (Number(seconds) % 60) + ' ' + s;
const enTime = (seconds) => inMinutes(seconds, 'min', 's');
const ruTime = (seconds) => inMinutes(seconds, 'мин', 'с');
const size = (v, width = 'width', height = 'height') => v[width] + ' x ' + v[height];
const withAdvice = (text, v) => (v.advice ? text + '; ' + v.advice : text);
const musicName = (v) => v.path + (v.format ? ', ' + v.format + ',' : '');

// What characters of a script are called, by the script's ISO 15924 tag ("Zsye": emoji).
const scriptNames = {
  Arab: ['Arabic letter', 'арабских букв'], Armn: ['Armenian letter', 'армянских букв'],
  Beng: ['Bengali letter', 'бенгальских букв'], Cyrl: ['Cyrillic letter', 'кириллических букв'],
  Deva: ['Devanagari letter', 'букв деванагари'], Ethi: ['Ethiopic letter', 'эфиопских букв'],
  Geor: ['Georgian letter', 'грузинских букв'], Grek: ['Greek letter', 'греческих букв'],
  Gujr: ['Gujarati letter', 'букв гуджарати'], Guru: ['Gurmukhi letter', 'букв гурмукхи'],
  Hang: ['Korean letter', 'корейских букв'], Hani: ['Chinese character', 'китайских иероглифов'],
  Hebr: ['Hebrew letter', 'букв иврита'], Hira: ['Hiragana letter', 'знаков хираганы'],
  Kana: ['Katakana letter', 'знаков катаканы'], Khmr: ['Khmer letter', 'кхмерских букв'],
  Knda: ['Kannada letter', 'букв каннада'], Laoo: ['Lao letter', 'лаосских букв'],
  Latn: ['Latin letter', 'латинских букв'], Mlym: ['Malayalam letter', 'букв малаялам'],
  Mymr: ['Myanmar letter', 'бирманских букв'], Sinh: ['Sinhala letter', 'сингальских букв'],
  Taml: ['Tamil letter', 'тамильских букв'], Telu: ['Telugu letter', 'букв телугу'],
  Thai: ['Thai letter', 'тайских букв'], Tibt: ['Tibetan letter', 'тибетских букв'],
  Zsye: ['emoji', 'эмодзи'],
};
function missingCharacters(v, language) {
  const name = scriptNames[v.script];
  const codePoints = name ? '' : ' (' + v.codePoints + ')';
  if (language === 1) {
    return withAdvice('ни в одном шрифте здесь нет ' + (name ? name[1] : 'знаков') + ' (' + v.count + '): ' +
      v.characters + codePoints, v);
  }
  const one = name ? name[0] : 'character';
  const plural = v.count === '1' || one === 'emoji' ? one : one + 's';
  return withAdvice('no font here has ' + v.count + ' ' + plural + ': ' + v.characters + codePoints, v);
}

// code -> [English, Russian or null], each a function of the values.
const findingWords = {
  'music-silent': [(v) => v.reason + '; the show will run silent until Escape', (v) => v.reason + '; показ пойдёт без звука до Escape'],
  'music-too-short': [
    (v) => musicName(v) + ' plays ' + enTime(v.seconds) + ' and the show ends with it, before the last page has shown (until ' + enTime(v.pagesEnd) + ')',
    (v) => musicName(v) + ' играет ' + ruTime(v.seconds) + ', и показ кончится вместе с ней, раньше последней страницы (до ' + ruTime(v.pagesEnd) + ')'],
  'music-plays': [
    (v) => musicName(v) + ' plays ' + enTime(v.seconds) + '; all five pages (until ' + enTime(v.pagesEnd) + ') show before it ends',
    (v) => musicName(v) + ' играет ' + ruTime(v.seconds) + '; все пять страниц (до ' + ruTime(v.pagesEnd) + ') успевают показаться'],
  'music-passed-over': [(v) => 'playing ' + v.path + '; not ' + v.others + ' (one music file is played)',
    (v) => 'играет ' + v.path + '; не ' + v.others + ' (играет один файл музыки)'],
  'photo-unloaded': [(v) => v.path + ' cannot be loaded (' + v.reason + '); its card shows another picture instead',
    (v) => v.path + ' не открывается (' + v.reason + '); на её карточке будет другая картинка'],
  'photo-heic': [(v) => v.heic + ' is a HEIC photo; the show reads JPEG: save it as JPEG as ' + v.path,
    (v) => v.heic + ' — фотография HEIC; показ читает JPEG: сохраните её как JPEG под именем ' + v.path],
  'photo-not-4-3': [(v) => v.path + ' is ' + size(v) + ', not 4:3; it is stretched on its 4:3 card',
    (v) => v.path + ': ' + size(v) + ', не 4:3; на карточке 4:3 будет растянута'],
  'photo-too-large': [
    (v) => v.path + ' is ' + size(v) + ' in ' + v.kilobytes + ' KB, far larger than needed (1024 x 768 is plenty); it only makes the start slower',
    (v) => v.path + ': ' + size(v) + ', ' + v.kilobytes + ' КБ, намного больше нужного (хватает 1024 x 768); это только замедляет начало'],
  'photo-ok': [(v) => v.path + ', ' + size(v), (v) => v.path + ', ' + size(v)],
  'mask-unloaded': [(v) => v.path + ' cannot be loaded (' + v.reason + '); its notes show as squares',
    (v) => v.path + ' не открывается (' + v.reason + '); её ноты будут квадратами'],
  'mask-not-grey': [(v) => v.path + ' is not grey; its brightness becomes the notes\' outline, so use a black and white picture',
    (v) => v.path + ' не серая; её яркость становится контуром нот, нужна чёрно-белая картинка'],
  'mask-ok': [(v) => v.path + ', ' + size(v) + ', grey', (v) => v.path + ', ' + size(v) + ', серая'],
  'note-unloaded': [(v) => v.path + ' cannot be loaded (' + v.reason + '); its sprites show another picture instead',
    (v) => v.path + ' не открывается (' + v.reason + '); её спрайты покажут другую картинку'],
  'note-mask-size': [
    (v) => v.path + ' is ' + size(v) + ' but its mask ' + v.mask + ' is ' + size(v, 'maskWidth', 'maskHeight') + '; a note shows as a square unless its mask has its size',
    (v) => v.path + ': ' + size(v) + ', а её маска ' + v.mask + ': ' + size(v, 'maskWidth', 'maskHeight') + '; нота будет квадратом, пока размеры не совпадут'],
  'note-ok': [(v) => v.path + ', ' + size(v), (v) => v.path + ', ' + size(v)],
  'texts-own': [(v) => v.file + ', five pages that fit; fonts: ' + v.fonts, (v) => v.file + ', пять страниц помещаются; шрифты: ' + v.fonts],
  'texts-built-in': [(v) => 'built-in (there is no ' + v.file + ')', (v) => 'встроенные (' + v.file + ' нет)'],
  'texts-built-in-until': [(v) => 'the show plays the built-in pages until ' + v.file + ' can be read',
    (v) => 'показ идёт со встроенными страницами, пока ' + v.file + ' не удастся прочитать'],
  'texts-as-they-stand': [
    (v) => 'until ' + v.file + ' is put right, the show draws its pages as they stand: a line too wide cut at the page\'s edge, a character no font has as a box, the first ' + v.lines + ' lines of a longer page',
    (v) => 'пока ' + v.file + ' не исправлен, показ рисует страницы как есть: слишком широкая строка обрезана у края страницы, знак, которого нет ни в одном шрифте, — рамкой, из длинной страницы — первые ' + v.lines + ' строк'],
  'font-missing': [() => 'no font found; the pages will show no text (apt-get install fonts-paratype)',
    () => 'шрифт не найден; на страницах не будет текста (apt-get install fonts-paratype)'],
  'font-other': [
    (v) => 'the pages will use ' + v.family + ', not ' + v.designed + ', the face they are laid out for; lines may be too wide (apt-get install fonts-paratype)',
    (v) => 'страницы будут в шрифте ' + v.family + ', а не ' + v.designed + ', под который они свёрстаны; строки могут не поместиться (apt-get install fonts-paratype)'],
  'font-designed': [(v) => v.family + ', the face the pages are laid out for', (v) => v.family + ', под который свёрстаны страницы'],
  // The texts' own problems (show/text_problem.cpp).
  'file-unopened': [(v) => v.reason, null],
  'file-too-large': [() => 'larger than 1 MB; five pages of text are a few kilobytes',
    () => 'больше 1 МБ; пять страниц текста занимают несколько килобайт'],
  'file-unreadable': [(v) => 'cannot be read (' + v.reason + ')', (v) => 'не читается (' + v.reason + ')'],
  'page-count': [(v) => v.pages + (v.pages === '1' ? ' page' : ' pages') + '; the show needs ' + v.wanted + ', from "=== page 0" to "=== page ' + v.last + '"',
    (v) => 'страниц: ' + v.pages + '; показу нужно ' + v.wanted + ', от «=== page 0» до «=== page ' + v.last + '»'],
  'page-marker': [(v) => 'a line starting with "===" must be "=== page ' + v.expected + '" or "=== end"',
    (v) => 'строка, начинающаяся с «===», должна быть «=== page ' + v.expected + '» или «=== end»'],
  'page-order': [(v) => 'pages go in order from 0: this one must be "=== page ' + v.expected + '"',
    (v) => 'страницы идут по порядку с 0: здесь должна быть «=== page ' + v.expected + '»'],
  'not-utf8': [() => 'not UTF-8 text (save the file in the UTF-8 encoding)', () => 'текст не в UTF-8 (сохраните файл в кодировке UTF-8)'],
  'empty-line': [() => 'an empty line ends the page here; a blank line must hold one space',
    () => 'пустая строка здесь заканчивает страницу; в пустой строке должен быть пробел'],
  'tab': [() => 'a tab cannot be drawn; use spaces', () => 'табуляцию нельзя нарисовать; используйте пробелы'],
  'carriage-return': [() => 'a carriage return inside the line cannot be drawn', () => 'возврат каретки внутри строки нельзя нарисовать'],
  'control-character': [(v) => 'an invisible control character (byte ' + v.byte + ') cannot be drawn',
    (v) => 'невидимый управляющий знак (байт ' + v.byte + ') нельзя нарисовать'],
  'byte-0x98': [() => 'byte 0x98 is no character in Windows-1251', () => 'байт 0x98 не знак в Windows-1251'],
  'too-many-lines': [(v) => 'page ' + v.page + ' has more than ' + v.lines + ' lines; this line and those after it fall below the screen',
    (v) => 'на странице ' + v.page + ' больше ' + v.lines + ' строк; эта строка и следующие уходят за нижний край'],
  'missing-characters': [(v) => missingCharacters(v, 0), (v) => missingCharacters(v, 1)],
  'too-wide': [(v) => 'the line is ' + v.pixels + ' pixels wide; at most ' + v.room + ' fit on the page',
    (v) => 'ширина строки ' + v.pixels + ' пикселей; на страницу помещается не больше ' + v.room],
  'no-line-break': [() => 'the last line has no line break, so it is not drawn', () => 'у последней строки нет перевода строки, и она не рисуется'],
};

// A finding's sentence in the page's language, `values` in place of its own where given.
function findingText(finding, values = finding.values) {
  const words = findingWords[finding.code];
  if (!words) return finding.english;
  return (russian && words[1] ? words[1] : words[0])(values);
}
