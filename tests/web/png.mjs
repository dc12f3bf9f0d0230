// Reads the PNG screenshots Chromium takes (8-bit RGB or RGBA, not
// interlaced) far enough to tell what they show.

import { inflateSync } from 'node:zlib';

// The picture's pixels as { width, height, channels, pixels }.
export function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error('unexpected PNG layout');
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) unfilter(raw, y, stride, channels, pixels);
  return { width, height, channels, pixels };
}

function unfilter(raw, y, stride, bpp, out) {
  const filter = raw[y * (stride + 1)];
  const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
  const row = y * stride;
  for (let x = 0; x < stride; ++x) {
    const a = x >= bpp ? out[row + x - bpp] : 0;
    const b = y > 0 ? out[row - stride + x] : 0;
    const c = x >= bpp && y > 0 ? out[row - stride + x - bpp] : 0;
    let predicted = 0;
    if (filter === 1) predicted = a;
    else if (filter === 2) predicted = b;
    else if (filter === 3) predicted = (a + b) >> 1;
    else if (filter === 4) {
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    out[row + x] = (line[x] + predicted) & 0xff;
  }
}

// What a picture shows: how many distinct colours (red, green and blue
// only), and the share of pixels brighter than the dark background.
export function pictureStats({ width, height, channels, pixels }) {
  const colours = new Set();
  let bright = 0;
  for (let i = 0; i < width * height; ++i) {
    const r = pixels[i * channels], g = pixels[i * channels + 1], b = pixels[i * channels + 2];
    colours.add((r << 16) | (g << 8) | b);
    if (r + g + b > 120) ++bright;
  }
  return { colours: colours.size, brightShare: bright / (width * height) };
}
