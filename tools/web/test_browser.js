// Debian's chromium for the web tests, headless, with WebGL on SwiftShader (no GPU here).
// WEB_TEST_BROWSER_FONTS names a fonts.conf for the browser alone (the programs the tests
// run beside it keep the machine's fonts).
'use strict';
const { chromium } = require('playwright-core');

function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    env: process.env.WEB_TEST_BROWSER_FONTS ? { ...process.env, FONTCONFIG_FILE: process.env.WEB_TEST_BROWSER_FONTS } : undefined,
  });
}

module.exports = { launchChromium };
