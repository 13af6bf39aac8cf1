// The few WASI calls a wasm32-wasi program makes, for a page: no files, no
// preopened folders; stdout and stderr go to the console a line at a time.
// Anything else answers ENOSYS rather than failing the instantiation.

const ESUCCESS = 0;
const EBADF = 8;
const ENOENT = 44;
const ENOSYS = 52;

export class ProcExit extends Error {
  constructor(code) {
    super(`the module exited with status ${code}`);
    this.code = code;
  }
}

export class Wasi {
  constructor({ args = ['blockpuzzle'], env = {}, onLine = null } = {}) {
    this.args = args;
    this.env = Object.entries(env).map(([k, v]) => `${k}=${v}`);
    this.memory = null;
    this.pending = ['', '', ''];
    this.onLine = onLine || ((fd, line) => (fd === 2 ? console.warn(line) : console.log(line)));
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
  }

  // The instance's memory is known only after instantiation.
  bind(instance) {
    this.memory = instance.exports.memory;
  }

  view() {
    return new DataView(this.memory.buffer);
  }

  bytes() {
    return new Uint8Array(this.memory.buffer);
  }

  // Writes NUL-terminated strings and their pointer table for args_get/environ_get.
  putStrings(list, ptrs, buf) {
    const view = this.view();
    const bytes = this.bytes();
    let at = buf;
    list.forEach((s, i) => {
      view.setUint32(ptrs + i * 4, at, true);
      const encoded = this.encoder.encode(s);
      bytes.set(encoded, at);
      bytes[at + encoded.length] = 0;
      at += encoded.length + 1;
    });
    return ESUCCESS;
  }

  putSizes(list, countPtr, sizePtr) {
    const view = this.view();
    view.setUint32(countPtr, list.length, true);
    view.setUint32(sizePtr, list.reduce((n, s) => n + this.encoder.encode(s).length + 1, 0), true);
    return ESUCCESS;
  }

  write(fd, iovs, count, writtenPtr) {
    if (fd !== 1 && fd !== 2) return EBADF;
    const view = this.view();
    let written = 0;
    let text = '';
    for (let i = 0; i < count; ++i) {
      const ptr = view.getUint32(iovs + i * 8, true);
      const len = view.getUint32(iovs + i * 8 + 4, true);
      text += this.decoder.decode(new Uint8Array(this.memory.buffer, ptr, len), { stream: true });
      written += len;
    }
    const lines = (this.pending[fd] + text).split('\n');
    this.pending[fd] = lines.pop();
    for (const line of lines) this.onLine(fd, line);
    view.setUint32(writtenPtr, written, true);
    return ESUCCESS;
  }

  imports() {
    // Only the standard streams exist.
    const onStream = (fd) => (fd >= 0 && fd <= 2 ? ESUCCESS : EBADF);
    const calls = {
      args_get: (ptrs, buf) => this.putStrings(this.args, ptrs, buf),
      args_sizes_get: (c, s) => this.putSizes(this.args, c, s),
      environ_get: (ptrs, buf) => this.putStrings(this.env, ptrs, buf),
      environ_sizes_get: (c, s) => this.putSizes(this.env, c, s),
      clock_res_get: (id, out) => {
        this.view().setBigUint64(out, 1000n, true);
        return ESUCCESS;
      },
      clock_time_get: (id, precision, out) => {
        // Clock 0 is the wall clock, the others count from the page's start.
        const ms = id === 0 ? Date.now() : performance.now();
        this.view().setBigUint64(out, BigInt(Math.round(ms * 1e6)), true);
        return ESUCCESS;
      },
      random_get: (ptr, len) => {
        // getRandomValues takes at most 64 KiB a call.
        for (let at = 0; at < len; at += 65536) {
          crypto.getRandomValues(new Uint8Array(this.memory.buffer, ptr + at, Math.min(65536, len - at)));
        }
        return ESUCCESS;
      },
      fd_write: (fd, iovs, count, written) => this.write(fd, iovs, count, written),
      fd_read: (fd, iovs, count, readPtr) => {
        if (fd !== 0) return EBADF;
        this.view().setUint32(readPtr, 0, true);  // stdin is at its end
        return ESUCCESS;
      },
      fd_close: (fd) => onStream(fd),
      fd_seek: () => EBADF,
      fd_sync: (fd) => onStream(fd),
      fd_filestat_get: () => EBADF,
      fd_fdstat_get: (fd, out) => {
        if (fd > 2) return EBADF;
        const view = this.view();
        view.setUint8(out, 2);  // a character device
        view.setUint16(out + 2, 0, true);
        view.setBigUint64(out + 8, 0n, true);
        view.setBigUint64(out + 16, 0n, true);
        return ESUCCESS;
      },
      fd_fdstat_set_flags: (fd) => onStream(fd),
      fd_prestat_get: () => EBADF,
      fd_prestat_dir_name: () => EBADF,
      path_open: () => ENOENT,
      path_filestat_get: () => ENOENT,
      path_rename: () => ENOENT,
      path_unlink_file: () => ENOENT,
      path_remove_directory: () => ENOENT,
      path_create_directory: () => ENOENT,
      sched_yield: () => ESUCCESS,
      proc_exit: (code) => {
        throw new ProcExit(code);
      },
    };
    return new Proxy(calls, {
      get: (target, name) => target[name] || (() => ENOSYS),
    });
  }

  // The rest of a line the module did not end, at exit.
  flush() {
    for (const fd of [1, 2]) {
      if (this.pending[fd]) this.onLine(fd, this.pending[fd]);
      this.pending[fd] = '';
    }
  }
}
