// Downloaded pictures, decoded by the browser within the game's bounds, and
// addresses opened in a new tab (the game has already filtered their schemes).
// Statuses as the module reads them: the HTTP status when an answer came,
// -1 no connection, -2 timeout, -3 too large, -4 not a picture.

export const NO_CONNECTION = -1;
export const TIMED_OUT = -2;
export const TOO_LARGE = -3;
export const NOT_A_PICTURE = -4;

// A PNG's size from its header, before any decoding; 0, 0 for other kinds.
function pngSize(head) {
  const png = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (head.length < 24 || png.some((b, i) => head[i] !== b)) return [0, 0];
  const v = new DataView(head.buffer, head.byteOffset, head.byteLength);
  return [v.getUint32(16), v.getUint32(20)];
}

// Gives {ok, status, bitmap, width, height, rgba (not premultiplied)} or {ok: false, status, error}.
export async function fetchPicture(url, { timeoutMs = 10000, maxBytes = 2 * 1024 * 1024, maxWidth = 1024, maxHeight = 1024 } = {}) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), Math.max(0, timeoutMs) || 10000);
  try {
    const answer = await fetch(url, { signal: abort.signal });
    if (!answer.ok) return { ok: false, status: answer.status, error: `status ${answer.status}` };
    if (Number(answer.headers.get('content-length')) > maxBytes) return { ok: false, status: TOO_LARGE, error: 'too large' };
    const blob = await answer.blob();
    if (blob.size > maxBytes) return { ok: false, status: TOO_LARGE, error: 'too large' };
    const [w, h] = pngSize(new Uint8Array(await blob.slice(0, 24).arrayBuffer()));
    if (w > maxWidth || h > maxHeight) return { ok: false, status: TOO_LARGE, error: 'over the size bounds' };
    let bitmap;
    try {
      bitmap = await createImageBitmap(blob, { premultiplyAlpha: 'none' });
    } catch (e) {
      return { ok: false, status: NOT_A_PICTURE, error: 'not a picture' };
    }
    if (bitmap.width > maxWidth || bitmap.height > maxHeight || bitmap.width < 1 || bitmap.height < 1) {
      bitmap.close();
      return { ok: false, status: TOO_LARGE, error: 'over the size bounds' };
    }
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const rgba = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { ok: true, status: answer.status, bitmap, width: bitmap.width, height: bitmap.height, rgba };
  } catch (e) {
    return { ok: false, status: e.name === 'AbortError' ? TIMED_OUT : NO_CONNECTION, error: e.message };
  } finally {
    clearTimeout(timer);
  }
}

// With noopener the browser gives no window back, so a blocked popup cannot be told.
export function openAddress(url) {
  window.open(url, '_blank', 'noopener');
}
