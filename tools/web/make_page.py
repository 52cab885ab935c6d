#!/usr/bin/env python3
"""Writes the show's single web page: the page template, the program (one JavaScript
file with its wasm inside) and every file under a folder, packed as base64 in a data
block that the page writes into the program's file system at start.

Usage: make_page.py [--maker] PROGRAM_JS FILES_DIR OUT_HTML

With --maker: the maker's page instead, with the same program and files as its
defaults, the player page (template and script) it saves greetings as, the font
cutter, the HEIC decoder and the AAC encoder built beside the program (dudizu-fonts.js,
dudizu-heic.js, dudizu-aac.js), the fonts it carries for the giver's words
(carried-fonts/ beside the program, written by carried_fonts.py), and the MP4 muxer
mediabunny (npm, tools/web/node_modules) with its licence.

FILES_DIR holds what the show reads, by the paths it reads them (velorine.it,
textures/*.jpg, greetings.txt, PTS55F.ttf). Another tool may write a new page from an
old one by replacing the JSON in <script id="intro-files">; no compiler is needed.
"""
import base64
import json
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
# The maker page's script, one concern a file, joined in this order into one closure: a
# file may use what an earlier one declares when it runs, and anything at all from inside
# its functions (they run once the whole script has).
MAKER_PARTS = ['words.js', 'findings.js', 'state.js', 'carried_fonts.js', 'files.js', 'brought.js', 'checks.js', 'preview.js', 'photos.js',
               'framing.js', 'music.js', 'texts.js', 'saving.js', 'video.js', 'start.js']
# mediabunny's browser bundle: one script defining the global Mediabunny.
MEDIABUNNY = os.path.join(here, 'node_modules', 'mediabunny')
MEDIABUNNY_SCRIPT = os.path.join(MEDIABUNNY, 'dist', 'bundles', 'mediabunny.min.cjs')


def packed_files(folder):
    files = {}
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(root, name)
            if not os.path.isfile(path):
                continue
            relative = os.path.relpath(path, folder).replace(os.sep, '/')
            with open(path, 'rb') as f:
                files[relative] = base64.b64encode(f.read()).decode('ascii')
    return files


def carried_fonts(folder):
    if not os.path.isfile(os.path.join(folder, '.made')):
        raise OSError(2, 'not made (tools/web/carried_fonts.py makes it)', folder)
    return {name: text for name, text in packed_files(folder).items() if re.search(r'\.(ttf|otf)$', name)}


def read_text(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def maker_script():
    parts = [read_text(os.path.join(here, 'maker', name)) for name in MAKER_PARTS]
    return "(function () {\n'use strict';\n\n" + '\n'.join(parts) + '})();\n'


def main(argv):
    maker = len(argv) > 1 and argv[1] == '--maker'
    if maker:
        argv = argv[:1] + argv[2:]
    if len(argv) != 4:
        print('usage: make_page.py [--maker] PROGRAM_JS FILES_DIR OUT_HTML', file=sys.stderr)
        return 2
    program_path, folder, out = argv[1:]
    if not os.path.isdir(folder):
        print(f'make_page.py: {folder}: not a folder', file=sys.stderr)
        return 1
    try:
        template = read_text(os.path.join(here, 'page.html'))
        page = read_text(os.path.join(here, 'page.js'))
        maker_template = read_text(os.path.join(here, 'maker.html')) if maker else ''
        maker_page = maker_script() if maker else ''
        program = read_text(program_path)
        fonts_program = read_text(os.path.join(os.path.dirname(program_path), 'dudizu-fonts.js')) if maker else ''
        heic_program = read_text(os.path.join(os.path.dirname(program_path), 'dudizu-heic.js')) if maker else ''
        aac_program = read_text(os.path.join(os.path.dirname(program_path), 'dudizu-aac.js')) if maker else ''
        muxer = read_text(MEDIABUNNY_SCRIPT) if maker else ''
        muxer_licence = read_text(os.path.join(MEDIABUNNY, 'LICENSE')) if maker else ''
        muxer_version = json.loads(read_text(os.path.join(MEDIABUNNY, 'package.json')))['version'] if maker else ''
        carried = carried_fonts(os.path.join(os.path.dirname(program_path), 'carried-fonts')) if maker else {}

        files = packed_files(folder)
    except (OSError, UnicodeDecodeError) as error:
        print(f'make_page.py: {getattr(error, "filename", None) or program_path}: '
              f'{getattr(error, "strerror", None) or error}', file=sys.stderr)
        return 1
    for name, text in (('program', program), ('page script', page), ('maker script', maker_page),
                       ('font cutter', fonts_program), ('HEIC decoder', heic_program),
                       ('AAC encoder', aac_program), ('MP4 muxer', muxer), ('MP4 muxer\'s licence', muxer_licence)):
        # Inside a <script> element only "</script" can end it early.
        if re.search(r'</script', text, re.IGNORECASE):
            print(f'make_page.py: the {name} holds "</script"; it cannot be inlined', file=sys.stderr)
            return 1
    parts = {'@FILES@': json.dumps(files, separators=(',', ':')),
             '@PROGRAM@': program, '@PAGE@': page}
    if maker:
        # The player's template holds script elements of its own: as JSON, with every
        # "</" written "<\/", it cannot end the block it sits in.
        player = json.dumps({'template': template, 'page': page}, separators=(',', ':'))
        parts = {'@FILES@': parts['@FILES@'], '@PROGRAM@': program,
                 '@PLAYER@': player.replace('</', '<\\/'), '@MAKER@': maker_page, '@FONTS@': fonts_program,
                 '@HEIC@': heic_program, '@AAC@': aac_program, '@MEDIABUNNY@': muxer,
                 '@MEDIABUNNY_LICENCE@': muxer_licence, '@MEDIABUNNY_VERSION@': muxer_version,
                 '@CARRIED@': json.dumps(carried, separators=(',', ':'))}
        template = maker_template
    # One pass, so that no inserted text is searched for markers again.
    html = re.sub('|'.join(parts), lambda m: parts[m.group(0)], template)
    tmp = out + '.part'
    try:
        with open(tmp, 'w', encoding='utf-8') as f:
            f.write(html)
        os.replace(tmp, out)
    except OSError as error:
        print(f'make_page.py: {out}: {error.strerror}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
