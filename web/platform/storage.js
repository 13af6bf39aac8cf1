// The page's persistence: the settings store in localStorage (each write
// lands when it is made, so a closed tab loses nothing; a tab that handed
// the game to another writes no more), and the event log in IndexedDB, one
// record a line, downloadable as events.jsonl.

const PREFIX = 'blockpuzzle:';

export class SettingsStore {
  constructor(storage = null) {
    try {
      this.storage = storage || window.localStorage;
      // Reading proves nothing; a blocked store throws on access or write.
      this.storage.getItem(PREFIX + 'probe');
    } catch (e) {
      this.storage = null;
    }
    this.closed = false;
  }

  // From now on nothing is written: another tab plays the game.
  close() {
    this.closed = true;
  }

  get available() {
    return this.storage !== null;
  }

  // The stored text, or null when there is none (or no store).
  get(key) {
    if (!this.storage) return null;
    try {
      return this.storage.getItem(PREFIX + key);
    } catch (e) {
      return null;
    }
  }

  // false when the store is full or blocked: the caller keeps the value in memory.
  set(key, value) {
    if (!this.storage || this.closed) return false;
    try {
      this.storage.setItem(PREFIX + key, value);
      return true;
    } catch (e) {
      return false;
    }
  }

  remove(key) {
    if (!this.storage || this.closed) return false;
    try {
      this.storage.removeItem(PREFIX + key);
      return true;
    } catch (e) {
      return false;
    }
  }

  keys() {
    if (!this.storage) return [];
    const out = [];
    try {
      for (let i = 0; i < this.storage.length; ++i) {
        const k = this.storage.key(i);
        if (k && k.startsWith(PREFIX)) out.push(k.slice(PREFIX.length));
      }
    } catch (e) {
      return out;
    }
    return out;
  }

  clear() {
    for (const k of this.keys()) this.remove(k);
  }
}

const DB_NAME = 'blockpuzzle';
const EVENTS = 'events';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

export class EventLog {
  constructor(log) {
    this.log = log;
    this.memory = [];  // lines kept when IndexedDB cannot be had
    this.db = this.open();
    this.writes = Promise.resolve();
  }

  async open() {
    try {
      const r = indexedDB.open(DB_NAME, 1);
      r.onupgradeneeded = () => r.result.createObjectStore(EVENTS, { autoIncrement: true });
      return await request(r);
    } catch (e) {
      this.log(`the event log cannot open IndexedDB (${e && e.message}); events are kept in memory for this visit`);
      return null;
    }
  }

  // Appends one line; the writes keep their order.
  append(line) {
    this.writes = this.writes.then(async () => {
      const db = await this.db;
      if (!db) {
        this.memory.push(line);
        return;
      }
      try {
        const tx = db.transaction(EVENTS, 'readwrite');
        tx.objectStore(EVENTS).add(line);
        await new Promise((resolve, reject) => {
          tx.oncomplete = resolve;
          tx.onerror = () => reject(tx.error);
          tx.onabort = () => reject(tx.error);
        });
      } catch (e) {
        if (!this.memory.length) this.log(`an event cannot be written to IndexedDB (${e && e.message}); kept in memory`);
        this.memory.push(line);
      }
    });
    return this.writes;
  }

  async lines() {
    await this.writes;
    const db = await this.db;
    let stored = [];
    if (db) {
      try {
        stored = await request(db.transaction(EVENTS, 'readonly').objectStore(EVENTS).getAll());
      } catch (e) {
        stored = [];
      }
    }
    return stored.concat(this.memory);
  }

  async text() {
    return (await this.lines()).map((l) => l + '\n').join('');
  }

  // Saves the log as events.jsonl through the browser's download.
  async download() {
    const url = URL.createObjectURL(new Blob([await this.text()], { type: 'application/x-ndjson' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = 'events.jsonl';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
}
