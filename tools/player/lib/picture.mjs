// Pictures of what plays: a screenshot scaled down to a picture's size, as the
// galleries show a project (render.mjs --picture WxH). The scaling keeps the
// proportions (the picture fits inside W x H and is never enlarged) and
// averages the area each picture pixel covers, so thin lines and text fade
// into their surroundings instead of flickering in and out.

// Runs in the page (passed to page.evaluate) as soon as it has loaded: once
// every player on it is ready, waits one frame interval and `ms` more in the
// page's own clock and stops the players (window.__marviquePaused), so that
// the picture shows that moment of the movies however slow a busy machine is
// to ask for it or to take the screenshot.
export function pauseAtMoment(ms) {
  const players = () => [...document.querySelectorAll('ruffle-player, ruffle-object, ruffle-embed')];
  const pause = () => {
    for (const el of players()) {
      try {
        (el.ruffle ? el.ruffle() : el).pause();
      } catch {
        // a player that cannot pause keeps playing
      }
    }
    window.__marviquePaused = true;
  };
  const tick = () => {
    const all = players();
    if (all.length > 0 && all.every((p) => p.readyState === 2)) {
      const frameMs = Math.max(...all.map((p) => Math.min(1000, 1000 / ((p.metadata && p.metadata.frameRate) || 24))));
      setTimeout(pause, frameMs + 50 + ms);
    } else {
      setTimeout(tick, 10);
    }
  };
  tick();
}

// The size of the picture of a width x height screenshot that must fit in box.
export function pictureSize(width, height, box) {
  const scale = Math.min(box.width / width, box.height / height, 1);
  return {
    width: Math.max(1, Math.round(width * scale)),
    height: Math.max(1, Math.round(height * scale)),
  };
}

// Runs in the page (passed to page.evaluate): decodes the PNG screenshot,
// averages it down to width x height and gives the picture as a PNG data URL.
async function averageDown({ base64, width, height }) {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
  const sw = bitmap.width;
  const sh = bitmap.height;
  const source = new OffscreenCanvas(sw, sh).getContext('2d');
  source.drawImage(bitmap, 0, 0);
  const pixels = source.getImageData(0, 0, sw, sh).data;

  // For each picture column (or row): the source columns it covers with their weights.
  const spans = (from, to) => {
    const step = from / to;
    return Array.from({ length: to }, (_, i) => {
      const start = i * step;
      const end = start + step;
      const parts = [];
      for (let s = Math.floor(start); s < Math.min(Math.ceil(end), from); s++) {
        const w = Math.min(end, s + 1) - Math.max(start, s);
        if (w > 0) parts.push([s, w / step]);
      }
      return parts;
    });
  };
  const columns = spans(sw, width);
  const rows = spans(sh, height);
  // Columns first, into a width x sh buffer of four channels, then rows.
  const across = new Float32Array(width * sh * 4);
  for (let y = 0; y < sh; y++) {
    for (let x = 0; x < width; x++) {
      const out = (y * width + x) * 4;
      for (const [s, w] of columns[x]) {
        const at = (y * sw + s) * 4;
        for (let c = 0; c < 4; c++) across[out + c] += pixels[at + c] * w;
      }
    }
  }
  const picture = new ImageData(width, height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const out = (y * width + x) * 4;
      const sum = [0, 0, 0, 0];
      for (const [s, w] of rows[y]) {
        const at = (s * width + x) * 4;
        for (let c = 0; c < 4; c++) sum[c] += across[at + c] * w;
      }
      for (let c = 0; c < 4; c++) picture.data[out + c] = Math.min(255, Math.max(0, Math.round(sum[c])));
    }
  }
  const target = new OffscreenCanvas(width, height);
  target.getContext('2d').putImageData(picture, 0, 0);
  const blob = await target.convertToBlob({ type: 'image/png' });
  const buffer = new Uint8Array(await blob.arrayBuffer());
  let text = '';
  for (let i = 0; i < buffer.length; i += 0x8000) text += String.fromCharCode(...buffer.subarray(i, i + 0x8000));
  return btoa(text);
}

// The picture of a PNG screenshot (a Buffer of width x height pixels) that fits
// in box, as PNG bytes; the page only lends its canvas.
export async function scaledPicture(page, png, width, height, box) {
  const size = pictureSize(width, height, box);
  const base64 = await page.evaluate(averageDown, { base64: png.toString('base64'), ...size });
  return Buffer.from(base64, 'base64');
}
