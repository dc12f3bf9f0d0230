// A measuring script's block in a doc: the lines between its two markers,
// "<!-- NAME: written by SCRIPT -->" and "<!-- /NAME -->", replaced whole.

import { readFileSync, writeFileSync } from 'node:fs';

export function writeBlock(file, name, script, text) {
  const start = `<!-- ${name}: written by ${script} -->`;
  const end = `<!-- /${name} -->`;
  const doc = readFileSync(file, 'utf8');
  const from = doc.indexOf(start);
  const to = doc.indexOf(end);
  if (from < 0 || to < from) throw new Error(`${file} has no block between ${start} and ${end}`);
  writeFileSync(file, doc.slice(0, from + start.length) + '\n' + text + '\n' + doc.slice(to));
}
