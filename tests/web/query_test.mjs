// The page's query (web/query.js) under node: a table of queries and what
// the page makes of each (the program's arguments and the page's options, or
// the complaint that refuses it), and the page's number rule against the
// desktop program's own on the same texts, word for word.
//
// usage: node tests/web/query_test.mjs [PROGRAM]
// PROGRAM, the desktop build's driftwing, for the comparison (left out,
// saying so, when not given).

import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { readQuery, wholeNumber } = require('../../web/query.js');

let passed = 0, failed = 0;
function check(what, got, expected) {
  const a = JSON.stringify(got), b = JSON.stringify(expected);
  if (a === b) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${what}\n  got      ${a}\n  expected ${b}`);
  }
}

const page = (immortal = false, perfSeconds = 0) => ({ immortal, perfSeconds });
const taken = (args, options = page(), record = false) =>
  ({ arguments: args, page: options, record, ignored: [] });
const refused = (complaint) => ({ complaint: 'driftwing: ' + complaint });

const rows = [
  ['', taken([])],
  ['?bot&seed=7&start-level=30', taken(['--bot', '--seed', '7', '--start-level', '30'])],
  ['?upgrade=shield=3&upgrade=hull=1', taken(['--upgrade', 'shield=3', '--upgrade', 'hull=1'])],
  ['?bot&bot', taken(['--bot', '--bot'])],  // a flag again, as on the command line
  ['?immortal', taken([], page(true))],
  ['?immortal=', taken([], page(true))],
  ['?perf=5', taken([], page(false, 5))],
  ['?perf=600', taken([], page(false, 600))],
  ['?perf=0005', taken([], page(false, 5))],  // leading zeros mean nothing
  ['?record&seed=4', taken(['--record', 'driftwing-replay.txt', '--seed', '4'], page(), true)],
  // Regression: "'0' is not a number of seconds from 0 to 600".
  ['?perf=0', refused("?perf: '0' is out of range (1 to 600)")],
  ['?perf=601', refused("?perf: '601' is out of range (1 to 600)")],
  ['?perf=-5', refused("?perf: '-5' is out of range (1 to 600)")],
  ['?perf=99999999999999999999999', refused("?perf: '99999999999999999999999' is out of range (1 to 600)")],
  // Regression: hex, a space and an exponent were taken as seconds.
  ['?perf=0x10', refused("?perf: '0x10' is not a whole number")],
  ['?perf=%201', refused("?perf: ' 1' is not a whole number")],
  ['?perf=1e-9', refused("?perf: '1e-9' is not a whole number")],
  ['?perf=2.5', refused("?perf: '2.5' is not a whole number")],
  ['?perf=%2B5', refused("?perf: '+5' is not a whole number")],
  ['?perf=+5', refused("?perf: ' 5' is not a whole number")],  // a query's + is a space
  ['?perf', refused("?perf: '' is not a whole number")],
  // Regression: control bytes and a NUL reached the page raw.
  ['?perf=1%00%1B[2J', refused("?perf: '1\\x00\\x1b[2J' holds a control character")],
  ['?start-level=5%00abc', refused("--start-level: '5\\x00abc' holds a control character")],
  ['?ship=Gunner%0A--headless', refused("--ship: 'Gunner\\x0a--headless' holds a control character")],
  ['?bot&upgrade=Laser%7F%1B=1', refused("--upgrade: 'Laser\\x7f\\x1b=1' holds a control character")],
  ['?lang=en%C2%9B', refused("--lang: 'en\\xc2\\x9b' holds a control character")],  // C1
  // Regression: the right-to-left override was shown as it is, reordering
  // the complaint; every bidirectional control is written as its bytes.
  ['?perf=%E2%80%AE01', refused("?perf: '\\xe2\\x80\\xae01' is not a whole number")],
  // A value the program checks is handed on whole; the program's complaint
  // escapes it the same way (its PrintableText).
  ['?seed=%E2%81%A71%E2%81%A9%E2%80%8F', taken(['--seed', '\u20671\u2069\u200f'])],
  ['?immortal=%E2%80%AEon', refused("?immortal: '\\xe2\\x80\\xaeon' given, but ?immortal takes no value")],
  // Regression: ?perf=1&perf=abc took the first, ?record&record still
  // offered the download: a value option given twice is refused, as
  // ?seed=1&seed=2 is, in the command line's words.
  ['?perf=1&perf=abc', refused('?perf: At Most 1 required but received 2')],
  ['?seed=1&seed=2', refused('--seed: At Most 1 required but received 2')],
  ['?record&record', refused('--record: At Most 1 required but received 2')],
  ['?lang=en&bot&lang=ru&lang=en', refused('--lang: At Most 1 required but received 3')],
  // Regression: ?immortal=no turned immortality on. A flag takes no value.
  ['?immortal=no', refused("?immortal: 'no' given, but ?immortal takes no value")],
  ['?immortal=1', refused("?immortal: '1' given, but ?immortal takes no value")],
  ['?bot=false', refused("?bot: 'false' given, but ?bot takes no value")],
  ['?record=mine.txt', refused("?record: 'mine.txt' given, but ?record takes no value")],
  // A long value is cut after 60 characters, as the program cuts it.
  ['?perf=' + 'a'.repeat(61), refused(`?perf: '${'a'.repeat(60)}…' is not a whole number`)],
];
rows.push(['?what=1&bot', { ...taken(['--bot']), ignored: ['what'] }]);
rows.push(['?%E2%80%AE=1', { ...taken([]), ignored: ['\\xe2\\x80\\xae'] }]);
rows.push(['?constructor=1&__proto__&toString', { ...taken([]), ignored: ['constructor', '__proto__', 'toString'] }]);

for (const [search, expected] of rows) check(search || '(no query)', readQuery(search), expected);

// The page's rule and the program's, on the same texts: the program's
// complaint for --start-level TEXT (1 to 100) is the page's, word for word.
const program = process.argv[2];
const texts = ['0', '1', '100', '101', '0100', '00000000001', '-1', '-', '+1', '0x10', '1e2',
  ' 1', '1 ', '2.5', '', 'ten', '18446744073709551616', '99999999999999999999999999',
  '\u202e1', 'a'.repeat(70), '١'];
if (!program) {
  console.log('query_test: the comparison with the program is left out (no PROGRAM given)');
} else {
  for (const text of texts) {
    const run = spawnSync(program, ['--headless', '--frames', '0', `--start-level=${text}`],
      { encoding: 'utf8' });
    const said = run.status === 0 ? null : run.stderr.split('\n')[0];
    const page = wholeNumber('--start-level', text, 1, 100);
    // The program says "1 required L missing" for an empty value, which the
    // page's query cannot tell from a flag's: only the words of a number.
    if (text === '') continue;
    check(`--start-level '${text}' against the program`, page.error ? 'driftwing: ' + page.error : null,
      said);
  }
}

console.log(`query_test: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
