// Runs inside the game's module before main: the saves on IndexedDB, and what the page asks.
(function () {
  // SDL_GetPrefPath is under /libsdl: prefs.db, leaderboard.db and the log live there.
  var saves = '/libsdl';
  var syncing = false, again = false, waiting = [];

  // Writes the saves to IndexedDB, then calls `done`. A flush asked for meanwhile runs right
  // after, so the last write always lands.
  function flush(done) {
    if (done) waiting.push(done);
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('saves: could not write to IndexedDB: ' + err);
      if (again) { again = false; flush(); return; }
      waiting.splice(0).forEach(function (f) { f(); });
    });
  }
  var pending = false;
  function saveSoon() {
    if (pending) return;
    pending = true;
    // After the frame: one commit writes a file several times.
    setTimeout(function () { pending = false; flush(); }, 0);
  }
  // The databases' writes are the commits; the log rides along with the next flush.
  function underSaves(path) {
    return path && path.indexOf(saves + '/') === 0 && /\.db(-journal|-wal)?$/.test(path);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(saves);
    FS.mount(IDBFS, {}, saves);
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('saves: could not read IndexedDB: ' + err);
      removeRunDependency('saves');
    });
    // A database write is flushed after the frame that made it: SQLite commits within one
    // call, its journal written, synced and deleted.
    var write = FS.write, unlink = FS.unlink, rename = FS.rename;
    FS.write = function (stream) {
      if (underSaves(stream.path)) saveSoon();
      return write.apply(FS, arguments);
    };
    FS.unlink = function (path) {
      if (underSaves(path)) saveSoon();
      return unlink.apply(FS, arguments);
    };
    FS.rename = function (from) {
      if (underSaves(from)) saveSoon();
      return rename.apply(FS, arguments);
    };
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  Module.flushSaves = flush;
  Module.savesBusy = function () { return pending || syncing; };
  Module.report = function () { return JSON.parse(UTF8ToString(_zan_web_report())); };
  Module.readFile = function (path, binary) {
    return FS.readFile(path, binary ? undefined : { encoding: 'utf8' });
  };
})();
