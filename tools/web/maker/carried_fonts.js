// The fonts the maker carries (tools/web/carried_fonts.py): Noto for most scripts, common
// CJK characters and colour emoji, so that whatever the giver types shows with no font
// added. The program finds them under fonts/carried/, after any font the giver adds; a
// saved greeting carries each only cut to the characters its pages draw with it.

const carriedFonts = new Map(Object.entries(JSON.parse($('carried-fonts').textContent))
  .map(([name, text]) => ['fonts/carried/' + name, fromBase64(text)]));
