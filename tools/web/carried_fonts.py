#!/usr/bin/python3
"""Writes the fonts the maker page carries, so that what a giver types in most scripts,
and colour emoji, shows with no font added. From Debian's packages, at package time:

- fonts-noto-core: Noto Sans (Latin, Greek and Cyrillic beyond the page font) and the
  Noto Sans of Hebrew, Arabic, the Indic scripts, Thai, Lao, Khmer, Myanmar, Georgian
  and Armenian, whole but without their TrueType hints (the show draws with
  FreeType's light target, which auto-hints TrueType outlines and never runs them);
- fonts-noto-cjk: Noto Sans CJK SC, cut with HarfBuzz's subsetter to the characters in
  common use (below), hints kept (FreeType's light target uses CFF hints), without the
  vertical and per-language glyph forms that horizontal text never reaches;
- fonts-noto-color-emoji: Noto Color Emoji whole (skin tones, ZWJ sequences, flags), its
  pictures scaled from the 109 ppem strike to 32 ppem in 64 colours: the pages draw
  emoji 24 pixels high on their 1024-pixel texture.

The characters in common use (unicode-data's Unihan and Python's CJK codecs):
- Chinese: the 3500 characters of level 1 of the Table of General Standard Chinese
  Characters (2013), Unihan's kTGH up to 3500;
- Japanese: the kana and the 2965 kanji of JIS X 0208 level 1 (Unihan's kJis0, rows
  16-47), which hold nearly all jōyō kanji;
- Korean: the 2350 Hangul syllables of KS X 1001 (EUC-KR rows 0xB0-0xC8);
- the CJK punctuation and full-width forms.

Usage: carried_fonts.py FOLDER (Debian's python3 with python3-fonttools and python3-pil;
hb-subset from libharfbuzz-bin). The fonts are written into FOLDER (created) by the names
the maker page carries them under; nothing is done when FOLDER already holds what this
script and these sources make.
"""
import bz2
import hashlib
import io
import multiprocessing
import os
import subprocess
import sys

NOTO = '/usr/share/fonts/truetype/noto/'
CJK = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc'
CJK_SC = 2  # the face index of Noto Sans CJK SC in that collection
EMOJI = NOTO + 'NotoColorEmoji.ttf'
UNIHAN = '/usr/share/unicode/Unihan_OtherMappings.txt.bz2'
SCRIPTS = ['', 'Hebrew', 'Arabic', 'Devanagari', 'Bengali', 'Gurmukhi', 'Gujarati', 'Oriya', 'Tamil', 'Telugu',
           'Kannada', 'Malayalam', 'Sinhala', 'Thai', 'Lao', 'Khmer', 'Myanmar', 'Georgian', 'Armenian']
# Not carried, to keep the maker page within 25 MB: Ethiopic (250 KB, 340 KB in the page);
# "Add fonts…" takes it.
EMOJI_PPEM = 32
EMOJI_COLOURS = 64
# Forms that horizontal text in the fallback's own language never reaches.
CJK_DROPPED_FEATURES = 'locl,vert,vrt2,vkrn,vpal,valt,vhal,vjmo'


def common_cjk_characters():
    characters = set()
    with bz2.open(UNIHAN, 'rt', encoding='utf-8') as table:
        for line in table:
            if line.startswith('#') or not line.strip():
                continue
            code, field, value = line.rstrip('\n').split('\t')
            if field == 'kTGH' and any(int(entry.split(':')[1]) <= 3500 for entry in value.split()):
                characters.add(int(code[2:], 16))
            elif field == 'kJis0' and 16 <= int(value[:2]) <= 47:
                characters.add(int(code[2:], 16))
    for first in range(0xB0, 0xC9):
        for second in range(0xA1, 0xFF):
            try:
                characters.add(ord(bytes([first, second]).decode('euc_kr')))
            except UnicodeDecodeError:
                pass
    ranges = [(0x3000, 0x3100), (0x31F0, 0x3200), (0xFF01, 0xFFA0), (0xFFE0, 0xFFEF)]  # punctuation, kana, full width
    for start, end in ranges:
        characters.update(range(start, end))
    return characters


def subset(source, out, options):
    subprocess.run(['hb-subset', '--font-file=' + source, '--output-file=' + out, '--name-IDs=*'] + options,
                   check=True)


