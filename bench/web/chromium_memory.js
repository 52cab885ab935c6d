// Chromium's processes under `root` (a pid), by type (renderer, gpu-process, browser...):
// the largest VmHWM of each, in MiB, read from /proc.
'use strict';
const fs = require('node:fs');

function peakMemory(root) {
  const parent = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(pid, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch { /* gone */ }
  }
  const below = (pid) => { for (let p = parent.get(pid); p && p !== '1'; p = parent.get(p)) if (p === String(root)) return true; return false; };
  const peaks = {};
  for (const pid of parent.keys()) {
    if (!below(pid)) continue;
    try {
      const type = (/--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8')) || [, 'browser'])[1];
      const hwm = /VmHWM:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (hwm) peaks[type] = Math.max(peaks[type] || 0, Math.round(hwm[1] / 1024));
    } catch { /* gone */ }
  }
  return peaks;
}

module.exports = { peakMemory };
