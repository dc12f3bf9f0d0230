'use strict';
// The page's query, read as the program reads its command line: the options
// that mirror it (?bot, ?seed=S, ?start-level=L, ?ship=NAME,
// ?upgrade=TRACK=VALUE repeatable, ?lang=en, ?record) become its arguments,
// and the page's own (?immortal, ?perf=SECONDS) are checked here. One rule
// for every value, the command line's (engine/NumberText.h and
// engine/PrintableText.h): numbers are plain decimal digits, leading zeros
// meaning nothing; a value option given twice is refused; a flag takes no
// value; outside text in a complaint is shown escaped. index.html loads this
// file as a plain script (window.driftwingQuery); the page's test under node
// loads it as a module.
(function (exports) {
  // kind: 'flag' (no value), 'value' (one), 'values' (repeatable), 'replay'
  // (?record, a flag the page turns into --record FILE); page: read by the
  // page, not handed to the program as an argument.
  const OPTIONS = {
    bot: { kind: 'flag' },
    seed: { kind: 'value' },
    'start-level': { kind: 'value' },
    ship: { kind: 'value' },
    upgrade: { kind: 'values' },
    lang: { kind: 'value' },
    record: { kind: 'replay' },
    immortal: { kind: 'flag', page: true },
    perf: { kind: 'value', page: true },
  };
  const MAX_PERF_SECONDS = 600;
  const REPLAY_FILE = 'driftwing-replay.txt';
  // The characters of an outside word that a complaint shows; past them, "…".
  const SHOWN_CHARACTERS = 60;

  // The control characters (C0, DEL, C1), and the bidirectional formatting
  // characters, which reorder the text shown around them: the embeddings and
  // overrides U+202A to U+202E, the isolates U+2066 to U+2069 and the marks
  // U+200E, U+200F and U+061C.
  const CONTROL = /[\u0000-\u001f\u007f-\u009f]/;
  const UNSHOWN = /[\u0000-\u001f\u007f-\u009f\u202a-\u202e\u2066-\u2069\u200e\u200f\u061c]/g;

  // Each byte of the character's UTF-8 as \xNN, as the program writes it.
  function escapedCharacter(c) {
    return Array.from(new TextEncoder().encode(c),
      (b) => '\\x' + b.toString(16).padStart(2, '0')).join('');
  }

  // `text` as a complaint shows it: every control and bidirectional
  // formatting character escaped, cut after `shown` characters (an escape
  // counts as one) with "…" in place of the rest.
  function printable(text, shown = SHOWN_CHARACTERS) {
    const characters = Array.from(text);
    const kept = characters.slice(0, shown).map((c) => c.replace(UNSHOWN, escapedCharacter));
    return kept.join('') + (characters.length > shown ? '…' : '');
  }

  // Any text the page shows (a complaint, the browser's error), its
  // bidirectional formatting characters escaped, its lines kept.
  function shownText(text) {
    return String(text).replace(/[\u202a-\u202e\u2066-\u2069\u200e\u200f\u061c]/g, escapedCharacter);
  }

  function quoted(name, text) {
    return `${name}: '${printable(text)}'`;
  }

  // The command line's rule: `text` as a whole number from min to max, or
  // its complaint, in the same words.
  function wholeNumber(name, text, min, max) {
    const negative = text.length > 1 && text[0] === '-';
    const digits = negative ? text.slice(1) : text;
    if (!/^[0-9]+$/.test(digits)) return { error: `${quoted(name, text)} is not a whole number` };
    const value = BigInt(digits);
    if (negative || value < BigInt(min) || value > BigInt(max)) {
      return { error: `${quoted(name, text)} is out of range (${min} to ${max})` };
    }
    return { value: Number(value) };
  }

  // The option of that name, if any (an own entry only: "?constructor" is
  // none).
  const optionOf = (name) => (Object.hasOwn(OPTIONS, name) ? OPTIONS[name] : undefined);

  // How a complaint names an option: as the program's argument, or for the
  // page's own, as the query's.
  const shownName = (name) => (OPTIONS[name].page ? '?' : '--') + name;

  // The query's arguments for the program and the page's own options, or
  // the complaint (a line starting "driftwing: ") that refuses it: the first
  // value with a control character, then the first option given twice, a
  // flag given a value, a ?perf that is no whole number of seconds.
  function readQuery(search) {
    const pairs = Array.from(new URLSearchParams(search));
    const refused = (text) => ({ complaint: 'driftwing: ' + text });
    for (const [name, value] of pairs) {
      if (optionOf(name) && CONTROL.test(value)) {
        return refused(`${quoted(shownName(name), value)} holds a control character`);
      }
    }
    const counts = {};
    for (const [name] of pairs) counts[name] = (counts[name] || 0) + 1;
    for (const [name, value] of pairs) {
      const option = optionOf(name);
      if (!option) continue;
      // As the command line: a flag may be given again, a value option not.
      if (option.kind !== 'flag' && option.kind !== 'values' && counts[name] > 1) {
        return refused(`${shownName(name)}: At Most 1 required but received ${counts[name]}`);
      }
      if ((option.kind === 'flag' || option.kind === 'replay') && value !== '') {
        return refused(`${quoted('?' + name, value)} given, but ?${name} takes no value`);
      }
    }
    const result = { arguments: [], page: { immortal: false, perfSeconds: 0 }, record: false,
      ignored: [] };
    for (const [name, value] of pairs) {
      const option = optionOf(name);
      if (!option) {
        result.ignored.push(printable(name));
      } else if (name === 'immortal') {
        result.page.immortal = true;
      } else if (name === 'perf') {
        const seconds = wholeNumber('?perf', value, 1, MAX_PERF_SECONDS);
        if (seconds.error) return refused(seconds.error);
        result.page.perfSeconds = seconds.value;
      } else if (option.kind === 'replay') {
        result.record = true;
        result.arguments.push('--record', REPLAY_FILE);
      } else if (option.kind === 'flag') {
        result.arguments.push('--' + name);
      } else {
        result.arguments.push('--' + name, value);
      }
    }
    return result;
  }

  Object.assign(exports, { readQuery, wholeNumber, printable, shownText, REPLAY_FILE,
    MAX_PERF_SECONDS });
})(typeof module === 'object' && module.exports ? module.exports : (self.driftwingQuery = {}));