def smaller_picture(data, scale):
    from PIL import Image
    picture = Image.open(io.BytesIO(data)).convert('RGBA')
    size = (max(1, round(picture.width * scale)), max(1, round(picture.height * scale)))
    picture = picture.resize(size, Image.LANCZOS)
    picture = picture.quantize(colors=EMOJI_COLOURS, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.NONE)
    out = io.BytesIO()
    picture.save(out, 'PNG', optimize=True)
    return out.getvalue()


def scale_metrics(metrics, scale):
    for field in ('height', 'width', 'BearingX', 'BearingY', 'Advance',
                  'horiBearingX', 'horiBearingY', 'horiAdvance', 'vertBearingX', 'vertBearingY', 'vertAdvance'):
        if hasattr(metrics, field):
            setattr(metrics, field, round(getattr(metrics, field) * scale))


def small_emoji(out):
    from fontTools.ttLib import TTFont
    font = TTFont(EMOJI)
    strike = font['CBLC'].strikes[0]
    sizes = strike.bitmapSizeTable
    scale = EMOJI_PPEM / sizes.ppemY
    glyphs = list(font['CBDT'].strikeData[0].values())
    with multiprocessing.Pool() as pool:
        pictures = pool.starmap(smaller_picture, [(glyph.imageData, scale) for glyph in glyphs])
    for glyph, picture in zip(glyphs, pictures):
        glyph.imageData = picture
        # The picture's own size, so that no rounding leaves the two apart.
        glyph.metrics.width, glyph.metrics.height = (int.from_bytes(picture[16:20], 'big'),
                                                     int.from_bytes(picture[20:24], 'big'))
        for field in ('BearingX', 'BearingY', 'Advance'):
            setattr(glyph.metrics, field, round(getattr(glyph.metrics, field) * scale))
    for table in strike.indexSubTables:
        if hasattr(table, 'metrics'):
            scale_metrics(table.metrics, scale)
    sizes.ppemX = sizes.ppemY = EMOJI_PPEM
    for line in (sizes.hori, sizes.vert):
        for field in ('ascender', 'descender', 'widthMax', 'minOriginSB', 'minAdvanceSB', 'maxBeforeBL', 'minAfterBL'):
            setattr(line, field, round(getattr(line, field) * scale))
    font.save(out)


def sources():
    return [NOTO + 'NotoSans%s-Regular.ttf' % script for script in SCRIPTS] + [CJK, EMOJI, UNIHAN]


def stamp():
    made = hashlib.sha256()
    with open(os.path.abspath(__file__), 'rb') as script:
        made.update(script.read())
    for path in sources():
        info = os.stat(path)
        made.update(f'{path} {info.st_size} {info.st_mtime_ns}\n'.encode())
    return made.hexdigest()


def main(argv):
    if len(argv) != 2:
        print('usage: carried_fonts.py FOLDER', file=sys.stderr)
        return 2
    folder = argv[1]
    stamp_path = os.path.join(folder, '.made')
    try:
        wanted = stamp()
    except OSError as error:
        print(f'carried_fonts.py: {error.filename}: {error.strerror}', file=sys.stderr)
        return 1
    try:
        with open(stamp_path) as made:
            if made.read() == wanted:
                return 0
    except OSError:
        pass
    # Made afresh in a folder beside, then put in place: a stopped run leaves no half set.
    work = folder + '.part'
    subprocess.run(['rm', '-rf', work], check=True)
    os.makedirs(work)
    for script in SCRIPTS:
        name = 'NotoSans%s-Regular.ttf' % script
        subset(NOTO + name, os.path.join(work, name), ['--unicodes=*', '--no-hinting'])
    characters = os.path.join(work, 'cjk-characters.txt')
    with open(characters, 'w', encoding='utf-8') as out:
        out.write(','.join('%X' % c for c in sorted(common_cjk_characters())))
    subset(CJK, os.path.join(work, 'NotoSansCJKsc-Regular.otf'),
           ['--face-index=%d' % CJK_SC, '--unicodes-file=' + characters, '--layout-features-=' + CJK_DROPPED_FEATURES])
    os.remove(characters)
    small_emoji(os.path.join(work, 'NotoColorEmoji.ttf'))
    with open(os.path.join(work, '.made'), 'w') as made:
        made.write(wanted)
    subprocess.run(['rm', '-rf', folder], check=True)
    os.rename(work, folder)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
