// The checks of what a phone player expects of the page (../phone_checks.mjs)
// in Debian's headless Chromium through puppeteer-core, the site served
// compressed; after each, no error in the console. Ends with
// "phone: N passed, N failed"; exits 1 when a check failed.
//
// usage: node tests/web/audit/phone_test.mjs SITE_FOLDER

import puppeteer from 'puppeteer-core';
import { PHONE, PHONE_CHECKS } from '../phone_checks.mjs';
import { serve } from '../server.mjs';

const site = process.argv[2];
const results = { passed: 0, failed: 0 };

const server = await serve(site, { compress: true });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
try {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  for (const [name, body] of PHONE_CHECKS) {
    errors.length = 0;
    try {
      await body(page, server.url);
      if (errors.length > 0) throw new Error('errors in the console: ' + errors.slice(0, 3).join('; '));
      results.passed++;
      console.log(`ok: ${name}`);
    } catch (error) {
      results.failed++;
      console.log(`FAILED: ${name}: ${error.message}`);
    }
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`phone: ${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
