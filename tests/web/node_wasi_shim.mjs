// The few WASI calls the game module makes, answered for node (and, the
// same way, any page): standard streams to callbacks, clocks, randomness,
// and no files at all.
const ENOENT = 44, EBADF = 8, ESUCCESS = 0;

export function wasiImports(getMemory, { stdout = () => {}, stderr = () => {}, now = () => Date.now() } = {}) {
  const view = () => new DataView(getMemory().buffer);
  const bytes = () => new Uint8Array(getMemory().buffer);
  const decoder = new TextDecoder();
  const pending = { 1: '', 2: '' };
  const start = performance.now();
  return {
    fd_write(fd, iovs, iovsLen, nwritten) {
      let total = 0, text = '';
      for (let i = 0; i < iovsLen; i++) {
        const ptr = view().getUint32(iovs + i * 8, true), len = view().getUint32(iovs + i * 8 + 4, true);
        text += decoder.decode(bytes().subarray(ptr, ptr + len));
        total += len;
      }
      view().setUint32(nwritten, total, true);
      if (fd !== 1 && fd !== 2) return EBADF;
      pending[fd] += text;
      let nl;
      while ((nl = pending[fd].indexOf('\n')) >= 0) {
        (fd === 1 ? stdout : stderr)(pending[fd].slice(0, nl));
        pending[fd] = pending[fd].slice(nl + 1);
      }
      return ESUCCESS;
    },
    clock_time_get(id, precision, out) {
      const ns = id === 0 ? BigInt(Math.round(now() * 1e6)) : BigInt(Math.round((performance.now() - start) * 1e6));
      view().setBigUint64(out, ns, true);
      return ESUCCESS;
    },
    random_get(ptr, len) {
      crypto.getRandomValues(bytes().subarray(ptr, ptr + len));
      return ESUCCESS;
    },
    environ_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return ESUCCESS;
    },
    environ_get() { return ESUCCESS; },
    proc_exit(code) { throw new Error(`the module exited with ${code}`); },
    fd_fdstat_get(fd, out) {
      if (fd > 2) return EBADF;
      for (let i = 0; i < 24; i++) view().setUint8(out + i, 0);
      view().setUint8(out, 2);  // a character device
      return ESUCCESS;
    },
    fd_fdstat_set_flags(fd) { return fd <= 2 ? ESUCCESS : EBADF; },
    fd_prestat_get() { return EBADF; },
    fd_prestat_dir_name() { return EBADF; },
    path_open() { return ENOENT; },
    path_filestat_get() { return ENOENT; },
    path_rename() { return ENOENT; },
    path_unlink_file() { return ENOENT; },
    path_remove_directory() { return ENOENT; },
    fd_close(fd) { return fd <= 2 ? ESUCCESS : EBADF; },
    fd_seek() { return EBADF; },
    fd_read() { return EBADF; },
    fd_sync() { return EBADF; },
    fd_filestat_get() { return EBADF; },
    fd_filestat_set_size() { return EBADF; },
    fd_pread() { return EBADF; },
  };
}
