// Reads the fixed part of a SWF header: signature, version and the stage size.
// The stage rectangle follows the 8-byte file header; in a "CWS" file it is
// inside the zlib stream, in a "ZWS" file inside LZMA data, which Node cannot
// unpack (the caller then takes the size from the player once it has loaded).
import fs from 'node:fs';
import zlib from 'node:zlib';

// Reads the RECT record at the start of `bytes`: 5 bits of field width, then
// xMin, xMax, yMin, yMax as signed fields of that width, in twips.
function readRect(bytes) {
  if (bytes.length < 1) return null;
  const bits = bytes[0] >>> 3;
  if (bytes.length * 8 < 5 + 4 * bits) return null;
  let pos = 5;
  const field = () => {
    let value = 0;
    for (let i = 0; i < bits; i++, pos++) {
      value = value * 2 + ((bytes[pos >>> 3] >>> (7 - (pos & 7))) & 1);
    }
    return bits > 0 && value >= 2 ** (bits - 1) ? value - 2 ** bits : value;
  };
  const xMin = field(), xMax = field(), yMin = field(), yMax = field();
  return { xMin, xMax, yMin, yMax };
}

/**
 * Returns { signature, version, width, height } (width and height in pixels, or
 * null when unknown), or throws an Error whose message says what is wrong.
 */
export function readSwfHeader(file) {
  const data = fs.readFileSync(file);
  if (data.length < 8) throw new Error(`not a SWF file (only ${data.length} bytes)`);
  const signature = data.toString('latin1', 0, 3);
  if (!['FWS', 'CWS', 'ZWS'].includes(signature)) {
    throw new Error(`not a SWF file (starts with ${JSON.stringify(data.toString('latin1', 0, 3))})`);
  }
  const version = data[3];
  let rest = null;
  if (signature === 'FWS') rest = data.subarray(8, 8 + 17);
  if (signature === 'CWS') {
    try {
      // Only the first bytes are needed; a sync flush accepts a stream cut short.
      rest = zlib.inflateSync(data.subarray(8), { finishFlush: zlib.constants.Z_SYNC_FLUSH }).subarray(0, 17);
    } catch (e) {
      throw new Error(`compressed SWF body cannot be unpacked (${e.message})`);
    }
  }
  const rect = rest && readRect(rest);
  const width = rect ? Math.round((rect.xMax - rect.xMin) / 20) : 0;
  const height = rect ? Math.round((rect.yMax - rect.yMin) / 20) : 0;
  return width > 0 && height > 0
    ? { signature, version, width, height }
    : { signature, version, width: null, height: null };
}
